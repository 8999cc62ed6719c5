#pragma once
// Makes the player object of a role index: 0 goalie, 1 offender left,
// 2 offender right, 3 defender left, 4 defender right.

#include "CPlayer.h"

#include <memory>

// nullptr for an index outside 0 to 4.
std::unique_ptr<CPlayer> CreateRolePlayer(int roleIndex);
