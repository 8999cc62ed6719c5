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
double ReadRealGeneral(std::string_view token);

// Integer field: leading white space and a sign, then digits; any fraction
// is dropped ("3999.7" reads 3999). Values beyond int saturate at its limits.
int ReadInt(std::string_view token);

namespace number_reading_detail {
inline constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                          1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
}  // namespace number_reading_detail

// What the server sends, a whole token of an optional '-', digits and at
// most one point, is read here, inline: with at most 15 digits they form an
// exact integer m and the value is m / 10^k with both operands exact, so
// one division gives the correctly rounded result that the general
// conversion gives. Digits and the point are told apart by arithmetic, so
// the loop's only unpredictable jump is its end. Anything else goes to the
// general reader.
inline double ReadReal(std::string_view token)
{
    const char* p = token.data();
    const char* const end = p + token.size();
    const bool negative = p != end && *p == '-';
    p += negative ? 1 : 0;
    unsigned long long mantissa = 0;
    unsigned digits = 0;
    unsigned fractionDigits = 0;
    unsigned point = 0;
    for (; p != end; ++p) {
        const unsigned digit = static_cast<unsigned char>(*p) - static_cast<unsigned>('0');
        const unsigned isDigit = digit < 10 ? 1u : 0u;
        const unsigned isPoint = (*p == '.' ? 1u : 0u) & (point ^ 1u);
        if ((isDigit | isPoint) == 0)
            return ReadRealGeneral(token);
        mantissa = isDigit ? mantissa * 10 + digit : mantissa;
        digits += isDigit;
        fractionDigits += isDigit & point;
        point |= isPoint;
    }
    if (digits == 0 || digits > 15)
        return ReadRealGeneral(token);
    double value = static_cast<double>(mantissa);
    if (fractionDigits != 0)  // whole numbers, half of what the server sends, need no division
        value /= number_reading_detail::kPowersOfTen[fractionDigits];
    return negative ? -value : value;
}
