#pragma once
// The command line the launcher gives each client: team name, role key,
// server address and port, joined by single blanks exactly as typed.

#include <string>
#include <string_view>
#include <vector>

// "team role address port", nothing quoted, escaped or trimmed.
std::string BuildParameterString(std::string_view team, std::string_view roleKey, std::string_view address,
                                 std::string_view port);

// Splits a parameter string at every blank into program arguments. Two
// blanks in a row give an empty argument, so an empty field still occupies
// its place, as it does in the client's own reading of a command line.
std::vector<std::string> SplitParameterString(std::string_view parameters);
