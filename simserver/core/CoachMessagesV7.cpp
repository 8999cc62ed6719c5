/*
 * Builds the texts sent to an online coach from a read-only Match or from the values passed in,
 * and keeps no state between calls. SeeGlobal writes the goals, the ball and the players on the
 * field, adding details as the protocol version rises. The other functions each wrap a few values
 * in a fixed form.
 */
#include "CoachMessagesV7.h"

#include "Numbers.h"

namespace sim {

namespace {

// Positions and velocities all pass through here, so they share one step of 0.0001.
std::string Coord(double v) { return FormatNumber(Quantize(v, 0.0001)); }

} // namespace

std::string CoachMessagesV7::SeeGlobal(const Match& match, bool lookReply, double version)
{
    std::string s = lookReply ? "(ok look " : "(see_global ";
    s += std::to_string(match.Time());
    s += " ((g r) 52.5 0) ((g l) -52.5 0)";
    const BallBody& b = match.Ball();
    s += " ((b) " + Coord(b.pos.x) + " " + Coord(b.pos.y) + " " + Coord(b.vel.x) + " " + Coord(b.vel.y) + ")";
    for (char side : {'l', 'r'}) {
        // Left side first, then right, by rising number. Players off the field get no entry, so a
        // reader has to go by team and number, not by place in the list.
        for (int unum = 1; unum <= 11; ++unum) {
            const PlayerBody& p = match.Player(side, unum);
            if (!p.onField)
                continue;
            s += " ((p \"" + match.TeamName(side) + "\" " + std::to_string(unum);
            if (p.goalie)
                s += " goalie";
            // The body angle is absolute and gets normalized; the neck angle is relative to the
            // body and is only rounded.
            s += ") " + Coord(p.pos.x) + " " + Coord(p.pos.y) + " " + Coord(p.vel.x) + " " + Coord(p.vel.y) + " " +
                 std::to_string(RoundInt(NormalizeAngle(p.body))) + " " + std::to_string(RoundInt(p.neck));
            if (version >= 8.0) {
                // Arm, tackle and kick limits are stored as step numbers, so they are compared
                // with Steps() and not with the match time written above.
                const long step = match.Steps();
                if (p.arm.Pointing(step)) {
                    s += ' ';
                    s += std::to_string(RoundInt(NormalizeAngle((p.arm.target - p.pos).AngleDeg())));
                }
                // A tackle hides the kick mark. A kick at step 41 shows while Steps() is 42; the
                // test for >= 0 stops the initial -1 from matching at step 0.
                if (p.tackleUntilStep > step)
                    s += " t";
                else if (version >= 13.0 && p.lastKickStep >= 0 && p.lastKickStep == step - 1)
                    s += " k";
            }
            s += ')';
        }
    }
    s += ')';
    return s;
}

std::string CoachMessagesV7::HearReferee(int time, std::string_view text)
{
    return "(hear " + std::to_string(time) + " referee " + std::string(text) + ")";
}

// The message goes between quotes as it is, so it must not contain a quote itself.
std::string CoachMessagesV7::HearPlayer(int time, std::string_view team, int unum, bool goalie, std::string_view msg)
{
    return "(hear " + std::to_string(time) + " (p \"" + std::string(team) + "\" " + std::to_string(unum) +
           (goalie ? " goalie" : "") + ") \"" + std::string(msg) + "\")";
}

std::string CoachMessagesV7::TeamNames(const Match& match)
{
    std::string s = "(ok team_names";
    for (char side : {'l', 'r'}) {
        // A side without a team is left out; with no teams the answer is just "(ok team_names)"
        // and a newline.
        if (match.HasTeam(side))
            s += std::string(" (team ") + side + " " + match.TeamName(side) + ")";
    }
    s += ")\n";
    return s;
}

std::string CoachMessagesV7::CheckBall(const Match& match)
{
    // Any status without a case of its own is sent as in_field.
    const char* status = "in_field";
    switch (match.CheckBall()) {
    case BallStatus::GoalL: status = "goal_l"; break;
    case BallStatus::GoalR: status = "goal_r"; break;
    case BallStatus::OutOfField: status = "out_of_field"; break;
    default: break;
    }
    return "(ok check_ball " + std::to_string(match.Time()) + " " + status + ")";
}

} // namespace sim
