/*
 * Joins the four launch fields into one string and cuts such a string back into arguments.
 */
#include "LaunchParameters.h"

std::string BuildParameterString(std::string_view team, std::string_view roleKey, std::string_view address,
                                 std::string_view port)
{
    std::string text;
    // The 3 counts the joining blanks.
    text.reserve(team.size() + roleKey.size() + address.size() + port.size() + 3);
    text.append(team).append(" ").append(roleKey).append(" ");
    text.append(address).append(" ").append(port);
    return text;
}

std::vector<std::string> SplitParameterString(std::string_view parameters)
{
    // Every blank ends a word, so n blanks give n + 1 words: "a  b" gives "a", "" and "b", and an
    // empty string gives one empty word.
    std::vector<std::string> words;
    std::size_t start = 0;
    for (;;) {
        const std::size_t blank = parameters.find(' ', start);
        if (blank == std::string_view::npos) {
            words.emplace_back(parameters.substr(start));
            return words;
        }
        words.emplace_back(parameters.substr(start, blank - start));
        start = blank + 1;
    }
}
