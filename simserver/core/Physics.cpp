/*
 * Applies player actions to players and the ball, then moves them by one cycle. Dash, Kick and
 * Tackle push by adding to an acc vector, which MovePlayer and MoveBall turn into velocity and
 * position through MoveObject and then clear, so an action counts in the next move made after it.
 * Turn and TurnNeck change angles at once. The methods are const yet advance the shared rng_, so
 * the order of calls affects the results. Angles are in degrees.
 */
#include "Physics.h"

#include <algorithm>
#include <cmath>

#include "Numbers.h"

namespace sim {

// The length is uniform up to maxLength and the direction uniform over the circle. A maxLength of
// zero or less gives the zero vector without drawing from rng_.
Vector2 Physics::Noise(double maxLength) const
{
    if (maxLength <= 0.0)
        return {};
    const double len = rng_.Uniform(0.0, maxLength);
    const double dir = rng_.Uniform(-180.0, 180.0);
    return Vector2::Polar(len, dir);
}

// Falls linearly from 1.0 straight ahead to 0.4 at 90 degrees, then rises to 0.7 straight back.
// Both branches meet at 0.4, so there is no jump; 45 gives 0.7 and 135 gives 0.55.
double Physics::DashDirectionRate(double dir)
{
    const double a = std::fabs(dir);
    if (a <= 90.0)
        return 0.4 + 0.6 * (1.0 - a / 90.0);
    return 0.7 - 0.3 * (1.0 - (a - 90.0) / 90.0);
}

void Physics::Dash(PlayerBody& p, double power, double dir) const
{
    power = std::clamp(power, sp_.min_dash_power, sp_.maxpower);
    dir = std::rint(std::clamp(dir, -180.0, 180.0));
    // Extra stamina widens what one dash may spend but is not itself reduced: with stamina 30 and
    // 50 extra, power 100 is cut to 80 and stamina ends at 0, not -50.
    const double affordable = p.stamina + p.type.extra_stamina;
    if (power > affordable)
        power = std::max(0.0, affordable);
    p.stamina = std::max(0.0, p.stamina - power);
    const double accel = p.effort * power * DashDirectionRate(dir) * p.type.dash_power_rate;
    p.acc += Vector2::Polar(accel, p.body + dir);
}

void Physics::Turn(PlayerBody& p, double moment) const
{
    moment = std::clamp(moment, sp_.minmoment, sp_.maxmoment);
    const double noise = 1.0 + rng_.Uniform(-sp_.player_rand, sp_.player_rand);
    // Speed resists turning: with inertia_moment 5 and speed 0.4 the divisor is 3, so a moment of
    // 90 turns about 30 degrees.
    const double actual = moment * noise / (1.0 + p.type.inertia_moment * p.vel.Length());
    p.body = NormalizeAngle(p.body + actual);
}

void Physics::TurnNeck(PlayerBody& p, double moment) const
{
    moment = std::clamp(moment, sp_.minneckmoment, sp_.maxneckmoment);
    p.neck = std::clamp(p.neck + moment, sp_.minneckang, sp_.maxneckang);
}

bool Physics::Kickable(const PlayerBody& p, const BallBody& ball) const
{
    return Distance(p.pos, ball.pos) <= p.type.player_size + sp_.ball_size + p.type.kickable_margin;
}

bool Physics::Kick(PlayerBody& p, BallBody& ball, double power, double dir) const
{
    if (!Kickable(p, ball))
        return false;
    power = std::clamp(power, sp_.minpower, sp_.maxpower);
    dir = std::clamp(dir, -180.0, 180.0);
    const Vector2 rel = ball.pos - p.pos;
    // A ball exactly on the player's centre has no direction, so its angle counts as 0.
    const double theta = rel.Length() > 0.0 ? std::fabs(NormalizeAngle(rel.AngleDeg() - p.body)) : 0.0;
    const double gap = std::max(0.0, rel.Length() - p.type.player_size - sp_.ball_size);
    // Keeps the divisions below defined. Without a positive margin a kickable ball has gap 0, so
    // the 1.0 does not change the result.
    const double margin = p.type.kickable_margin > 0.0 ? p.type.kickable_margin : 1.0;
    // A touching ball straight ahead gets full power. A ball straight behind and a gap as wide as
    // the margin each cost a quarter, so both together leave half.
    const double effective = power * sp_.kick_power_rate * (1.0 - 0.25 * theta / 180.0 - 0.25 * gap / margin);
    ball.acc += Vector2::Polar(effective, p.body + dir);
    const double posRate = 0.5 + 0.25 * (theta / 180.0 + gap / margin);
    const double spdRate = 0.5 + 0.5 * ball.vel.Length() / (sp_.ball_speed_max * sp_.ball_decay);
    ball.acc += Noise(p.type.kick_rand * std::fabs(power) / sp_.maxpower * (posRate + spdRate));
    return true;
}

bool Physics::CatchSucceeds(const PlayerBody& p, const BallBody& ball, double dir) const
{
    dir = std::clamp(dir, -90.0, 90.0);
    const double stretch = p.type.catchable_area_l_stretch;
    const double length = sp_.catchable_area_l * stretch;
    const Vector2 rel = ball.pos - p.pos;
    const Vector2 axis = Vector2::Polar(1.0, p.body + dir);
    const double along = rel.Dot(axis);
    // Cross product with the unit axis, which is the sideways distance from it; the sign tells the
    // side. The rectangle starts at the player's centre, so a ball behind it fails on along.
    const double across = rel.x * axis.y - rel.y * axis.x;
    if (along < 0.0 || along > length || std::fabs(across) > sp_.catchable_area_w / 2.0)
        return false;
    double probability = sp_.catch_probability;
    if (stretch > 1.0) {
        // A stretched reach is less certain at its far end. With catchable_area_l 1 and stretch
        // 1.2, length is 1.2 and full is 0.8, so a ball at 1.0 has half the normal chance.
        const double full = sp_.catchable_area_l * (2.0 - stretch);
        if (along > full)
            probability *= (length - along) / (length - full);
    }
    return rng_.Chance(probability);
}

// The order matters: acceleration is capped before it is added, speed before noise, and the
// position moves by the speed before decay. Noise scales with speed, so an object at rest gets
// none, and it can lift the speed slightly past speedMax.
void Physics::MoveObject(Vector2& pos, Vector2& vel, Vector2& acc, double accMax, double speedMax, double rand,
                         double decay) const
{
    const double a = acc.Length();
    if (a > accMax && a > 0.0)
        acc *= accMax / a;
    vel += acc;
    const double v = vel.Length();
    if (v > speedMax && v > 0.0)
        vel *= speedMax / v;
    vel += Noise(rand * vel.Length());
    pos += vel;
    vel *= decay;
    acc = {};
}

void Physics::MovePlayer(PlayerBody& p) const
{
    MoveObject(p.pos, p.vel, p.acc, sp_.player_accel_max, p.type.player_speed_max, sp_.player_rand,
               p.type.player_decay);
}

void Physics::MoveBall(BallBody& ball) const
{
    MoveObject(ball.pos, ball.vel, ball.acc, sp_.ball_accel_max, sp_.ball_speed_max, sp_.ball_rand, sp_.ball_decay);
}

// Recovery can only fall here and returns to its start value through ResetStamina, while effort
// can climb again once stamina is high enough.
void Physics::RecoverStamina(PlayerBody& p) const
{
    const double max = sp_.stamina_max;
    if (p.stamina <= sp_.recover_dec_thr * max) {
        p.recovery = std::max(sp_.recover_min, p.recovery - sp_.recover_dec);
    }
    if (p.stamina <= sp_.effort_dec_thr * max) {
        p.effort = std::max(p.type.effort_min, p.effort - sp_.effort_dec);
    }
    if (p.stamina >= sp_.effort_inc_thr * max) {
        p.effort = std::min(p.type.effort_max, p.effort + sp_.effort_inc);
    }
    // The gain is paid out of capacity and must also fit below stamina_max: with a possible gain
    // of 45, room for 30 and capacity 20, stamina rises by 20 and capacity ends at 0.
    const double inc = std::min({p.recovery * p.type.stamina_inc_max, max - p.stamina, p.capacity});
    if (inc > 0.0) {
        p.stamina += inc;
        p.capacity -= inc;
    }
}

void Physics::ResetStamina(PlayerBody& p) const
{
    p.stamina = sp_.stamina_max;
    p.effort = p.type.effort_max;
    p.recovery = sp_.recover_init;
    p.capacity = sp_.stamina_capacity;
}

} // namespace sim

