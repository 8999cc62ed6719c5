#pragma once
// Server texts shown to a user (a status line, a terminal): every byte
// outside printable ASCII as '?', cut to a line's worth.

#include <string>

std::string PrintableServerText(const std::string& text);
