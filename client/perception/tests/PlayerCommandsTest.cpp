// Texts of the player's commands.
#include "PlayerCommands.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

namespace pc = PlayerCommands;

// The rows fix the exact text sent for each command. Numbers come out with six decimals, rounded
// rather than cut: 12.3456789 becomes 12.345679 and 0.0000004 becomes 0.000000, while -0.0 keeps
// its minus sign. A uniform number is reduced to its leading digits, so "11x" gives 11 and an
// empty text gives 0.
TEST(PerceptionPlayerCommands, EveryTemplate)
{
    struct Case { std::string text; const char* expected; };
    const Case cases[] = {
        {pc::Init("teamName", false), "(init teamName (version 5.00) )"},
        {pc::Init("teamName", true), "(init teamName (version 5.00) (goalie))"},
        {pc::Reconnect("Reds", "3"), "(reconnect Reds 3)"},
        {pc::Reconnect("Reds", "11x"), "(reconnect Reds 11)"},
        {pc::Reconnect("Reds", ""), "(reconnect Reds 0)"},
        {pc::Bye(), "(bye)"},
        {pc::Dash(100), "(dash 100.000000)"},
        {pc::Dash(-30), "(dash -30.000000)"},
        {pc::Turn(12.3456789), "(turn 12.345679)"},
        {pc::TurnNeck(-90), "(turn_neck -90.000000)"},
        {pc::Kick(100, -45.5), "(kick 100.000000 -45.500000)"},
        {pc::Move(-30, -10), "(move -30.000000 -10.000000)"},
        {pc::SenseBody(), "(sense_body)"},
        {pc::Catch(0.0000004), "(catch 0.000000)"},
        {pc::Catch(-0.0), "(catch -0.000000)"},
        {pc::Say("hello"), "(say hello)"},
        {pc::ChangeView("wide", "high"), "(change_view wide high)"},
        {pc::Score(), "(score)"},
        {pc::Dash(1e20), "(dash 100000000000000000000.000000)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, c.expected);
}

TEST(PerceptionPlayerCommands, NumbersIgnoreTheProcessLocale)
{
    // Systems spell the same locale differently, so several names with a decimal comma are tried.
    // For a name that is not installed, setlocale returns null and changes nothing.
    const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE"};
    const char* chosen = nullptr;
    for (const char* name : names)
        if (std::setlocale(LC_ALL, name)) {
            chosen = name;
            break;
        }
    if (!chosen)
        GTEST_SKIP() << "no locale with a decimal comma installed";
    // The command must be built while the comma locale is active. The locale belongs to the whole
    // process, so it is set back before the check and later tests do not inherit it.
    const std::string dash = pc::Dash(2.5);
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(dash, "(dash 2.500000)");
}

TEST(PerceptionPlayerCommands, CommandWords)
{
    EXPECT_TRUE(pc::IsCommandWord("Reds"));
    EXPECT_TRUE(pc::IsCommandWord("a-b_c.9"));
    EXPECT_FALSE(pc::IsCommandWord(""));
    EXPECT_FALSE(pc::IsCommandWord("Reds (goalie"));
    EXPECT_FALSE(pc::IsCommandWord("x)"));
    EXPECT_FALSE(pc::IsCommandWord("tab\tname"));
    // The explicit length 5 keeps the NUL and the x in the string; without it the word tested
    // would be just "nul".
    EXPECT_FALSE(pc::IsCommandWord(std::string("nul\0x", 5)));
}

}  // namespace