namespace sim {

namespace {

// The tackle model of the stock settings.
constexpr double kTackleDist = 2.0;
constexpr double kTackleBackDist = 0.0;
constexpr double kTackleWidth = 1.25;
constexpr double kTackleExponent = 6.0;
constexpr double kTacklePowerRate = 0.027;
constexpr double kMaxTacklePower = 100.0;
constexpr double kMaxBackTacklePower = 0.0;
constexpr int kTackleCycles = 10;

} // namespace

int Physics::TackleCycles() { return kTackleCycles; }

double Physics::TackleFailProbability(const PlayerBody& p, const BallBody& ball) const
{
    const Vector2 rel = ball.pos - p.pos;
    const Vector2 axis = Vector2::Polar(1.0, p.body);
    const double along = rel.Dot(axis);
    const double across = std::fabs(rel.x * axis.y - rel.y * axis.x);
    const double reach = along >= 0.0 ? kTackleDist : kTackleBackDist;
    if (reach <= 0.0)
        return 1.0;
    // The sixth powers keep failure rare near the player and steep at the edge: a ball 1.0
    // straight ahead gives 0.5^6, about 0.016, and one at 2.0 gives 1.
    const double fail =
        std::pow(std::fabs(along) / reach, kTackleExponent) + std::pow(across / kTackleWidth, kTackleExponent);
    return std::min(1.0, fail);
}

bool Physics::Tackle(const PlayerBody& p, BallBody& ball, double arg, bool argIsDirection) const
{
    // A NaN would pass through the comparisons below and end up in ball.acc.
    if (!std::isfinite(arg))
        return false;
    const double fail = TackleFailProbability(p, ball);
    // A certain miss returns before the draw, so a ball out of reach does not advance rng_.
    if (fail >= 1.0 || rng_.Chance(fail))
        return false;
    double power = 0.0, dir = p.body;
    if (argIsDirection) {
        const double d = NormalizeAngle(arg);
        // Power falls linearly as the push turns away from the body direction: d = 90 gives 50,
        // which the rate turns into an acceleration of 1.35.
        power = kMaxBackTacklePower + (kMaxTacklePower - kMaxBackTacklePower) * (1.0 - std::fabs(d) / 180.0);
        dir = p.body + d;
    } else if (arg >= 0.0) {
        power = std::min(arg, kMaxTacklePower);
    } else {
        power = std::min(-arg, kMaxBackTacklePower);
        dir = p.body + 180.0;
    }
    ball.acc += Vector2::Polar(power * kTacklePowerRate, dir);
    return true;
}

} // namespace sim
