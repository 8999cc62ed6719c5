#pragma once
// One pass over an object of a see message in the form the server sends
// ("((flag c t) 12.2 30) ", "((player Reds 7 goalie) 9 -20 0 0 45 10) "):
// the name recognised from its characters, the values read where they
// stand, and the position where the next object starts, without a token
// list. Anything else is left to the token-based object reader, which fills
// the same record for the same store, so this only has to agree with it on
// the forms it accepts. Internal to client_perception.

#include "ScannedObject.h"

namespace see_scan {

// Scans the object whose "((" is at p, inside a message that ends at end.
// The object is accepted when its chunk (up to the next "((" or the end)
// holds nothing but the name, the values and delimiters, and the name is
// one the scan knows: ball, Ball, Flag, a flag of the index table, goal or
// line with a one-character word, player or Player with words separated by
// single blanks. Then out describes it, and the result is the start of the
// next chunk (its "((") or end. Otherwise the result is nullptr and out is
// unspecified.
const char* ScanObject(const char* p, const char* end, ScannedObject& out);

} // namespace see_scan
