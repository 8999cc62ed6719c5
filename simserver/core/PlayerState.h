#pragma once
// The state bits of a player as monitors and game logs show them.

#include <cstdio>
#include <string>

#include "Bodies.h"

namespace sim {

namespace state {
constexpr unsigned kOnField = 0x1;
constexpr unsigned kGoalie = 0x8;
constexpr unsigned kFreeKickFault = 0x8000;
}  // namespace state

inline unsigned PlayerStateBits(const PlayerBody& p) {
    if (!p.onField) return 0;
    unsigned bits = state::kOnField;
    if (p.goalie) bits |= state::kGoalie;
    if (p.freeKickFault) bits |= state::kFreeKickFault;
    return bits;
}

// As written in a show line: "0x9", "0x8001".
inline std::string PlayerStateText(const PlayerBody& p) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%x", PlayerStateBits(p));
    return buf;
}

}  // namespace sim
