#pragma once
// How fast each of our players has been seen to move, each player type's top
// observable speed, and the type each player most likely has.

#include "GameState.h"

#include <array>
#include <string>
#include <vector>

struct SpeedStats {
    std::array<float, 12> maxSpeed{};  // by uniform number 1..11
    std::array<int, 12> guessedType{}; // by uniform number 1..11
    std::array<float, GameState::kPlayerTypes> typeSpeed{};

    // Speed maximum times decay: the fastest a type is seen to move.
    void SetTypeSpeed(int type, const PlayerTypeRecord& record);
    // Raises each player's maximum and guesses its type (nearest top speed,
    // ties to the lower id, nothing within 10.0 keeps the guess).
    void Update(const TeamRecord& ours);
    // "player%d maxspd%f psbType%d" for players 1 to 11.
    std::vector<std::string> Lines() const;
};
