#pragma once
// Reads a text game log (ULG4, ULG5, ULG6): the header, parameter lines
// (passed over), playmode and team lines, and one show line per frame.
// A line that cannot be read (cut off, garbage, a show with bad values) is
// skipped and noted; the rest of the log is kept.

#include <string>
#include <string_view>

#include "GameLog.h"

namespace fv {

class GameLogReader {
public:
    // Reads a whole file. False (reason in `error`) when the file cannot be
    // read or is not a text game log; bad lines inside are only noted.
    static bool ReadFile(const std::string& path, GameLog& log, std::string& error);
    // The same over text already in memory.
    static bool ReadText(std::string_view text, GameLog& log, std::string& error);
};

} // namespace fv
