#pragma once
// The usage text of `coach --help`: the settings keys with their defaults.

#include <string>

bool HelpRequested(int argc, const char* const* argv);
std::string CoachUsage();
