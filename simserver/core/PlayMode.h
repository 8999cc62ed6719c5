#pragma once
// Play modes and their referee texts.

#include <string_view>

namespace sim {

// Each mode's value is its wire code (protocol::kPlayModeNames), the number a
// monitor's show message carries.
enum class PlayMode {
    BeforeKickOff = 1,
    TimeOver = 2,
    PlayOn = 3,
    KickOffL = 4,
    KickOffR = 5,
    KickInL = 6,
    KickInR = 7,
    FreeKickL = 8,
    FreeKickR = 9,
    CornerKickL = 10,
    CornerKickR = 11,
    GoalKickL = 12,
    GoalKickR = 13,
    GoalL = 14,
    GoalR = 15,
    DropBall = 16,
    OffsideL = 17,
    OffsideR = 18,
    BackPassL = 32,
    BackPassR = 33,
    FreeKickFaultL = 34,
    FreeKickFaultR = 35,
    CatchFaultL = 36,
    CatchFaultR = 37,
    IndirectFreeKickL = 38,
    IndirectFreeKickR = 39,
};

std::string_view PlayModeText(PlayMode mode);
// The wire code of a mode.
constexpr int PlayModeCode(PlayMode mode) { return static_cast<int>(mode); }
// True where the clock runs (play on and the set pieces).
bool TimeAdvances(PlayMode mode);
// Kick-off, kick-in, free kick, corner, indirect free kick: the side that
// takes it ('l'/'r'), or 0 for other modes. Goal kicks are separate.
char SetPieceSide(PlayMode mode);
bool IsGoalKick(PlayMode mode);
bool IsKickOff(PlayMode mode);
// Stoppages where the clock stands and nobody may kick.
bool IsStoppage(PlayMode mode);

} // namespace sim
