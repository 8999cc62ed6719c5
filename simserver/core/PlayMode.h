#pragma once
// Play modes and their referee texts.

#include <string_view>

namespace sim {

enum class PlayMode {
    BeforeKickOff,
    TimeOver,
    PlayOn,
    KickOffL, KickOffR,
    KickInL, KickInR,
    FreeKickL, FreeKickR,
    CornerKickL, CornerKickR,
    GoalKickL, GoalKickR,
    GoalL, GoalR,
    DropBall,
    CatchFaultL, CatchFaultR,
    BackPassL, BackPassR,
    IndirectFreeKickL, IndirectFreeKickR,
    OffsideL, OffsideR,
    FreeKickFaultL, FreeKickFaultR,
};

std::string_view PlayModeText(PlayMode mode);
// True where the clock runs (play on and the set pieces).
bool TimeAdvances(PlayMode mode);
// Kick-off, kick-in, free kick, corner, indirect free kick: the side that
// takes it ('l'/'r'), or 0 for other modes. Goal kicks are separate.
char SetPieceSide(PlayMode mode);
bool IsGoalKick(PlayMode mode);
bool IsKickOff(PlayMode mode);
// Stoppages where the clock stands and nobody may kick.
bool IsStoppage(PlayMode mode);

}  // namespace sim
