/*
 * Puts match states and whole logs into words for a terminal. MatchLine and WriteLogSummary both
 * build on Score, so a result looks the same in either. MatchTicker keeps the last mode and teams
 * it reported and calls MatchLine only when a state differs from them; a mere change of cycle
 * gives no line.
 */
#include "MatchReport.h"

#include "PlayModeTable.h"

namespace fv {

namespace {

std::string Name(const std::string& team) { return team.empty() ? "-" : team; }

std::string Score(const TeamState& t)
{
    std::string s =
        Name(t.left) + " " + std::to_string(t.scoreLeft) + " : " + std::to_string(t.scoreRight) + " " + Name(t.right);
    if (t.hasPenalties)
        s += " (penalties " + std::to_string(t.penaltyLeft) + " : " + std::to_string(t.penaltyRight) + ")";
    return s;
}

bool SameTeams(const TeamState& a, const TeamState& b)
{
    return a.left == b.left && a.right == b.right && a.scoreLeft == b.scoreLeft && a.scoreRight == b.scoreRight &&
           a.penaltyLeft == b.penaltyLeft && a.penaltyRight == b.penaltyRight;
}

} // namespace

std::string MatchLine(const MatchState& s)
{
    const std::string_view mode = PlayModeName(s.mode);
    return "cycle " + std::to_string(s.time) + " " + (mode.empty() ? std::string("-") : std::string(mode)) + "  " +
           Score(s.team);
}

std::optional<std::string> MatchTicker::Next(const MatchState& s)
{
    // Noted before the early return, so it does not depend on a line being due. Once set it stays
    // set for the life of the ticker.
    if (s.mode == kTimeOver)
        sawTimeOver_ = true;
    // first_ makes the first state give a line whatever its mode and teams are.
    if (!first_ && s.mode == mode_ && SameTeams(s.team, team_))
        return std::nullopt;
    first_ = false;
    mode_ = s.mode;
    team_ = s.team;
    return MatchLine(s);
}

void WriteLogSummary(const GameLog& log, const std::string& name, std::ostream& out)
{
    out << name << ": game log version " << log.version << ", " << log.FrameCount() << " frames";
    if (log.Empty()) {
        out << "\n";
    } else {
        const MatchState& last = log.frames.back();
        out << ", cycles " << log.frames.front().time << " to " << last.time << "\n";
        // The result is the score at the last frame, whether or not the match was played to its
        // end.
        out << "result: " << Score(last.team) << "\n";
        for (int g : log.goalFrames) {
            const MatchState& f = log.frames[static_cast<std::size_t>(g)];
            // goalFrames holds only the two goal modes, so anything but kGoalLeft is a goal for
            // the right. The score is the one in force at that frame, which includes the goal if
            // its team line came before the show.
            out << "goal at cycle " << f.time << " for " << Name(f.mode == kGoalLeft ? f.team.left : f.team.right)
                << " (" << Score(f.team) << ")\n";
        }
        out << log.modeChangeFrames.size() << " play-mode changes\n";
    }
    if (log.skippedLines > 0) {
        out << log.skippedLines << " line(s) skipped:\n";
        for (const LogNote& n : log.notes)
            out << "  line " << n.line << ": " << n.text << "\n";
        // notes stops at kMaxNotes while skippedLines goes on: 60 skipped lines print 50 notes and
        // "... and 10 more".
        if (static_cast<std::size_t>(log.skippedLines) > log.notes.size())
            out << "  ... and " << (static_cast<std::size_t>(log.skippedLines) - log.notes.size()) << " more\n";
    }
}

} // namespace fv
