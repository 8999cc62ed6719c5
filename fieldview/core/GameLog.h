#pragma once
// A game log read into memory: one MatchState per show line, in order, with
// the play mode and team line in force at each, and indexes of the moments a
// log player jumps to (goals, play-mode changes).

#include <string>
#include <vector>

#include "MatchState.h"

namespace fv {

struct LogNote {
    int line = 0;     // 1-based line number in the file
    std::string text; // why the line was skipped
};

class GameLog {
public:
    int version = 0;                   // 4, 5 or 6 (from the ULGn header)
    std::vector<MatchState> frames;    // one per show line
    std::vector<int> goalFrames;       // first frame of each goal_l / goal_r
    std::vector<int> modeChangeFrames; // frames whose play mode differs from the frame before
    std::vector<LogNote> notes;        // the first kMaxNotes skipped lines
    int skippedLines = 0;              // all skipped lines

    static constexpr std::size_t kMaxNotes = 50;

    bool Empty() const { return frames.empty(); }
    int FrameCount() const { return static_cast<int>(frames.size()); }
    // The first frame whose time is `time` (or, with step > 0, the step-th
    // further frame at that time). -1 when there is none.
    int FindFrame(int time, int step = 0) const;
    // The first frame at or after `time`, for spans; FrameCount() when none.
    int FirstFrameFrom(int time) const;
    // Next / previous entry of an index strictly after / before `frame`; -1 when none.
    static int NextOf(const std::vector<int>& index, int frame);
    static int PreviousOf(const std::vector<int>& index, int frame);

    // Builds goalFrames and modeChangeFrames from frames.
    void BuildIndexes();
};

} // namespace fv
