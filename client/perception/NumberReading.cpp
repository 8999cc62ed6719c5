#include "NumberReading.h"

#include <charconv>
#include <climits>
#include <cstdint>
#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <string>
#include <system_error>

namespace {

bool IsCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Skips leading white space and one sign; returns the position of the first
// character after them and sets negative for a '-'.
std::size_t SkipSpaceAndSign(std::string_view token, bool& negative)
{
    std::size_t i = 0;
    while (i < token.size() && IsCSpace(token[i]))
        ++i;
    negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
        negative = token[i] == '-';
        ++i;
    }
    return i;
}

// The rare out-of-range case (say "1e999"): strtod in the C locale says
// whether it overflows to HUGE_VAL or underflows toward 0.
double ReadOutOfRange(std::string_view digits)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    const std::string copy(digits);
    return cLocale ? strtod_l(copy.c_str(), nullptr, cLocale) : 0.0;
}

// Exact powers of ten up to 1e22 (all representable in a double).
constexpr double kPowersOfTen[] = {
    1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22,
};

// The server's numbers are short plain decimals ("-0.298", "63.4"). For
// those, with at most 15 digits and no exponent, the digits form an exact
// integer m and the value is m / 10^k with both operands exact, so one
// division gives the correctly rounded result, the same that the general
// conversion gives. Returns false for anything else.
bool ReadPlainDecimal(const char* p, const char* end, double& value)
{
    // Digits and the point are told apart by arithmetic rather than by
    // branches, so the loop's only unpredictable jump is its end.
    std::uint64_t mantissa = 0;
    unsigned digits = 0;
    unsigned fractionDigits = 0;
    unsigned point = 0;
    for (; p != end; ++p) {
        const unsigned digit = static_cast<unsigned char>(*p) - static_cast<unsigned>('0');
        const unsigned isDigit = digit < 10 ? 1u : 0u;
        const unsigned isPoint = (*p == '.' ? 1u : 0u) & (point ^ 1u);
        if ((isDigit | isPoint) == 0)
            break;
        mantissa = isDigit ? mantissa * 10 + digit : mantissa;
        digits += isDigit;
        fractionDigits += isDigit & point;
        point |= isPoint;
    }
    if (digits == 0 || digits > 15)
        return false;  // "", ".", or too many digits to be exact: the general reader decides
    if (p != end && (*p == 'e' || *p == 'E'))
        return false;  // a possible exponent
    // Whole numbers (half of what the server sends) need no division.
    value = static_cast<double>(mantissa);
    if (fractionDigits != 0)
        value /= kPowersOfTen[fractionDigits];
    return true;
}

}  // namespace

double ReadRealGeneral(std::string_view token)
{
    bool negative = false;
    const std::size_t i = SkipSpaceAndSign(token, negative);
    // from_chars reads no sign of its own once ours is taken, so "+-1" and
    // "--1" read as 0 just as strtod reads them.
    if (i >= token.size() || token[i] == '+' || token[i] == '-')
        return 0.0;
    const char* first = token.data() + i;
    const char* last = token.data() + token.size();
    double value = 0.0;
    if (ReadPlainDecimal(first, last, value))
        return negative ? -value : value;
    const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec == std::errc::invalid_argument)
        return 0.0;
    if (ec == std::errc::result_out_of_range)
        value = ReadOutOfRange(std::string_view(first, static_cast<std::size_t>(end - first)));
    return negative ? -value : value;
}

int ReadInt(std::string_view token)
{
    bool negative = false;
    std::size_t i = SkipSpaceAndSign(token, negative);
    // Accumulate toward the sign's side so that INT_MIN is reachable and
    // anything beyond the range saturates instead of overflowing.
    int value = 0;
    for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i) {
        const int digit = token[i] - '0';
        if (negative) {
            if (value < (INT_MIN + digit) / 10)
                return INT_MIN;
            value = value * 10 - digit;
        } else {
            if (value > (INT_MAX - digit) / 10)
                return INT_MAX;
            value = value * 10 + digit;
        }
    }
    return value;
}
