#include <gtest/gtest.h>

#include "LaunchParameters.h"

namespace {

struct ParameterCase {
    const char* name;
    const char* team;
    const char* key;
    const char* address;
    const char* port;
    const char* text;
    std::vector<std::string> words;
};

const ParameterCase kParameterCases[] = {
    {"plain",
     "TeamName",
     "goalie",
     "localhost",
     "6000",
     "TeamName goalie localhost 6000",
     {"TeamName", "goalie", "localhost", "6000"}},
    // An empty field keeps its place as an empty word.
    {"empty team", "", "goalie", "localhost", "6000", " goalie localhost 6000", {"", "goalie", "localhost", "6000"}},
    {"all empty but key", "", "defenderright", "", "", " defenderright  ", {"", "defenderright", "", ""}},
    // Blanks typed into a field are passed on, giving more words.
    {"team with blank",
     "Red Lions",
     "offenderleft",
     "10.0.0.2",
     "6000",
     "Red Lions offenderleft 10.0.0.2 6000",
     {"Red", "Lions", "offenderleft", "10.0.0.2", "6000"}},
    {"port with trailing blank", "T", "goalie", "h", "6000 ", "T goalie h 6000 ", {"T", "goalie", "h", "6000", ""}},
    // Nothing is quoted or interpreted: shell characters stay plain text.
    {"shell characters",
     "a;rm -rf",
     "goalie",
     "$(x)",
     "`1`",
     "a;rm -rf goalie $(x) `1`",
     {"a;rm", "-rf", "goalie", "$(x)", "`1`"}},
};

} // namespace

TEST(SquadstartParameters, BuildsTextAndSplitsItIntoArguments)
{
    for (const ParameterCase& c : kParameterCases) {
        SCOPED_TRACE(c.name);
        const std::string text = BuildParameterString(c.team, c.key, c.address, c.port);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(SplitParameterString(text), c.words);
    }
}
