#pragma once
// The range of every numeric setting. A value outside it stops the server
// with the reason; ports are taken as 16-bit numbers the way a socket takes
// them (70000 is 4464, -1 is 65535).

#include <string>
#include <string_view>

#include "Settings.h"

namespace sim {

struct SettingRange {
    enum class Kind { Closed, PositiveUpTo, Port };
    std::string_view name; // with its "server::" or "player::" prefix
    Kind kind;
    double lo;
    double hi;
};

// The range of a setting, or nullptr for one that is not a number.
const SettingRange* FindSettingRange(std::string_view qualifiedName);

// Wraps the ports and checks every numeric setting and the pairs that must
// come in order (a delta's min not above its max). False with the reason.
bool CheckSettingRanges(Settings& settings, std::string& error);

// The range as the help text shows it: "0..1", "> 0, up to 68", "port".
std::string RangeText(const SettingRange& range);

} // namespace sim
