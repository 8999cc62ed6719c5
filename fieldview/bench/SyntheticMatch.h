#pragma once
// A whole match's game log in the real server's version 6 form, made up:
// the real header and parameter lines, then 6000 cycles of 22 moving
// players and a ball, with goals (stopped time) and play-mode changes.

#include <string>

namespace fvbench {

// Writes the log to `path`; the real log head supplies the header lines and
// the show line's form. Returns the number of show lines written.
int WriteSyntheticMatch(const std::string& realLogHead, const std::string& path, int cycles = 6000);

} // namespace fvbench
