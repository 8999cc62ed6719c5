#pragma once
// The server's one random source. Seeded once, so a match with the same
// inputs in the same order replays the same noise.

#include <cstdint>
#include <random>

namespace sim {

class Rng {
public:
    explicit Rng(std::uint64_t seed = 1) : engine_(seed) {}
    void Seed(std::uint64_t seed) { engine_.seed(seed); }
    // Uniform in [lo, hi); lo when the range is empty.
    double Uniform(double lo, double hi);
    // True with probability p (clamped to [0, 1]).
    bool Chance(double p);

private:
    std::mt19937_64 engine_;
};

} // namespace sim
