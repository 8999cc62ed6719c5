#pragma once
// Whether a text can stand as one word of a command sent to the server.

#include <string_view>

namespace protocol {

// True when text can stand as one word of a command (a team name, a view
// mode): non-empty, printable ASCII, and no blank or parenthesis that would
// end the word early or open another expression. Programs holding outside
// input (a team name from the command line or a settings file) use it to
// refuse a text that would change what the command says.
inline bool IsCommandWord(std::string_view text)
{
    if (text.empty())
        return false;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f || c == '(' || c == ')')
            return false;
    }
    return true;
}

} // namespace protocol
