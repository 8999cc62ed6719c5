/*
 * Guesses each player's type by comparing the highest speed seen so far with the speed each type
 * can show. SetTypeSpeed should have been called for the known types before Update, which renews
 * the guesses on each call. Maxima only grow.
 */
#include "SpeedStats.h"

#include <cmath>
#include <cstdio>

namespace {
constexpr float kTie = 1e-5f;
}

void SpeedStats::SetTypeSpeed(int type, const PlayerTypeRecord& record)
{
    // Ids that ReadPlayerType returns without storing a record, -1 included, are ignored here.
    if (type < 0 || type >= GameState::kPlayerTypes)
        return;
    // Speed maximum times decay: 1.0 and 0.4 give 0.4.
    typeSpeed[static_cast<std::size_t>(type)] = static_cast<float>(record.values[0] * record.values[2]);
}

void SpeedStats::Update(const TeamRecord& ours)
{
    for (std::size_t u = 1; u <= 11; ++u) {
        const ObjectRecord& player = ours.objects[u];
        float speed = std::sqrt(player.vx * player.vx + player.vy * player.vy);
        if (speed > maxSpeed[u])
            maxSpeed[u] = speed;
        // A type whose speed is 10 or more away is not chosen, and the previous guess stays.
        float best = 10.0f;
        for (std::size_t j = 0; j < typeSpeed.size(); ++j) {
            float d = std::fabs(maxSpeed[u] - typeSpeed[j]);
            // Speeds are 32-bit reals: differences within kTie count as
            // equal, so that a tie goes to the lower type id.
            if (d < best - kTie) {
                best = d;
                guessedType[u] = static_cast<int>(j);
            }
        }
    }
}

std::vector<std::string> SpeedStats::Lines() const
{
    std::vector<std::string> lines;
    char text[96];
    for (std::size_t u = 1; u <= 11; ++u) {
        std::snprintf(text, sizeof text, "player%d maxspd%f psbType%d", static_cast<int>(u),
                      static_cast<double>(maxSpeed[u]), guessedType[u]);
        lines.emplace_back(text);
    }
    return lines;
}
