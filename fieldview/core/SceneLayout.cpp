/*
 * Builds the pitch markings in field metres and works out how metres map onto a picture of a given
 * size. Markings makes one shared set on its first call; SceneLayout::For fixes the scale and
 * centre that the header's conversions use in both directions.
 */
#include "SceneLayout.h"

#include <algorithm>
#include <cmath>

namespace fv {

using namespace field;

const FieldMarkings& Markings()
{
    static const FieldMarkings markings = [] {
        FieldMarkings m;
        const double L = kHalfLength, W = kHalfWidth;
        // Touch lines, goal lines and the halfway line.
        m.lines = {{-L, -W, L, -W}, {-L, W, L, W}, {-L, -W, -L, W}, {L, -W, L, W}, {0, -W, 0, W}};
        // s is -1 for the left end and 1 for the right, so goalLine - s * depth leads from that
        // goal line into the pitch.
        for (double s : {-1.0, 1.0}) {
            const double goalLine = s * L;
            for (auto [depth, half] :
                 {std::pair{kPenaltyDepth, kPenaltyHalfWidth}, std::pair{kGoalAreaDepth, kGoalAreaHalfWidth}}) {
                const double inner = goalLine - s * depth;
                m.lines.push_back({goalLine, -half, inner, -half});
                m.lines.push_back({inner, -half, inner, half});
                m.lines.push_back({inner, half, goalLine, half});
            }
            // A Box starts at its smaller x: the left net at -52.5 - 2.44 = -54.94, the right one
            // at its goal line.
            m.goals.push_back({s < 0 ? -L - kGoalDepth : L, -kGoalHalfWidth, kGoalDepth, 2 * kGoalHalfWidth});
            m.spots.emplace_back(goalLine - s * kPenaltySpot, 0);
            // The arc of the penalty area: the part of the 9.15 m circle
            // round the penalty spot that lies outside the area.
            const double dx = kPenaltyDepth - kPenaltySpot; // 5.5
            // acos(5.5 / 9.15) is about 53 degrees, so the arc spans about 106, starting at -53 on
            // the left and at 127 on the right.
            const double half = 180.0 / 3.14159265358979 * std::acos(dx / kCircleRadius);
            m.arcs.push_back({goalLine - s * kPenaltySpot, 0, kCircleRadius, s < 0 ? -half : 180 - half, 2 * half});
        }
        m.spots.emplace_back(0, 0);
        m.arcs.push_back({0, 0, kCircleRadius, 0, 360});
        // Corner arcs, each a quarter turned into the pitch.
        m.arcs.push_back({-L, -W, kCornerArc, 0, 90});
        m.arcs.push_back({L, -W, kCornerArc, 90, 90});
        m.arcs.push_back({L, W, kCornerArc, 180, 90});
        m.arcs.push_back({-L, W, kCornerArc, 270, 90});
        return m;
    }();
    return markings;
}

SceneLayout SceneLayout::For(int width, int height)
{
    SceneLayout s;
    s.width_ = std::max(width, 1);
    s.height_ = std::max(height, 1);
    s.board_ = std::clamp(s.height_ / 22, 16, 32);
    const double viewLength = 2 * (kHalfLength + kMargin) + 1;
    const double viewWidth = 2 * (kHalfWidth + kMargin) + 1;
    const double fieldHeight = std::max(1, s.height_ - s.board_);
    // The tighter direction decides. For 1000 x 700 the board takes 31, and min(1000 / 116, 669 /
    // 79) gives about 8.47 pixels per metre.
    s.scale_ = std::max(0.01, std::min(s.width_ / viewLength, fieldHeight / viewWidth));
    s.cx_ = s.width_ / 2.0;
    s.cy_ = s.board_ + fieldHeight / 2.0;
    s.playerRadius_ = std::max(4.0, s.scale_ * 1.15);
    s.ballRadius_ = std::max(2.5, s.scale_ * 0.45);
    return s;
}

} // namespace fv
