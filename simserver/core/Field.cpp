#include "Field.h"

#include <array>
#include <cmath>

namespace sim {

namespace {

const std::array kLandmarks = {
    Landmark{"flag c", {0.0, 0.0}, LandmarkKind::Flag},
    Landmark{"flag c t", {0.0, -34.0}, LandmarkKind::Flag},
    Landmark{"flag c b", {0.0, 34.0}, LandmarkKind::Flag},
    Landmark{"flag r t", {52.5, -34.0}, LandmarkKind::Flag},
    Landmark{"flag r b", {52.5, 34.0}, LandmarkKind::Flag},
    Landmark{"flag l t", {-52.5, -34.0}, LandmarkKind::Flag},
    Landmark{"flag l b", {-52.5, 34.0}, LandmarkKind::Flag},
    Landmark{"flag g r b", {52.5, 7.01}, LandmarkKind::Flag},
    Landmark{"goal r", {52.5, 0.0}, LandmarkKind::Goal},
    Landmark{"flag g r t", {52.5, -7.01}, LandmarkKind::Flag},
    Landmark{"flag g l b", {-52.5, 7.01}, LandmarkKind::Flag},
    Landmark{"goal l", {-52.5, 0.0}, LandmarkKind::Goal},
    Landmark{"flag g l t", {-52.5, -7.01}, LandmarkKind::Flag},
    Landmark{"flag p r b", {36.0, 20.16}, LandmarkKind::Flag},
    Landmark{"flag p r c", {36.0, 0.0}, LandmarkKind::Flag},
    Landmark{"flag p r t", {36.0, -20.16}, LandmarkKind::Flag},
    Landmark{"flag p l b", {-36.0, 20.16}, LandmarkKind::Flag},
    Landmark{"flag p l c", {-36.0, 0.0}, LandmarkKind::Flag},
    Landmark{"flag p l t", {-36.0, -20.16}, LandmarkKind::Flag},
    Landmark{"flag t 0", {0.0, -39.0}, LandmarkKind::Flag},
    Landmark{"flag t r 10", {10.0, -39.0}, LandmarkKind::Flag},
    Landmark{"flag t r 20", {20.0, -39.0}, LandmarkKind::Flag},
    Landmark{"flag t r 30", {30.0, -39.0}, LandmarkKind::Flag},
    Landmark{"flag t r 40", {40.0, -39.0}, LandmarkKind::Flag},
    Landmark{"flag t r 50", {50.0, -39.0}, LandmarkKind::Flag},
    Landmark{"flag t l 10", {-10.0, -39.0}, LandmarkKind::Flag},
    Landmark{"flag t l 20", {-20.0, -39.0}, LandmarkKind::Flag},
    Landmark{"flag t l 30", {-30.0, -39.0}, LandmarkKind::Flag},
    Landmark{"flag t l 40", {-40.0, -39.0}, LandmarkKind::Flag},
    Landmark{"flag t l 50", {-50.0, -39.0}, LandmarkKind::Flag},
    Landmark{"flag b 0", {0.0, 39.0}, LandmarkKind::Flag},
    Landmark{"flag b r 10", {10.0, 39.0}, LandmarkKind::Flag},
    Landmark{"flag b r 20", {20.0, 39.0}, LandmarkKind::Flag},
    Landmark{"flag b r 30", {30.0, 39.0}, LandmarkKind::Flag},
    Landmark{"flag b r 40", {40.0, 39.0}, LandmarkKind::Flag},
    Landmark{"flag b r 50", {50.0, 39.0}, LandmarkKind::Flag},
    Landmark{"flag b l 10", {-10.0, 39.0}, LandmarkKind::Flag},
    Landmark{"flag b l 20", {-20.0, 39.0}, LandmarkKind::Flag},
    Landmark{"flag b l 30", {-30.0, 39.0}, LandmarkKind::Flag},
    Landmark{"flag b l 40", {-40.0, 39.0}, LandmarkKind::Flag},
    Landmark{"flag b l 50", {-50.0, 39.0}, LandmarkKind::Flag},
    Landmark{"flag r 0", {57.5, 0.0}, LandmarkKind::Flag},
    Landmark{"flag r t 10", {57.5, -10.0}, LandmarkKind::Flag},
    Landmark{"flag r t 20", {57.5, -20.0}, LandmarkKind::Flag},
    Landmark{"flag r t 30", {57.5, -30.0}, LandmarkKind::Flag},
    Landmark{"flag r b 10", {57.5, 10.0}, LandmarkKind::Flag},
    Landmark{"flag r b 20", {57.5, 20.0}, LandmarkKind::Flag},
    Landmark{"flag r b 30", {57.5, 30.0}, LandmarkKind::Flag},
    Landmark{"flag l 0", {-57.5, 0.0}, LandmarkKind::Flag},
    Landmark{"flag l t 10", {-57.5, -10.0}, LandmarkKind::Flag},
    Landmark{"flag l t 20", {-57.5, -20.0}, LandmarkKind::Flag},
    Landmark{"flag l t 30", {-57.5, -30.0}, LandmarkKind::Flag},
    Landmark{"flag l b 10", {-57.5, 10.0}, LandmarkKind::Flag},
    Landmark{"flag l b 20", {-57.5, 20.0}, LandmarkKind::Flag},
    Landmark{"flag l b 30", {-57.5, 30.0}, LandmarkKind::Flag},
};

const std::array kLines = {
    FieldLine{'l', true, -FieldGeometry::kHalfLength},
    FieldLine{'r', true, FieldGeometry::kHalfLength},
    FieldLine{'t', false, -FieldGeometry::kHalfWidth},
    FieldLine{'b', false, FieldGeometry::kHalfWidth},
};

}  // namespace

std::span<const Landmark> Landmarks() { return kLandmarks; }

std::span<const FieldLine> FieldLines() { return kLines; }

bool InPenaltyArea(Vector2 p, char side, double margin) {
    const double x = side == 'l' ? -p.x : p.x;
    return x >= FieldGeometry::kPenaltyX - margin && x <= FieldGeometry::kHalfLength + margin &&
           std::fabs(p.y) <= FieldGeometry::kPenaltyHalfWidth + margin;
}

}  // namespace sim
