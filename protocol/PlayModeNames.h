#pragma once
// The play modes as the referee names them on the wire, in the order of the
// server's play-mode codes.

#include <array>
#include <string_view>

namespace protocol {

inline constexpr std::array<std::string_view, 26> kPlayModeNames = {
    "before_kick_off", "time_over", "play_on", "kick_off_l", "kick_off_r", "kick_in_l", "kick_in_r",
    "free_kick_l", "free_kick_r", "corner_kick_l", "corner_kick_r", "goal_kick_l", "goal_kick_r",
    "goal_l", "goal_r", "drop_ball", "catch_fault_l", "catch_fault_r", "back_pass_l", "back_pass_r",
    "indirect_free_kick_l", "indirect_free_kick_r", "offside_l", "offside_r",
    "free_kick_fault_l", "free_kick_fault_r",
};

// The code of a play-mode name, or -1.
constexpr int PlayModeCode(std::string_view name)
{
    for (std::size_t i = 0; i < kPlayModeNames.size(); ++i)
        if (kPlayModeNames[i] == name)
            return static_cast<int>(i);
    return -1;
}

}  // namespace protocol
