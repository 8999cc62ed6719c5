#include "NumberReading.h"

#include <charconv>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <string>
#include <system_error>

namespace {

bool IsCSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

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

} // namespace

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
    // A plain decimal not followed by a possible exponent is the whole
    // numeric prefix.
    if (const char* p = first; ReadPlainDecimal(p, last, value) && (p == last || (*p != 'e' && *p != 'E')))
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
