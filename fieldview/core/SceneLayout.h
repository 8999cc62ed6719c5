#pragma once
// Where things go on a picture of the field: the score board strip at the
// top, the field to scale below it (the pitch and the 5 m margin around it
// where players may stand), and the markings in field metres. Field frame:
// +x toward the right goal, +y down the picture (toward the "b" side).

#include <vector>

namespace fv {

namespace field {
constexpr double kHalfLength = 52.5;
constexpr double kHalfWidth = 34;
constexpr double kMargin = 5; // players are kept within it
constexpr double kGoalHalfWidth = 7.01;
constexpr double kGoalDepth = 2.44;
constexpr double kPenaltyDepth = 16.5;
constexpr double kPenaltyHalfWidth = 20.16;
constexpr double kGoalAreaDepth = 5.5;
constexpr double kGoalAreaHalfWidth = 9.16;
constexpr double kCircleRadius = 9.15;
constexpr double kPenaltySpot = 11;
constexpr double kCornerArc = 1;
} // namespace field

struct Segment {
    double x1, y1, x2, y2;
};

// A circle arc: centre, radius, start and span in degrees (0 along +x,
// positive toward +y, as the server measures angles).
struct Arc {
    double cx, cy, r, startDeg, spanDeg;
};

// The goals' nets: rectangles outside the goal lines.
struct Box {
    double x, y, w, h;
};

struct FieldMarkings {
    std::vector<Segment> lines;
    std::vector<Arc> arcs;
    std::vector<Box> goals;
    std::vector<std::pair<double, double>> spots; // centre and penalty spots
};

// Every line, circle and arc of the pitch (§ geometry of the real server).
const FieldMarkings& Markings();

class SceneLayout {
public:
    // The layout for a picture of `width` × `height` pixels.
    static SceneLayout For(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    int BoardHeight() const { return board_; }
    double Scale() const { return scale_; } // pixels per metre

    double X(double x) const { return cx_ + x * scale_; }
    double Y(double y) const { return cy_ + y * scale_; }
    double Length(double metres) const { return metres * scale_; }
    // Back from pixels to field metres.
    double FieldX(double px) const { return (px - cx_) / scale_; }
    double FieldY(double py) const { return (py - cy_) / scale_; }

    // Drawn sizes: players and the ball are drawn larger than life so that
    // numbers and directions can be read.
    double PlayerRadius() const { return playerRadius_; }
    double BallRadius() const { return ballRadius_; }

private:
    int width_ = 0, height_ = 0, board_ = 0;
    double scale_ = 1, cx_ = 0, cy_ = 0;
    double playerRadius_ = 6, ballRadius_ = 3;
};

} // namespace fv
