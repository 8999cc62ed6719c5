#pragma once
// The names of a match's game log (.rcg) and text log (.rcl), as the real
// server gives them: DATE-incomplete while the match runs, then
// DATE-LEFT_SCORE-vs-RIGHT_SCORE (20261219031557-Reds_3-vs-Blues_5.rcg);
// a fixed name instead when one is set (game_log_fixed_name=match writes
// match.rcg). A match stopped before its end keeps "-stopped" in the name.

#include <string>
#include <string_view>

#include "Match.h"

namespace sim {

struct LogNaming {
    std::string dir;       // empty: the current folder
    std::string fixedName; // empty: dated names
    bool fixed = false;    // a fixed name even when fixedName is empty
    std::string ext;       // ".rcg" or ".rcl"

    static LogNaming GameLog(const ServerParams& sp);
    static LogNaming TextLog(const ServerParams& sp);

    bool Fixed() const { return fixed || !fixedName.empty(); }
    // `stamp` is the start time, YYYYMMDDhhmmss; `tag` (the process id)
    // keeps apart servers started in the same second in one folder.
    std::string Running(const std::string& stamp, const std::string& tag = {}) const;
    std::string Final(const std::string& stamp, const Match& match, bool stopped) const;
    // `path`, or when a file of that name exists already the first free
    // PATH-2.ext, PATH-3.ext, ..., so that no earlier log is overwritten.
    static std::string Unused(const std::string& path);

private:
    std::string Folder() const;
    std::string FixedFile() const;
};

} // namespace sim
