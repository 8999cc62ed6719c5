/*
 * Keeps the role keys and display names in one constant table, where the position of an entry is
 * its role index, and answers look-ups from it.
 */
#include "ClientRoles.h"

#include <array>

namespace {

constexpr std::array<RoleEntry, kRoleCount> kRoles{{
    {"goalie", "Goalie"},
    {"offenderleft", "Offender Left"},
    {"offenderright", "Offender Right"},
    {"defenderleft", "Defender Left"},
    {"defenderright", "Defender Right"},
}};

} // namespace

// at() throws std::out_of_range for a bad index; a negative one becomes a huge unsigned value and
// throws too.
const RoleEntry& RoleAt(int roleIndex) { return kRoles.at(static_cast<std::size_t>(roleIndex)); }

int RoleFromKey(std::string_view key)
{
    for (int i = 0; i < kRoleCount; ++i)
        if (key == kRoles[static_cast<std::size_t>(i)].key)
            return i;
    return -1;
}

std::string RoleDisplayName(int roleIndex)
{
    // Tested first because operator[] below does no range check.
    if (roleIndex < 0 || roleIndex >= kRoleCount)
        return "Unknown Player";
    return kRoles[static_cast<std::size_t>(roleIndex)].displayName;
}

std::string RoleKeyList()
{
    std::string list;
    for (const RoleEntry& role : kRoles) {
        if (!list.empty())
            list += ", ";
        list += role.key;
    }
    return list;
}
