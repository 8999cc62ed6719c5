#pragma once
// The see message: what a player sees (quantised distances, the velocity
// and identity bands, the line rule), spelled by its version's serializer.

#include <string>

#include "Match.h"
#include "Rng.h"

namespace sim {

class PlayerSerializer;

// How the see is taken: view angles, identity bands, distance form.
struct SeeOptions {
    bool synchSee = false;        // synchronous see: 60/120/180 degree views
    bool gaussian = false;        // distances unquantised
    bool roundDirections = false; // directions rounded (else truncated toward zero)
    // Distance bands in which a player's number, then its team, fade out.
    double unumFar = 20.0;
    double unumTooFar = 40.0;
    double teamFar = 40.0;
    double teamTooFar = 60.0;
};

class VisualSensor {
public:
    // Total view angle for a width (normal = visible_angle, 90 by default).
    static double ViewAngle(ViewWidth width, double visibleAngle, bool synchSee);
    // Q(exp(Q(ln(r + EPS), step)), 0.1).
    static double QuantizeDistance(double r, double step);

    static std::string See(const Match& match, const PlayerBody& self, Rng& rng, const PlayerSerializer& spell,
                           const SeeOptions& options);
    // The version 5 message.
    static std::string See(const Match& match, const PlayerBody& self, Rng& rng, bool synchSee = false);
};

} // namespace sim
