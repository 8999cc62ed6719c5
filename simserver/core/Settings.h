#pragma once
// All settings of one server run, read from `server::NAME=VALUE` and
// `player::NAME=VALUE` arguments.

#include <string>
#include <string_view>
#include <vector>

#include "PlayerParams.h"
#include "ServerParams.h"

namespace sim {

struct Settings {
    ServerParams server;
    PlayerParams player;
};

// Reads a boolean written as true/false/on/off/1/0.
bool ParseBoolText(std::string_view text, bool& out);
// Reads a whole decimal number (no trailing characters).
bool ParseNumberText(std::string_view text, double& out);

class SettingsParser {
public:
    // Applies the options; arguments are joined with blanks first, so
    // "server::port = 6010" works too. Returns false with a message on the
    // first bad option.
    static bool Apply(const std::vector<std::string>& args, Settings& settings, std::string& error);
    // Applies one "server::name=value" or "player::name=value" option.
    static bool ApplyOne(std::string_view option, Settings& settings, std::string& error);
    // The settings with their defaults, one per line, for --help.
    static std::string HelpText();
};

} // namespace sim
