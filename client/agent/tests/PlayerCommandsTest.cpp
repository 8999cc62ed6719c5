// Texts of the player's commands.
#include "PlayerCommands.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <string>

namespace {

namespace pc = PlayerCommands;

// Fixes the exact text of each command, spaces included. Reconnect keeps only the leading digits
// of the number, so "11x" gives 11 and an empty one gives 0. Six decimals round 12.3456789 to
// 12.345679 and 0.0000004 to zero, and negative zero keeps its sign.
TEST(PlayerCommands, EveryTemplate)
{
    struct Case {
        std::string text;
        const char* expected;
    };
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
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, c.expected);
}

// Numbers read from a see message can be anything: "nan", "inf", "1e308".
// No command may carry them; each goes into the server's range for that
// argument, in the usual six-decimal form.
TEST(PlayerCommands, EveryNumberIsFiniteAndWithinTheServersRange)
{
    // NaN compares false with every limit, so clamping by comparisons alone can let it through;
    // the table demands 0 for it.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // One input value and the text expected for each kind of argument. The columns show the
    // limits: power 100, moment 180, catch 90, x 57.5 and y 39, each in both directions.
    struct Case {
        double value;
        const char* asPower;
        const char* asMoment;
        const char* asCatch;
        const char* asX;
        const char* asY;
    };
    // The finite rows separate the limits: 45.25 is cut only as y, to 39, while -100 passes as
    // power and moment but is cut as a catch angle. -2147483649 is one below the smallest 32-bit
    // integer, so a detour through int would show.
    const Case cases[] = {
        {nan, "0.000000", "0.000000", "0.000000", "0.000000", "0.000000"},
        {-nan, "0.000000", "0.000000", "0.000000", "0.000000", "0.000000"},
        {inf, "100.000000", "180.000000", "90.000000", "57.500000", "39.000000"},
        {-inf, "-100.000000", "-180.000000", "-90.000000", "-57.500000", "-39.000000"},
        {1e308, "100.000000", "180.000000", "90.000000", "57.500000", "39.000000"},
        {-2147483649.0, "-100.000000", "-180.000000", "-90.000000", "-57.500000", "-39.000000"},
        {45.25, "45.250000", "45.250000", "45.250000", "45.250000", "39.000000"},
        {-100.0, "-100.000000", "-100.000000", "-90.000000", "-57.500000", "-39.000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const std::string power = c.asPower;
        const std::string moment = c.asMoment;
        EXPECT_EQ(pc::Dash(c.value), "(dash " + power + ")");
        EXPECT_EQ(pc::Turn(c.value), "(turn " + moment + ")");
        EXPECT_EQ(pc::TurnNeck(c.value), "(turn_neck " + moment + ")");
        EXPECT_EQ(pc::Kick(c.value, c.value), "(kick " + power + " " + moment + ")");
        // A fixed power of 50 shows that the direction is limited on its own, whatever the power
        // is.
        EXPECT_EQ(pc::Kick(50, c.value), "(kick 50.000000 " + moment + ")");
        EXPECT_EQ(pc::Catch(c.value), std::string("(catch ") + c.asCatch + ")");
        EXPECT_EQ(pc::Move(c.value, c.value), std::string("(move ") + c.asX + " " + c.asY + ")");
        // The longest kick is "(kick -100.000000 -180.000000)", which is exactly 30 characters.
        EXPECT_LE(pc::Kick(c.value, c.value).size(), 30u);
    }
}

TEST(PlayerCommands, NumbersIgnoreTheProcessLocale)
{
    // The same locale has different names on different systems. setlocale returns null for one
    // that is not installed and changes nothing, so the loop takes the first that works.
    const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE"};
    const char* chosen = nullptr;
    for (const char* name : names)
        if (std::setlocale(LC_ALL, name)) {
            chosen = name;
            break;
        }
    // Without a decimal comma in force the check below would pass whatever the formatting code
    // does, so the test is skipped instead.
    if (!chosen)
        GTEST_SKIP() << "no locale with a decimal comma installed";
    // The command is built while the comma locale is active, where a plain printf would write
    // 2,500000. The "C" locale is restored before the check so that later tests are unaffected.
    const std::string dash = pc::Dash(2.5);
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(dash, "(dash 2.500000)");
}

// A word is written into a command as it stands, so spaces, tabs, parentheses and NUL bytes must
// be refused: "Reds (goalie" would otherwise add structure to the message.
TEST(PlayerCommands, CommandWords)
{
    EXPECT_TRUE(pc::IsCommandWord("Reds"));
    EXPECT_TRUE(pc::IsCommandWord("a-b_c.9"));
    EXPECT_FALSE(pc::IsCommandWord(""));
    EXPECT_FALSE(pc::IsCommandWord("Reds (goalie"));
    EXPECT_FALSE(pc::IsCommandWord("x)"));
    EXPECT_FALSE(pc::IsCommandWord("tab\tname"));
    // The length 5 keeps the NUL and the x in the string; without it the string would end at
    // "nul", which holds only letters.
    EXPECT_FALSE(pc::IsCommandWord(std::string("nul\0x", 5)));
}

} // namespace
