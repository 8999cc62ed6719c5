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
double ReadReal(std::string_view token);

// Integer field: leading white space and a sign, then digits; any fraction
// is dropped ("3999.7" reads 3999). Values beyond int saturate at its limits.
int ReadInt(std::string_view token);
