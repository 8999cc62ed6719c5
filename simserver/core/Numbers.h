#pragma once
// Number formatting and the small numeric helpers every message uses.

#include <string>

namespace sim {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg2Rad = kPi / 180.0;
constexpr double kRad2Deg = 180.0 / kPi;

// Up to 6 significant digits, no trailing zeros ("8000", "0.95811", "-0").
std::string FormatNumber(double v);
// The characters WriteNumber may write at most.
constexpr int kNumberChars = 32;
// v as "%.6g" writes it into out (room for kNumberChars); returns the end.
char* WriteNumber(char* out, double v);
// Q(v, q) = rint(v / q) * q (round half to even).
double Quantize(double v, double q);
// Angle in degrees normalised to (-180, 180].
double NormalizeAngle(double deg);
// Truncation toward zero, as an int.
int TruncateInt(double v);
// Rounding to the nearest int (half away from zero).
int RoundInt(double v);

} // namespace sim
