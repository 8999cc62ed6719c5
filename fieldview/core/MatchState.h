#pragma once
// One moment of a match as a monitor shows it: the time, the play mode, the
// teams and their score, the ball and all 22 player slots. Filled from a
// server's show message or from a game log's lines.

#include <array>
#include <cstdint>
#include <string>

namespace fv {

// Player state bits of the show message (a few of them; the rest are kept
// in `state` as they came).
constexpr std::uint32_t kStateOnField = 0x1;
constexpr std::uint32_t kStateKick = 0x2;
constexpr std::uint32_t kStateKickFault = 0x4;
constexpr std::uint32_t kStateGoalie = 0x8;
constexpr std::uint32_t kStateCatch = 0x10;
constexpr std::uint32_t kStateCatchFault = 0x20;
constexpr std::uint32_t kStateYellowCard = 0x40000;
constexpr std::uint32_t kStateRedCard = 0x80000;

constexpr int kPlayersPerSide = 11;
constexpr int kSlots = 2 * kPlayersPerSide;

struct BallState {
    float x = 0, y = 0, vx = 0, vy = 0;
};

struct PlayerState {
    std::uint32_t state = 0; // 0: no player in this slot
    std::int16_t type = 0;
    char viewQuality = 'h';
    float x = 0, y = 0, vx = 0, vy = 0;
    float body = 0, neck = 0; // degrees; neck relative to the body
    float viewWidth = 90;     // degrees
    bool pointing = false;
    float pointX = 0, pointY = 0;
    float stamina = 0, effort = 0, recovery = 0, capacity = 0;

    bool Present() const { return state != 0; }
    bool Goalie() const { return (state & kStateGoalie) != 0; }
};

struct TeamState {
    std::string left, right; // "" while no team has joined
    int scoreLeft = 0, scoreRight = 0;
    bool hasPenalties = false;
    int penaltyLeft = 0, penaltyRight = 0;
};

struct MatchState {
    int time = 0;
    int step = 0; // how many earlier shows share this time (stopped time)
    int mode = 0; // index in the play-mode table
    TeamState team;
    BallState ball;
    std::array<PlayerState, kSlots> players{};

    // Slot of (side, unum): left 1..11 are 0..10, right 1..11 are 11..21.
    static int Slot(char side, int unum) { return (side == 'l' ? 0 : kPlayersPerSide) + unum - 1; }
    static char SideOfSlot(int slot) { return slot < kPlayersPerSide ? 'l' : 'r'; }
    static int UnumOfSlot(int slot) { return slot % kPlayersPerSide + 1; }
};

} // namespace fv
