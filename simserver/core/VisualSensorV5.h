#pragma once
// The see message of protocol version 5: long object names, quantised
// distances, the velocity and identity bands, and the line rule.

#include <string>

#include "Match.h"
#include "Rng.h"

namespace sim {

class VisualSensorV5 {
public:
    // Total view angle for a width (normal = visible_angle, 90 by default).
    static double ViewAngle(ViewWidth width, double visibleAngle, bool synchSee);
    // Q(exp(Q(ln(r + EPS), step)), 0.1).
    static double QuantizeDistance(double r, double step);

    static std::string See(const Match& match, const PlayerBody& self, Rng& rng, bool synchSee = false);
};

}  // namespace sim
