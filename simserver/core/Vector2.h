/*
 * Value arithmetic on two doubles; angles go in and out in degrees and become radians just for the
 * trigonometric calls.
 */
#pragma once
// A plain 2D vector in the server's field frame (metres).

#include <cmath>

namespace sim {

struct Vector2 {
    double x = 0.0;
    double y = 0.0;

    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator*(double k) const { return {x * k, y * k}; }
    Vector2& operator+=(Vector2 o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vector2& operator*=(double k)
    {
        x *= k;
        y *= k;
        return *this;
    }
    // hypot avoids the overflow that squaring large components could cause.
    double Length() const { return std::hypot(x, y); }
    double Dot(Vector2 o) const { return x * o.x + y * o.y; }
    // Direction in degrees, 0 toward +x, 90 toward +y.
    double AngleDeg() const { return std::atan2(y, x) * 180.0 / 3.14159265358979323846; }
    // The inverse of Length and AngleDeg up to rounding: Polar(2, 90) gives about (0, 2). A
    // negative length points the opposite way.
    static Vector2 Polar(double length, double deg)
    {
        const double r = deg * 3.14159265358979323846 / 180.0;
        return {length * std::cos(r), length * std::sin(r)};
    }
};

inline double Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }

} // namespace sim
