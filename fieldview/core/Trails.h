#pragma once
// The paths of the ball and of every player over a span of a game log, for
// pictures that show how a move developed.

#include <array>
#include <utility>
#include <vector>

#include "GameLog.h"

namespace fv {

struct Trails {
    using Path = std::vector<std::pair<float, float>>;
    Path ball;
    std::array<Path, kSlots> players; // only the moments a player was on the field
    bool Empty() const;
};

// The frames whose time lies in [fromTime, toTime], and none after frame
// `lastFrame` when it is given (a picture of a moment shows the paths up to
// that moment, not the stopped time after it).
Trails CollectTrails(const GameLog& log, int fromTime, int toTime, int lastFrame = -1);

} // namespace fv
