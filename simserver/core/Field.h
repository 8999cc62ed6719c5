#pragma once
// Field geometry of the server frame and the landmark table in see order.

#include <span>
#include <string_view>

#include "Vector2.h"

namespace sim {

struct FieldGeometry {
    static constexpr double kHalfLength = 52.5;
    static constexpr double kHalfWidth = 34.0;
    static constexpr double kMarginX = 57.5; // players are kept within this
    static constexpr double kMarginY = 39.0;
    static constexpr double kPenaltyX = 36.0; // penalty area: |x| >= 36, |y| <= 20.16
    static constexpr double kPenaltyHalfWidth = 20.16;
    static constexpr double kGoalAreaX = 47.0;
    static constexpr double kGoalAreaHalfWidth = 9.16;
    static constexpr double kCentreCircle = 9.15;
    static constexpr double kGoalPostRadius = 0.06;
    static constexpr double kGoalDepth = 2.44;
    static constexpr double kPitchDiagonal = 125.1;
};

enum class LandmarkKind { Flag, Goal };

struct Landmark {
    std::string_view name; // as written in a see message, e.g. "flag r t" or "goal l"
    Vector2 pos;
    LandmarkKind kind;
};

// The 53 flags and 2 goals, in the order a see message lists them.
std::span<const Landmark> Landmarks();

// Lines in the order they are checked: l, r, t, b.
struct FieldLine {
    char name;
    bool vertical;     // l and r: x = const; t and b: y = const
    double coordinate; // x of l/r, y of t/b
};
std::span<const FieldLine> FieldLines();

bool InPenaltyArea(Vector2 p, char side, double margin = 0.0);

} // namespace sim
