#pragma once
// The play modes in the order the real server numbers them: a monitor's
// show message carries the index `(pm P)`, a game log the name.

#include <string_view>

namespace fv {

// Number of modes in the real server's table (indices 0 .. PlayModeCount() - 1).
int PlayModeCount();
// The mode's name, "" for index 0 and for indices outside the table.
std::string_view PlayModeName(int index);
// The index of a name, -1 when the table does not hold it.
int PlayModeIndex(std::string_view name);
// The index of a name; a name the table does not hold (a later server's
// mode) is added after it, so that it can be shown as it was written. At most
// kMaxAddedModes names are added; further ones read as index 0.
int PlayModeIndexOrAdd(std::string_view name);
constexpr int kMaxAddedModes = 64;

constexpr int kBeforeKickOff = 1;
constexpr int kTimeOver = 2;
constexpr int kPlayOn = 3;
constexpr int kGoalLeft = 14;
constexpr int kGoalRight = 15;

inline bool IsGoalMode(int index) { return index == kGoalLeft || index == kGoalRight; }

} // namespace fv
