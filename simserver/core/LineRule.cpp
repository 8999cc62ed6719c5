/*
 * Finds the pitch lines hit by a player's centre ray of vision and converts that sight angle to a
 * reported line direction, or back to a head direction. See and HeadFromLine both measure from
 * NormalDirection, so they stay inverse only while they share its angles. Nothing is kept between
 * calls.
 */
#include "LineRule.h"

#include <cmath>

#include "Field.h"
#include "Numbers.h"

namespace sim {

// Positive y is at 90 degrees. Beyond a line the normal flips: left of 'l' it is 0, not 180.
double LineRule::NormalDirection(char line, Vector2 pos)
{
    switch (line) {
    case 'l': return pos.x < -FieldGeometry::kHalfLength ? 0.0 : 180.0;
    case 'r': return pos.x > FieldGeometry::kHalfLength ? 180.0 : 0.0;
    case 't': return pos.y < -FieldGeometry::kHalfWidth ? 90.0 : -90.0;
    default: return pos.y > FieldGeometry::kHalfWidth ? -90.0 : 90.0;
    }
}

std::vector<SeenLine> LineRule::See(Vector2 pos, double headDeg)
{
    std::vector<SeenLine> out;
    const bool inside = std::fabs(pos.x) < FieldGeometry::kHalfLength && std::fabs(pos.y) < FieldGeometry::kHalfWidth;
    const double hr = headDeg * kDeg2Rad;
    const double cx = std::cos(hr);
    const double cy = std::sin(hr);
    for (const FieldLine& line : FieldLines()) {
        const double n = NormalDirection(line.name, pos);
        const double s = NormalizeAngle(n - headDeg);
        // Keeps the cosine in the distance below above zero.
        if (!(std::fabs(s) < 90.0))
            continue;
        // The centre ray of vision must hit the segment itself.
        double p = 0.0;
        bool hits = false;
        if (line.vertical) {
            p = line.coordinate - pos.x;
            if (std::fabs(cx) > 1e-12) {
                const double t = p / cx;
                const double y = pos.y + t * cy;
                hits = t > 0.0 && std::fabs(y) <= FieldGeometry::kHalfWidth;
            }
        } else {
            p = line.coordinate - pos.y;
            if (std::fabs(cy) > 1e-12) {
                const double t = p / cy;
                const double x = pos.x + t * cx;
                hits = t > 0.0 && std::fabs(x) <= FieldGeometry::kHalfLength;
            }
        }
        if (!hits)
            continue;
        // With n = 0 and the head at 30, s is -30 and dir is 60; looking straight at the line
        // gives 90.
        const double dir = s > 0.0 ? s - 90.0 : s + 90.0;
        out.push_back({line.name, std::fabs(p / std::cos(s * kDeg2Rad)), dir});
        if (inside || out.size() == 2)
            break;
    }
    return out;
}

// A reported 60 gives s = -30, so with n = 0 the head is at 30.
double LineRule::HeadFromLine(char line, Vector2 pos, int reportedDir)
{
    const double s = reportedDir < 0 ? reportedDir + 90.0 : reportedDir - 90.0;
    return NormalizeAngle(NormalDirection(line, pos) - s);
}

} // namespace sim
