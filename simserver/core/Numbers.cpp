#include "Numbers.h"

#include <charconv>

#include <cmath>
#include <cstdio>

namespace sim {

char* WriteNumber(char* out, double v)
{
    // Whole numbers below 10^6 (every direction, many distances) are their
    // integer digits, as "%.6g" writes them ("-0" for minus zero).
    if (v > -1e6 && v < 1e6 && v == std::trunc(v)) {
        if (v == 0.0) {
            if (std::signbit(v))
                *out++ = '-';
            *out++ = '0';
            return out;
        }
        return std::to_chars(out, out + kNumberChars, static_cast<long>(v)).ptr;
    }
    // Else, between 1e-4 and 1e6, "%.6g" is v rounded to six significant
    // digits in fixed notation without trailing zeros: v scaled by the power
    // of ten that puts those digits before the point, rounded. The product is
    // off by at most 1e-10, so only a fraction that close to one half (or a
    // rounding that carries into a seventh digit) takes the exact way below.
    static constexpr double kPowers[] = {1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
    static constexpr double kScales[] = {1e9, 1e8, 1e7, 1e6, 1e5, 1e4, 1e3, 1e2, 1e1, 1e0};
    const double a = std::fabs(v);
    if (a >= kPowers[0] && a < kPowers[10]) {
        int x = 0; // a in [kPowers[x], kPowers[x + 1])
        while (a >= kPowers[x + 1])
            ++x;
        const double scaled = a * kScales[x];
        const double whole = std::floor(scaled);
        const double fraction = scaled - whole;
        if (std::fabs(fraction - 0.5) > 1e-9) {
            const long n = static_cast<long>(whole) + (fraction > 0.5 ? 1 : 0);
            if (n >= 100000 && n < 1000000) {
                char digits[6];
                long rest = n;
                for (int i = 5; i >= 0; --i) {
                    digits[i] = static_cast<char>('0' + rest % 10);
                    rest /= 10;
                }
                int last = 5; // the last digit that is not a trailing zero
                const int exponent = x - 4;
                const int beforePoint = exponent >= 0 ? exponent + 1 : 0;
                while (last >= beforePoint && digits[last] == '0')
                    --last;
                if (v < 0)
                    *out++ = '-';
                if (exponent < 0) {
                    *out++ = '0';
                    *out++ = '.';
                    for (int i = exponent + 1; i < 0; ++i)
                        *out++ = '0';
                    for (int i = 0; i <= last; ++i)
                        *out++ = digits[i];
                    return out;
                }
                for (int i = 0; i < beforePoint; ++i)
                    *out++ = digits[i];
                if (last >= beforePoint) {
                    *out++ = '.';
                    for (int i = beforePoint; i <= last; ++i)
                        *out++ = digits[i];
                }
                return out;
            }
        }
    }
    // As "%.6g" writes it (to_chars with a precision is defined so), without
    // the cost of printf: the game log and every message write many numbers.
    return std::to_chars(out, out + kNumberChars, v, std::chars_format::general, 6).ptr;
}

std::string FormatNumber(double v)
{
    if (std::isnan(v))
        return "0";
    char buf[kNumberChars];
    return std::string(buf, WriteNumber(buf, v));
}

double Quantize(double v, double q) { return std::rint(v / q) * q; }

double NormalizeAngle(double deg)
{
    if (!std::isfinite(deg))
        return 0.0;
    deg = std::fmod(deg, 360.0);
    if (deg > 180.0)
        deg -= 360.0;
    if (deg <= -180.0)
        deg += 360.0;
    return deg;
}

int TruncateInt(double v)
{
    if (!std::isfinite(v))
        return 0;
    return static_cast<int>(std::trunc(v));
}

int RoundInt(double v)
{
    if (!std::isfinite(v))
        return 0;
    return static_cast<int>(std::lround(v));
}

} // namespace sim
