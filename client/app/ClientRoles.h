#pragma once
// The fixed vocabulary of roles: the role index selects the player object,
// the key is what a command line names, the display name what a user reads.

#include <string>
#include <string_view>

inline constexpr int kRoleCount = 5;
inline constexpr int kDefaultRoleIndex = 2; // Offender Right

struct RoleEntry {
    const char* key;
    const char* displayName;
};

// Keys and display names in role index order.
const RoleEntry& RoleAt(int roleIndex);

// Exact, case-sensitive match against the five keys; -1 for anything else.
int RoleFromKey(std::string_view key);

// The display name, or "Unknown Player" for an index outside 0 to 4.
std::string RoleDisplayName(int roleIndex);

// "goalie, offenderleft, offenderright, defenderleft, defenderright".
std::string RoleKeyList();
