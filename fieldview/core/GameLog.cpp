/*
 * Finds frames by time and by event with binary searches. The time lookups need frames sorted by
 * time, and NextOf and PreviousOf need an ascending index, which BuildIndexes gives by scanning
 * the frames in order. The indexes hold positions in frames, so BuildIndexes has to run again
 * after frames changes.
 */
#include "GameLog.h"

#include <algorithm>

#include "PlayModeTable.h"

namespace fv {

int GameLog::FindFrame(int time, int step) const
{
    const int first = FirstFrameFrom(time);
    const int wanted = first + step;
    if (step < 0 || wanted >= FrameCount())
        return -1;
    const MatchState& f = frames[static_cast<std::size_t>(wanted)];
    // The step may run past the frames of this time: with times 5, 5, 6, asking for time 5 and
    // step 2 lands on the 6 and gives -1.
    return f.time == time && f.step == step ? wanted : -1;
}

int GameLog::FirstFrameFrom(int time) const
{
    // Times never go down in a log, so the frames are sorted by time.
    auto it =
        std::lower_bound(frames.begin(), frames.end(), time, [](const MatchState& f, int t) { return f.time < t; });
    return static_cast<int>(it - frames.begin());
}

int GameLog::NextOf(const std::vector<int>& index, int frame)
{
    // The search skips an entry equal to frame, so repeated jumps move on: in {10, 40}, 10 leads
    // to 40 and 40 to -1.
    auto it = std::upper_bound(index.begin(), index.end(), frame);
    return it == index.end() ? -1 : *it;
}

int GameLog::PreviousOf(const std::vector<int>& index, int frame)
{
    auto it = std::lower_bound(index.begin(), index.end(), frame);
    return it == index.begin() ? -1 : *(it - 1);
}

void GameLog::BuildIndexes()
{
    goalFrames.clear();
    modeChangeFrames.clear();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const int mode = frames[i].mode;
        if (i > 0 && mode == frames[i - 1].mode)
            continue;
        // Frame 0 has no frame before it and is no change, yet it still counts as a goal if the
        // log opens in a goal mode.
        if (i > 0)
            modeChangeFrames.push_back(static_cast<int>(i));
        if (IsGoalMode(mode))
            goalFrames.push_back(static_cast<int>(i));
    }
}

} // namespace fv
