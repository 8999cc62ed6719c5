#include "Numbers.h"

#include <charconv>

#include <cmath>
#include <cstdio>

namespace sim {

std::string FormatNumber(double v) {
    if (std::isnan(v)) return "0";
    // As "%.6g" writes it (to_chars with a precision is defined so), without
    // the cost of printf: the game log and every message write many numbers.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 6);
    return std::string(buf, r.ptr);
}

double Quantize(double v, double q) {
    return std::rint(v / q) * q;
}

double NormalizeAngle(double deg) {
    if (!std::isfinite(deg)) return 0.0;
    deg = std::fmod(deg, 360.0);
    if (deg > 180.0) deg -= 360.0;
    if (deg <= -180.0) deg += 360.0;
    return deg;
}

int TruncateInt(double v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::trunc(v));
}

int RoundInt(double v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::lround(v));
}

}  // namespace sim
