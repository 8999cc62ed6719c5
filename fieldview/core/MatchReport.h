#pragma once
// Lines for a terminal that follows a match: the log's summary, and while
// watching live one line whenever the play mode or the score changes.

#include <optional>
#include <ostream>
#include <string>

#include "GameLog.h"
#include "MatchState.h"

namespace fv {

// "cycle 213 goal_r  Reds 0 : 1 Blues"
std::string MatchLine(const MatchState& state);

// Remembers what was reported last; Next gives a line when the play mode,
// the teams or the score changed since.
class MatchTicker {
public:
    std::optional<std::string> Next(const MatchState& state);
    bool SawTimeOver() const { return sawTimeOver_; }

private:
    bool first_ = true;
    int mode_ = -1;
    TeamState team_;
    bool sawTimeOver_ = false;
};

// The summary of a log: version, frames, cycles, teams and result, goals,
// skipped lines (with the first notes).
void WriteLogSummary(const GameLog& log, const std::string& name, std::ostream& out);

} // namespace fv
