/*
 * Builds the landmark table once from the protocol's own table, offers it and the field lines as
 * read-only views, and tests points against a side's penalty area.
 */
#include "Field.h"

#include "LandmarkTable.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace sim {

namespace {

const std::array<Landmark, protocol::kLandmarks.size()> kLandmarks = [] {
    std::array<Landmark, protocol::kLandmarks.size()> out{};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const protocol::Landmark& l = protocol::kLandmarks[i];
        out[i] = Landmark{l.name, {l.x, l.y}, l.IsGoal() ? LandmarkKind::Goal : LandmarkKind::Flag};
    }
    return out;
}();

const std::array kLines = {
    FieldLine{'l', true, -FieldGeometry::kHalfLength},
    FieldLine{'r', true, FieldGeometry::kHalfLength},
    FieldLine{'t', false, -FieldGeometry::kHalfWidth},
    FieldLine{'b', false, FieldGeometry::kHalfWidth},
};

} // namespace

std::span<const Landmark> Landmarks() { return kLandmarks; }

std::span<const FieldLine> FieldLines() { return kLines; }

bool InPenaltyArea(Vector2 p, char side, double margin)
{
    // Mirroring x lets one test serve both sides: for 'l', x = -40 becomes 40, inside 36 to 52.5.
    // A side other than 'l' counts as right.
    const double x = side == 'l' ? -p.x : p.x;
    return x >= FieldGeometry::kPenaltyX - margin && x <= FieldGeometry::kHalfLength + margin &&
           std::fabs(p.y) <= FieldGeometry::kPenaltyHalfWidth + margin;
}

} // namespace sim
