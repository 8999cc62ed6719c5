#pragma once
// One object of a see message as read from its chunk. Both readers of an
// object fill this record: the one-pass scan of the server's form
// (SeeObjectScan.h) and the token-based object readers of CMessageParser,
// which take every other chunk; the parser's one store then writes it into
// the world model by the rules of its kind. Internal to client_perception.

#include <string_view>

namespace see_scan {

inline constexpr int kMaxValues = 6; // the most values any object kind reads

enum class ObjectKind : char { Ball, Flag, Goal, Line, Player };

// The counts are those of the chunk's tokens: the name's (the object word
// and the words after it) and the values after the name.
struct ScannedObject {
    ObjectKind kind = ObjectKind::Ball;
    int flagIndex = -1;        // flag: index in the flag index table
    int nameTokens = 0;        // player: tokens of the name, the object word included
    std::string_view words[3]; // name tokens 1 to 3 (goal or line letter; team, number, goalie mark)
    int valueTokens = 0;       // every value token, also beyond kMaxValues
    double values[kMaxValues]; // the first kMaxValues of them, read as real fields
};

} // namespace see_scan
