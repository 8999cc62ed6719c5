/*
 * Draws numbers from one seeded engine; empty ranges and certain chances return early without
 * advancing its sequence.
 */
#include "Rng.h"

namespace sim {

double Rng::Uniform(double lo, double hi)
{
    if (!(hi > lo))
        return lo;
    std::uniform_real_distribution<double> d(lo, hi);
    return d(engine_);
}

bool Rng::Chance(double p)
{
    if (p <= 0.0)
        return false;
    if (p >= 1.0)
        return true;
    return Uniform(0.0, 1.0) < p;
}

} // namespace sim
