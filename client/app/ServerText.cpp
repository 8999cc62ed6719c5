/*
 * Turns a server text into at most 203 printable characters, dots marking a cut.
 */
#include "ServerText.h"

std::string PrintableServerText(const std::string& text)
{
    constexpr std::size_t kLimit = 200;
    std::string shown;
    for (char c : text.substr(0, kLimit))
        shown += (c >= 0x20 && c < 0x7f) ? c : '?';
    if (text.size() > kLimit)
        shown += "...";
    return shown;
}
