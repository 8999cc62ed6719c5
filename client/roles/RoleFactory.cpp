/*
 * Turns a role index into a new player object that the caller owns. An index such as -1 or 5 gives
 * a null pointer, so test the result before use.
 */
#include "RoleFactory.h"

#include "CDefenderLeft.h"
#include "CDefenderRight.h"
#include "CGoalie.h"
#include "COffenderLeft.h"
#include "COffenderRight.h"

std::unique_ptr<CPlayer> CreateRolePlayer(int roleIndex)
{
    switch (roleIndex) {
    case 0: return std::make_unique<CGoalie>();
    case 1: return std::make_unique<COffenderLeft>();
    case 2: return std::make_unique<COffenderRight>();
    case 3: return std::make_unique<CDefenderLeft>();
    case 4: return std::make_unique<CDefenderRight>();
    default: return nullptr;
    }
}
