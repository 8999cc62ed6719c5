#include "PlayMode.h"

#include <array>

namespace sim {

namespace {

constexpr std::array<std::string_view, 26> kTexts = {
    "before_kick_off", "time_over", "play_on", "kick_off_l", "kick_off_r", "kick_in_l", "kick_in_r",
    "free_kick_l", "free_kick_r", "corner_kick_l", "corner_kick_r", "goal_kick_l", "goal_kick_r",
    "goal_l", "goal_r", "drop_ball", "catch_fault_l", "catch_fault_r", "back_pass_l", "back_pass_r",
    "indirect_free_kick_l", "indirect_free_kick_r", "offside_l", "offside_r",
    "free_kick_fault_l", "free_kick_fault_r",
};

}  // namespace

std::string_view PlayModeText(PlayMode mode) { return kTexts[static_cast<std::size_t>(mode)]; }

bool TimeAdvances(PlayMode m) {
    switch (m) {
        case PlayMode::PlayOn:
        case PlayMode::KickOffL: case PlayMode::KickOffR:
        case PlayMode::KickInL: case PlayMode::KickInR:
        case PlayMode::FreeKickL: case PlayMode::FreeKickR:
        case PlayMode::CornerKickL: case PlayMode::CornerKickR:
        case PlayMode::GoalKickL: case PlayMode::GoalKickR:
        case PlayMode::IndirectFreeKickL: case PlayMode::IndirectFreeKickR:
        case PlayMode::DropBall:
            return true;
        default:
            return false;
    }
}

char SetPieceSide(PlayMode m) {
    switch (m) {
        case PlayMode::KickOffL: case PlayMode::KickInL: case PlayMode::FreeKickL:
        case PlayMode::CornerKickL: case PlayMode::IndirectFreeKickL:
            return 'l';
        case PlayMode::KickOffR: case PlayMode::KickInR: case PlayMode::FreeKickR:
        case PlayMode::CornerKickR: case PlayMode::IndirectFreeKickR:
            return 'r';
        default:
            return 0;
    }
}

bool IsGoalKick(PlayMode m) { return m == PlayMode::GoalKickL || m == PlayMode::GoalKickR; }
bool IsKickOff(PlayMode m) { return m == PlayMode::KickOffL || m == PlayMode::KickOffR; }

bool IsStoppage(PlayMode m) {
    switch (m) {
        case PlayMode::BeforeKickOff: case PlayMode::TimeOver:
        case PlayMode::GoalL: case PlayMode::GoalR:
        case PlayMode::CatchFaultL: case PlayMode::CatchFaultR:
        case PlayMode::BackPassL: case PlayMode::BackPassR:
        case PlayMode::OffsideL: case PlayMode::OffsideR:
        case PlayMode::FreeKickFaultL: case PlayMode::FreeKickFaultR:
            return true;
        default:
            return false;
    }
}

}  // namespace sim
