/*
 * Simulates a crude match and prints it as the messages a coach would receive. WriteMatchLog first
 * writes the fixed preamble and the player types, then steps ball and players cycle by cycle.
 * Within a cycle the referee's decision and the ball's move come before the players' move, so the
 * players chase the new ball position and see_global shows the state after both. One generator
 * supplies all the random numbers, so adding, dropping or reordering a draw changes everything
 * after it, while equal options reproduce the same log.
 */
#include "MatchLog.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace {

// A 64-bit linear congruential generator with its arithmetic spelled out here, so a seed gives the
// same sequence with any standard library; the std distributions do not promise that.
class Random {
public:
    // Unsigned arithmetic wraps instead of overflowing, so any seed is valid; seed 0 starts from
    // state 1.
    explicit Random(unsigned seed) : state_(seed * 2654435761u + 1) {}
    double Uniform(double low, double high)
    {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        // The shift drops the low bits, the weakest of such a generator, and keeps 53, as many as
        // a double holds exactly. Dividing by 2 to the 53rd gives a unit from 0 up to but not
        // including 1: a state of 2 to the 63rd gives 0.5, and Uniform(-2, 2) then returns 0.
        double unit = static_cast<double>(state_ >> 11) / 9007199254740992.0;
        return low + (high - low) * unit;
    }

private:
    std::uint64_t state_;
};

struct Body {
    double x, y, vx, vy;
};

// Puts a space before the value, so callers append numbers straight after a word or another
// number. Six significant digits are kept: -12.3456789 becomes " -12.3457".
void Number(std::string& out, double value)
{
    char text[32];
    std::snprintf(text, sizeof text, " %.6g", value);
    out += text;
}

// The text must hold no newline of its own, or the count would no longer match the lines in the
// file.
void Line(std::FILE* out, const std::string& text, long& lines)
{
    std::fwrite(text.data(), 1, text.size(), out);
    std::fputc('\n', out);
    ++lines;
}

// Leaves the parenthesis open, as in "(hear 97"; the caller adds a space, the sender and the
// message, and closes it.
std::string Hear(int time)
{
    std::string text = "(hear ";
    text += std::to_string(time);
    return text;
}

double Clamp(double v, double limit) { return v < -limit ? -limit : (v > limit ? limit : v); }

} // namespace

