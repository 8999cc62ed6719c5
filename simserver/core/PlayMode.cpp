/*
 * Gives each play mode its text and sorts the modes for the game rules. The text comes from a
 * protocol table indexed by the enum value, and the other functions are plain membership tests
 * without state. TimeAdvances and IsStoppage split the present modes between them with no overlap,
 * so a new mode has to be placed in one of the two.
 */
#include "PlayMode.h"

#include "PlayModeNames.h"

namespace sim {

// Checked at compile time, because a shifted table would silently send wrong texts. The checks
// cover both ends of the two value ranges, 1 to 18 and 32 to 39.
static_assert(protocol::kPlayModeNames[static_cast<std::size_t>(PlayMode::BeforeKickOff)] == "before_kick_off");
static_assert(protocol::kPlayModeNames[static_cast<std::size_t>(PlayMode::OffsideR)] == "offside_r");
static_assert(protocol::kPlayModeNames[static_cast<std::size_t>(PlayMode::BackPassL)] == "back_pass_l");
static_assert(protocol::kPlayModeNames[static_cast<std::size_t>(PlayMode::IndirectFreeKickR)] ==
              "indirect_free_kick_r");

// There is no range check, so mode must be a real enumerator and not a number cast from outside.
std::string_view PlayModeText(PlayMode mode) { return protocol::kPlayModeNames[static_cast<std::size_t>(mode)]; }

bool TimeAdvances(PlayMode m)
{
    switch (m) {
    case PlayMode::PlayOn:
    case PlayMode::KickOffL:
    case PlayMode::KickOffR:
    case PlayMode::KickInL:
    case PlayMode::KickInR:
    case PlayMode::FreeKickL:
    case PlayMode::FreeKickR:
    case PlayMode::CornerKickL:
    case PlayMode::CornerKickR:
    case PlayMode::GoalKickL:
    case PlayMode::GoalKickR:
    case PlayMode::IndirectFreeKickL:
    case PlayMode::IndirectFreeKickR:
    case PlayMode::DropBall: return true;
    // A mode not listed stops the clock.
    default: return false;
    }
}

char SetPieceSide(PlayMode m)
{
    switch (m) {
    case PlayMode::KickOffL:
    case PlayMode::KickInL:
    case PlayMode::FreeKickL:
    case PlayMode::CornerKickL:
    case PlayMode::IndirectFreeKickL: return 'l';
    case PlayMode::KickOffR:
    case PlayMode::KickInR:
    case PlayMode::FreeKickR:
    case PlayMode::CornerKickR:
    case PlayMode::IndirectFreeKickR: return 'r';
    // This is the character with value zero, not '0'. Goal kicks and drop balls land here too,
    // although the clock runs in them.
    default: return 0;
    }
}

bool IsGoalKick(PlayMode m) { return m == PlayMode::GoalKickL || m == PlayMode::GoalKickR; }
bool IsKickOff(PlayMode m) { return m == PlayMode::KickOffL || m == PlayMode::KickOffR; }

bool IsStoppage(PlayMode m)
{
    switch (m) {
    case PlayMode::BeforeKickOff:
    case PlayMode::TimeOver:
    case PlayMode::GoalL:
    case PlayMode::GoalR:
    case PlayMode::CatchFaultL:
    case PlayMode::CatchFaultR:
    case PlayMode::BackPassL:
    case PlayMode::BackPassR:
    case PlayMode::OffsideL:
    case PlayMode::OffsideR:
    case PlayMode::FreeKickFaultL:
    case PlayMode::FreeKickFaultR: return true;
    default: return false;
    }
}

} // namespace sim
