/*
 * Pins down the broadcast text from the smallest piece upwards: single digits, coordinates, the
 * whole body, then the rule for when to send it. The last test runs the same path through an
 * agent, feeding it server messages and reading the commands it collected. Expected strings are
 * exact, so a change to the digit alphabet, the field order or the scaling shows up here.
 */
#include "Broadcast.h"
#include "TestHost.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Encoded(float value)
{
    std::string out;
    EncodeCoordinate(value, out);
    return out;
}

} // namespace

TEST(CoachBroadcastEncoding, DigitsAndCoordinates)
{
    // Values run through 0-9, a-z and A-Z, then punctuation from 62 on; 72 and the far larger 500
    // both give '_'.
    struct DigitCase {
        int value;
        char digit;
    } digits[] = {{0, '0'},  {9, '9'},  {10, 'a'}, {35, 'z'}, {36, 'A'}, {61, 'Z'},
                  {62, '('}, {63, ')'}, {64, '.'}, {71, '>'}, {72, '_'}, {500, '_'}};
    for (const DigitCase& c : digits)
        EXPECT_EQ(EncodeDigit(c.value), c.digit) << c.value;

    // A coordinate becomes tenths plus 2048, written as two base-64 digits with the low one first.
    // For 52.5 that is 525 + 2048 = 2573 = 40 * 64 + 13, so 'd' (13) then 'E' (40). Results are
    // held to 0 through 4095, hence "00" and "))" for the extremes.
    struct CoordinateCase {
        float value;
        const char* text;
    } coordinates[] = {{0.0f, "0w"},   {-52.5f, "Pn"},  {52.5f, "dE"}, {12.34f, "Xx"}, {0.7f, "7w"},
                       {204.7f, "))"}, {-204.8f, "00"}, {1e9f, "))"},  {-1e9f, "00"}};
    for (const CoordinateCase& c : coordinates)
        EXPECT_EQ(Encoded(c.value), c.text) << c.value;
}

TEST(CoachBroadcastEncoding, BodyHoldsAllPositionsMirroredForTheRightSide)
{
    GameState game;
    game.time = 100;
    game.teams[0].objects[1].x = 52.5f;
    game.teams[0].objects[1].y = 0.0f;
    game.ball = {-52.5f, 12.34f, 0, 0};
    std::string body = BroadcastBody(game);
    // Two characters of header, four for each of 22 players and four for the ball: 2 + 88 + 4.
    ASSERT_EQ(body.size(), 94u);
    EXPECT_EQ(body.substr(0, 2), "aA");                        // 100 modulo 64 = 36
    EXPECT_EQ(body.substr(2, 4), "dE0w");                      // our player 1
    EXPECT_EQ(body.substr(6, 4), Encoded(200) + Encoded(200)); // their player 1, never seen
    EXPECT_EQ(body.substr(90), "PnXx");

    // From the right side both x and y change sign, so the ball at (-52.5, 12.34) is sent as
    // (52.5, -12.34). Player 1 of teams[0] still stands at (52.5, 0) from above.
    game.side = 1;
    game.time = 64;
    game.teams[1].objects[1].x = 52.5f;
    game.teams[1].objects[1].y = 0.0f;
    body = BroadcastBody(game);
    EXPECT_EQ(body.substr(0, 2), "a0");
    EXPECT_EQ(body.substr(2, 4), "Pn0w"); // ours are now teams[1], mirrored
    EXPECT_EQ(body.substr(6, 4), "Pn0w"); // theirs (teams[0]) mirrored as well
    EXPECT_EQ(body.substr(90), "dE" + Encoded(-12.34f));
    EXPECT_EQ(FreeformText("ab"), "(freeform \"ab\")");
}

TEST(CoachBroadcastRules, WhenToBroadcast)
{
    // As the reasons show, the inputs are: outside play on, set piece ready, ball moved, current
    // time, time of the mode change, time of the last broadcast. The rows come in near pairs that
    // fix the limits, such as 31 cycles against 30.
    struct Case {
        BroadcastInputs in;
        bool expected;
        const char* why;
    } cases[] = {
        {{true, false, false, 52, 50, 0}, true, "two cycles after a mode change"},
        {{true, false, false, 52, 50, 51}, false, "already broadcast since the change"},
        {{true, false, false, 52, 50, 50}, false, "broadcast at the change itself"},
        {{true, true, false, 131, 0, 100}, true, "set piece ready, 31 cycles since the last"},
        {{true, true, false, 130, 0, 100}, false, "set piece ready, only 30 cycles"},
        {{true, false, true, 200, 0, 199}, true, "the ball moved"},
        {{true, false, false, 3001, 0, 3000}, true, "time modulo 3000 is 1"},
        {{false, true, true, 3001, 2999, 0}, false, "never in play on"},
        {{true, false, false, 77, 0, 0}, false, "nothing to tell"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShouldBroadcast(c.in), c.expected) << c.why;
}

TEST(CoachBroadcastRules, AgentSaysOncePerCycleOutsidePlayOn)
{
    AgentFixture f;
    f.Feed("(init l ok)");
    f.Feed("(hear 50 referee kick_in_l)");
    f.Feed("(see_global 50 ((b) 0 0 0 0))"); // the ball is where it was: nothing
    f.Feed("(see_global 51 ((b) 0 0 0 0))");
    EXPECT_TRUE(f.agent.sent.empty());
    // Two cycles after the mode change at 50, the first moment that rule allows.
    f.Feed("(see_global 52 ((b) 0 0 0 0))");
    ASSERT_EQ(f.agent.sent.size(), 1u);
    const std::string& say = f.agent.sent[0];
    EXPECT_EQ(say.rfind("(say (freeform \"a", 0), 0u);
    // The length of the empty wrapper plus the 94 characters of the body.
    EXPECT_EQ(say.size(), std::string("(say (freeform \"\"))").size() + 94);
    EXPECT_EQ(say.substr(say.size() - 3), "\"))");
    EXPECT_EQ(f.agent.lastSayTime, 52);

    f.Feed("(hear 60 referee play_on)");
    f.Feed("(see_global 3001 ((b) 30 0 0 0))"); // moved, and 3001 % 3000 == 1, but in play on
    EXPECT_EQ(f.agent.sent.size(), 1u);
}