long WriteMatchLog(std::FILE* out, const MatchLogOptions& options)
{
    long lines = 0;
    Random random(options.seed);
    Line(out, "Saturday, December 19, 2026, 03:00 ", lines);
    Line(out, std::string("(init ") + options.side + " ok)", lines);
    Line(out,
         "(server_param 14.02 5 0.3 0.4 0.1 60 1.05 1 8000 45 1 0.3 0.5 0.002 1 0.3 0.6 0.005 0.6 0.01 0.1 0 1 1 1 "
         "1 0.085 0.94 0.05 0.2 3 2.7 0.006 0.027 0.7 2 1.7 100 -100 180 -180 180 -180 90 -90 90 3 0 0 0 0 1.085 "
         "1.2 1 1 2 1 2.5 0 0 128 128 300 1 1 1 1 50 1 3000 100 150 10 100 300 10 1 1 1 5 1 1 1 9.15 50 0.1 0.01 "
         "-1 -1 -1 -1 -1 -1 -1 0 0 0 100 0 0 0 0 100)",
         lines);
    Line(out, "(player_param 18 3 1 0 0 0 -0.1 0.1 25 0 0 -100 -0.1 0.1 1 0 50 -0.004 -0.004)", lines);
    for (int id = 0; id < 18; ++id) {
        std::string text = "(player_type " + std::to_string(id);
        // Type 0 takes no draws and keeps the base values. For the others one draw moves two
        // values together, so a gain in one is paid for in another: d2 = -0.001 raises 45 to 51
        // and lowers 0.006 to 0.005.
        double d1 = id == 0 ? 0 : random.Uniform(-0.1, 0.1);
        double d2 = id == 0 ? 0 : random.Uniform(-0.0012, 0.0008);
        double d3 = id == 0 ? 0 : random.Uniform(-0.1, 0.1);
        double d4 = id == 0 ? 0 : random.Uniform(0, 50);
        for (double v : {1.05, 45 - 6000 * d2, 0.4 + d1, 5 + 25 * d1, 0.006 + d2, 0.3, 0.7 + d3, 0.1 + d3, 50 + d4,
                         1 - 0.004 * d4, 0.6 - 0.004 * d4})
            Number(text, v);
        Line(out, text + ")", lines);
    }
    Line(out, "(ok team_names (team l Reds) (team r Blues))", lines);
    Line(out, "(ok eye on)", lines);

    Body ball{0, 0, 0, 0};
    Body players[2][11];
    for (int side = 0; side < 2; ++side) {
        for (int u = 0; u < 11; ++u) {
            double home = side == 0 ? -1 : 1;
            // The left team starts at x -5 to -45 and the right team at 5 to 45, both spread over
            // y from -30 to 30.
            players[side][u] = {home * (5 + 4 * u), -30.0 + 6 * u, 0, 0};
        }
    }
    const char* names[2] = {"\"Reds\"", "\"Blues\""};
    bool playOn = false;
    int stoppageLeft = 0;
    for (int t = 1; t <= options.cycles; ++t) {
        // Kick-offs fall on the first cycle of each half, 1 and 3001 for 6000 cycles, and cut
        // short whatever play or stoppage was under way.
        if (t == 1 || t == options.cycles / 2 + 1) {
            Line(out, Hear(t) + (t == 1 ? " referee kick_off_l)" : " referee kick_off_r)"), lines);
            stoppageLeft = 3;
            playOn = false;
            ball = {0, 0, 0, 0};
        }
        // The countdown runs only while play is stopped. A kick-off's 3 is already reduced in its
        // own cycle, so a kick-off at cycle 1 is followed by play_on at cycle 3.
        if (!playOn && --stoppageLeft <= 0) {
            Line(out, Hear(t) + " referee play_on)", lines);
            playOn = true;
            ball.vx = random.Uniform(-2, 2);
            ball.vy = random.Uniform(-1, 1);
        }
        // In about one playing cycle in fifty a kick replaces the ball's velocity.
        if (playOn && random.Uniform(0, 1) < 0.02) {
            ball.vx = random.Uniform(-2.5, 2.5);
            ball.vy = random.Uniform(-2.5, 2.5);
        }
        // The ball moves before it slows: a speed of 2 carries it 2, then 1.88. The velocity
        // logged is therefore the one for the next move.
        ball.x += ball.vx;
        ball.y += ball.vy;
        ball.vx *= 0.94;
        ball.vy *= 0.94;
        if (playOn && (std::fabs(ball.x) > 52.5 || std::fabs(ball.y) > 34)) {
            static const char* kSetPieces[] = {"kick_in_l",     "kick_in_r",     "goal_kick_l", "goal_kick_r",
                                               "corner_kick_l", "corner_kick_r", "free_kick_l", "goal_l_1"};
            // The set piece is drawn at random and does not depend on where the ball went out.
            int pick = static_cast<int>(random.Uniform(0, 8));
            Line(out, Hear(t) + " referee " + kSetPieces[pick % 8] + ")", lines);
            // The ball is put back on the line at rest. The test above is strict, so a ball
            // exactly on the line is not out.
            ball = {Clamp(ball.x, 52.5), Clamp(ball.y, 34), 0, 0};
            playOn = false;
            // Gives 10 to 29. The countdown starts in the next cycle, so play_on follows that many
            // cycles later unless a kick-off comes first.
            stoppageLeft = 10 + static_cast<int>(random.Uniform(0, 20));
        }
        std::string text = "(see_global ";
        text += std::to_string(t);
        text += " ((g r) 52.5 0) ((g l) -52.5 0) ((b)";
        Number(text, ball.x);
        Number(text, ball.y);
        Number(text, ball.vx);
        Number(text, ball.vy);
        text += ")";
        for (int side = 0; side < 2; ++side) {
            for (int u = 0; u < 11; ++u) {
                Body& p = players[side][u];
                // The pull is a hundredth of the distance to the ball plus noise, and 0.4 of the
                // old velocity is kept. A ball staying 30 ahead in x would give a pull of 0.3 and
                // a steady speed of 0.3 / 0.6 = 0.5.
                double ax = (ball.x - p.x) * 0.01 + random.Uniform(-0.05, 0.05);
                double ay = (ball.y - p.y) * 0.01 + random.Uniform(-0.05, 0.05);
                p.vx = Clamp(p.vx * 0.4 + ax, 1.0);
                p.vy = Clamp(p.vy * 0.4 + ay, 1.0);
                // Players may run slightly past the lines, by 2.5 in x and 3 in y.
                p.x = Clamp(p.x + p.vx, 55);
                p.y = Clamp(p.y + p.vy, 37);
                text += " ((p ";
                text += names[side];
                text += ' ';
                text += std::to_string(u + 1);
                text += u == 0 ? " goalie)" : ")";
                Number(text, p.x);
                Number(text, p.y);
                Number(text, p.vx);
                Number(text, p.vy);
                // The direction of movement in whole degrees, from -180 to 180.
                Number(text, std::round(std::atan2(p.vy, p.vx) * 180 / 3.14159));
                Number(text, 0);
                text += ")";
            }
        }
        Line(out, text + ")", lines);
        if (t % 97 == 0)
            Line(out, Hear(t) + " (p \"Reds\" 9) \"pass\")", lines);
        // Written after the cycle's see_global, so that half_time at 3000 directly precedes
        // kick_off_r at 3001.
        if (t == options.cycles / 2)
            Line(out, Hear(t) + " referee half_time)", lines);
    }
    Line(out, Hear(options.cycles) + " referee time_up)", lines);
    return lines;
}
