#include "SelfEstimate.h"

#include "CWorldModel.h"

#include <array>
#include <cmath>

namespace {

// Body direction from the line: H = -L - N + constant, the constant chosen
// by the line's letter and by whether L is below 0.
struct LineRule {
    char side;
    double belowZero;
    double atOrAboveZero;
};

constexpr std::array<LineRule, 4> kLineRules = {{
    {'r', -90.0, 90.0},
    {'b', 0.0, 180.0},
    {'t', -180.0, 0.0},
    {'l', 90.0, -90.0},
}};

enum class Form { GoalLine, TouchLine };

// The flags that give the position, in priority order, with their
// coordinates in the left team's frame.
struct PositionFlag {
    int index;
    double x;
    double y;
    Form form;
};

constexpr std::array<PositionFlag, 16> kPositionFlags = {{
    {FlagIndexOf("flag r 0"), 57.5, 0.0, Form::GoalLine},
    {FlagIndexOf("flag l 0"), -57.5, 0.0, Form::GoalLine},
    {FlagIndexOf("flag t 0"), 0.0, -39.0, Form::TouchLine},
    {FlagIndexOf("flag b 0"), 0.0, 39.0, Form::TouchLine},
    {FlagIndexOf("flag b l 20"), -20.0, 39.0, Form::TouchLine},
    {FlagIndexOf("flag b l 40"), -40.0, 39.0, Form::TouchLine},
    {FlagIndexOf("flag b r 20"), 20.0, 39.0, Form::TouchLine},
    {FlagIndexOf("flag b r 40"), 40.0, 39.0, Form::TouchLine},
    {FlagIndexOf("flag t l 20"), -20.0, -39.0, Form::TouchLine},
    {FlagIndexOf("flag t l 40"), -40.0, -39.0, Form::TouchLine},
    {FlagIndexOf("flag t r 20"), 20.0, -39.0, Form::TouchLine},
    {FlagIndexOf("flag t r 40"), 40.0, -39.0, Form::TouchLine},
    {FlagIndexOf("flag r t 20"), 57.5, -20.0, Form::GoalLine},
    {FlagIndexOf("flag r b 20"), 57.5, 20.0, Form::GoalLine},
    {FlagIndexOf("flag l t 20"), -57.5, -20.0, Form::GoalLine},
    {FlagIndexOf("flag l b 20"), -57.5, 20.0, Form::GoalLine},
}};

static_assert([] {
    for (const PositionFlag& f : kPositionFlags)
        if (f.index < 0)
            return false;
    return true;
}());

} // namespace

SelfEstimate Localise(const CWorldModel& world, const SelfEstimate& previous)
{
    SelfEstimate result;
    const double L = world.line.direction;
    const double N = world.body.headAngle;
    result.headAngle = N;

    // 1-2. Body direction from the last line seen, turned for the right
    // side. No line seen yet (or a letter no line has): keep the previous
    // body direction, already in the attack frame.
    result.bodyDirection = previous.bodyDirection;
    for (const LineRule& rule : kLineRules) {
        if (rule.side != world.line.side)
            continue;
        double H = -L - N + (L < 0.0 ? rule.belowZero : rule.atOrAboveZero);
        if (world.game.side == 'r')
            H = H < 0.0 ? H + 180.0 : H - 180.0;
        result.bodyDirection = H;
        break;
    }
    const double H = result.bodyDirection;

    // 3. Position from the first seen flag of the priority list. None of
    // them seen: keep the previous position (the player moves little from
    // one see message to the next; the centre, penalty and goal flags are
    // left out on purpose).
    result.selfX = previous.selfX;
    result.selfY = previous.selfY;
    const double sign = world.game.side == 'l' ? 1.0 : -1.0;
    for (const PositionFlag& f : kPositionFlags) {
        const SeenFlag& flag = world.flags[static_cast<std::size_t>(f.index)];
        if (!flag.seen)
            continue;
        const double fx = sign * f.x;
        const double fy = sign * f.y;
        const double d = flag.distance;
        const double t = (N + flag.direction) + H;
        if (f.form == Form::GoalLine) {
            const double forward = d * std::cos(t * DEG2RAD);
            const double lateral = -d * std::sin(t * DEG2RAD);
            result.selfX = fx - forward;
            result.selfY = fy + lateral;
        } else {
            const double u = t - 90.0;
            const double lateral = d * std::cos(u * DEG2RAD);
            const double forward = d * std::sin(u * DEG2RAD);
            result.selfY = fy - lateral;
            result.selfX = fx + forward;
        }
        break;
    }

    // 4. Ball from our own position; 99, 99 when no ball was seen.
    if (world.ball.seen) {
        const double tb = (N + world.ball.direction) + H;
        result.ballX = world.ball.distance * std::cos(tb * DEG2RAD) + result.selfX;
        result.ballY = world.ball.distance * std::sin(tb * DEG2RAD) + result.selfY;
    } else {
        result.ballX = 99.0;
        result.ballY = 99.0;
    }
    return result;
}
