#pragma once
// Number reading of the player's message fields: the longest leading part
// of a token that forms a decimal number is read and the rest ignored; a
// token with no leading number reads as 0. No range or syntax check follows
// and a malformed number is not an error.
//
// Both readers are independent of the process locale (a Qt program runs
// under the user's locale, where strtod would stop at the '.' of "3.5" when
// the decimal separator is a comma).

#include <string_view>

// Floating-point field: leading white space and a sign are accepted, then
// digits with an optional point and exponent, or inf/nan. Out of range
// values read as +-HUGE_VAL or 0 as strtod would.
inline double ReadReal(std::string_view token);

// Every form ReadReal accepts; ReadReal itself handles the common one.
// Only this path gives values that are not finite ("inf", "nan", "1e999").
double ReadRealGeneral(std::string_view token);

// Integer field: leading white space and a sign, then digits; any fraction
// is dropped ("3999.7" reads 3999). Values beyond int saturate at its limits.
int ReadInt(std::string_view token);

// The plain decimal the server sends ("63.4", "-0.298", "80"): digits
// with at most one point among them. Reads those from p, without a sign,
// and moves p past them; every reader of a real field starts here. With 1
// to 15 digits they form an exact integer m and the magnitude is m / 10^k
// with both operands exact, so one division gives the correctly rounded
// result that the general conversion gives: true, and the caller decides
// by what follows at p whether the field ends there. Otherwise (no digit,
// or too many to be exact) false, and the general conversion decides.
inline bool ReadPlainDecimal(const char*& p, const char* end, double& magnitude);

namespace number_reading_detail {
inline constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
} // namespace number_reading_detail

inline bool ReadPlainDecimal(const char*& p, const char* end, double& magnitude)
{
    // Two runs of digits, around one point.
    unsigned long long mantissa = 0;
    const char* const whole = p;
    for (unsigned digit = 0; p != end && (digit = static_cast<unsigned char>(*p) - 48u) < 10; ++p)
        mantissa = mantissa * 10 + digit;
    auto digits = static_cast<unsigned>(p - whole);
    unsigned fractionDigits = 0;
    if (p != end && *p == '.') {
        const char* const fraction = ++p;
        for (unsigned digit = 0; p != end && (digit = static_cast<unsigned char>(*p) - 48u) < 10; ++p)
            mantissa = mantissa * 10 + digit;
        fractionDigits = static_cast<unsigned>(p - fraction);
        digits += fractionDigits;
    }
    if (digits - 1 >= 15) // none, or more than 15
        return false;
    // Below 10^15, so the signed conversion (one instruction, where the
    // unsigned one needs a test for the top bit) is exact.
    magnitude = static_cast<double>(static_cast<long long>(mantissa));
    if (fractionDigits != 0) // whole numbers, half of what the server sends, need no division
        magnitude /= number_reading_detail::kPowersOfTen[fractionDigits];
    return true;
}

// A whole token of an optional '-' and a plain decimal is read inline;
// anything else goes to the general reader.
inline double ReadReal(std::string_view token)
{
    const char* p = token.data();
    const char* const end = p + token.size();
    const bool negative = p != end && *p == '-';
    p += negative ? 1 : 0;
    double value = 0.0;
    if (ReadPlainDecimal(p, end, value) && p == end)
        return negative ? -value : value;
    return ReadRealGeneral(token);
}
