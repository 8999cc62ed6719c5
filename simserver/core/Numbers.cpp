#include "Numbers.h"

#include <cmath>
#include <cstdio>

namespace sim {

std::string FormatNumber(double v) {
    if (std::isnan(v)) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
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
