#pragma once
// One pass over an object of a see message in the form the server sends
// ("((flag c t) 12.2 30) ", "((player Reds 7 goalie) 9 -20 0 0 45 10) "):
// the name recognised from its characters, the values read where they
// stand, and the position where the next object starts, without a token
// list. Anything else is left to the token-based object reader, so this
// only has to agree with it on the forms it accepts. Internal to
// client_perception.

#include <string_view>

namespace see_scan {

inline constexpr int kMaxValues = 6;  // the most values any object kind reads

struct ScannedObject {
    char letter = 0;             // name letter, the chunk's third character
    int flagIndex = -1;          // flag: index in the flag index table
    int nameTokens = 0;          // player: tokens of the name, the object word included
    std::string_view words[3];   // name tokens 1 to 3 (goal or line letter; team, number, goalie mark)
    int valueTokens = 0;         // every value token, also beyond kMaxValues
    double values[kMaxValues];   // the first kMaxValues of them, read as real fields
};

// Scans the object whose "((" is at p, inside a message that ends at end.
// The object is accepted when its chunk (up to the next "((" or the end)
// holds nothing but the name, the values and delimiters, and the name is
// one the scan knows: ball, Ball, Flag, a flag of the index table, goal or
// line with a one-character word, player or Player with words separated by
// single blanks. Then out describes it, and the result is the start of the
// next chunk (its "((") or end. Otherwise the result is nullptr and out is
// unspecified.
const char* ScanObject(const char* p, const char* end, ScannedObject& out);

}  // namespace see_scan
