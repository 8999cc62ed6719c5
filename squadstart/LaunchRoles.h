#pragma once
// The five roles the launcher can start, in the order Load starts them. The
// keys are the words `client` accepts as its role on the command line.

#include <array>
#include <string_view>

struct LaunchRole {
    std::string_view label; // the check box text
    std::string_view key;   // the role word passed to the client
};

inline constexpr std::size_t kLaunchRoleCount = 5;

inline constexpr std::array<LaunchRole, kLaunchRoleCount> kLaunchRoles{{
    {"Goalie", "goalie"},
    {"Offender Left", "offenderleft"},
    {"Offender Right", "offenderright"},
    {"Defender Left", "defenderleft"},
    {"Defender Right", "defenderright"},
}};
