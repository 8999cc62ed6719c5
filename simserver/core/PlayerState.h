#pragma once
// The state bits of a player as monitors and game logs show them, in the
// real server's values.

#include <cstdio>
#include <string>

#include "Bodies.h"

namespace sim {

namespace state {
constexpr unsigned kOnField = 0x1;
constexpr unsigned kKick = 0x2;
constexpr unsigned kKickFault = 0x4;
constexpr unsigned kGoalie = 0x8;
constexpr unsigned kCatch = 0x10;
constexpr unsigned kCatchFault = 0x20;
constexpr unsigned kBallToPlayer = 0x40;
constexpr unsigned kPlayerToBall = 0x80;
constexpr unsigned kDiscard = 0x100;
constexpr unsigned kLost = 0x200;
constexpr unsigned kBallCollide = 0x400;
constexpr unsigned kPlayerCollide = 0x800;
constexpr unsigned kTackle = 0x1000;
constexpr unsigned kTackleFault = 0x2000;
constexpr unsigned kBackPass = 0x4000;
constexpr unsigned kFreeKickFault = 0x8000;
constexpr unsigned kPostCollide = 0x10000;
constexpr unsigned kFoulCharged = 0x20000;
constexpr unsigned kYellowCard = 0x40000;
constexpr unsigned kRedCard = 0x80000;
constexpr unsigned kIllegalDefense = 0x100000;
} // namespace state

// The bits of a player; `step` is the match's step count when the show is
// taken (after the cycle), for what happened in that cycle: a kick, a
// tackle, collisions. Without it only the lasting bits are given.
inline unsigned PlayerStateBits(const PlayerBody& p, long step = -1)
{
    if (!p.onField)
        return 0;
    unsigned bits = state::kOnField;
    if (p.goalie)
        bits |= state::kGoalie;
    if (p.freeKickFault)
        bits |= state::kFreeKickFault;
    if (p.foulCharged > 0)
        bits |= state::kFoulCharged;
    if (p.card == Card::Yellow)
        bits |= state::kYellowCard;
    if (p.card == Card::Red)
        bits |= state::kRedCard;
    if (step >= 0) {
        if (p.lastKickStep >= 0 && p.lastKickStep == step - 1)
            bits |= state::kKick;
        if (p.tackleUntilStep > step)
            bits |= state::kTackle;
        if (p.collisions.ball)
            bits |= state::kBallCollide;
        if (p.collisions.player)
            bits |= state::kPlayerCollide;
        if (p.collisions.post)
            bits |= state::kPostCollide;
    }
    return bits;
}

// As written in a show line: "0x9", "0x8001".
inline std::string PlayerStateText(const PlayerBody& p)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%x", PlayerStateBits(p));
    return buf;
}

} // namespace sim
