// Body messages into the world model.
#include "CMessageParser.h"
#include "CWorldModel.h"
#include "Fixtures.h"

#include <gtest/gtest.h>

namespace {

// The parser works on the address of world, so world is declared first: it is then constructed
// before the parser and destroyed after it. Each test gets a fresh pair.
class PerceptionSenseBody : public ::testing::Test {
protected:
    CWorldModel world;
    CMessageParser parser{&world};
};

// All cases go through one parser into the same world, so each message must overwrite what the one
// before it left there.
TEST_F(PerceptionSenseBody, StoresAllTwelveFields)
{
    struct Case {
        const char* text;
        int time;
        const char* quality;
        const char* width;
        int stamina;
        double effort;
        double speed;
        double head;
        int kick, dash, turn, say, turnNeck;
    };
    const Case cases[] = {
        {"(sense_body 95 (view_mode high normal) (stamina 3500 1) (speed 0.4) (head_angle -30)"
         " (kick 3) (dash 40) (turn 10) (say 0) (turn_neck 2))",
         95, "high", "normal", 3500, 1, 0.4, -30, 3, 40, 10, 0, 2},
        {kSenseBody, 123, "high", "normal", 7945, 1, 0.24, -20, 3, 57, 12, 0, 4},
        // Fraction of the stamina dropped; the words are not compared.
        {"(sense_body 7 (mode low wide) (s 3499.9 0.95811) (v 0) (h 90)"
         " (a 0) (b 1) (c 2) (d 3) (e 4))",
         7, "low", "wide", 3499, 0.95811, 0, 90, 0, 1, 2, 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The return value does not show that anything was stored, since a body message of the
        // wrong shape also gives 'n'. The field checks below are the real proof.
        ASSERT_EQ(parser.Parse(c.text), 'n');
        const BodySense& b = world.body;
        EXPECT_EQ(b.time, c.time);
        EXPECT_EQ(b.viewQuality, c.quality);
        EXPECT_EQ(b.viewWidth, c.width);
        EXPECT_EQ(b.stamina, c.stamina);
        EXPECT_DOUBLE_EQ(b.effort, c.effort);
        EXPECT_DOUBLE_EQ(b.speed, c.speed);
        EXPECT_DOUBLE_EQ(b.headAngle, c.head);
        EXPECT_EQ(b.kickCount, c.kick);
        EXPECT_EQ(b.dashCount, c.dash);
        EXPECT_EQ(b.turnCount, c.turn);
        EXPECT_EQ(b.sayCount, c.say);
        EXPECT_EQ(b.turnNeckCount, c.turnNeck);
    }
}

// A stored message has 22 tokens, names and values counted together. The world is filled from
// kSenseBody first, so that a wrongly accepted message would show as a change from known values.
TEST_F(PerceptionSenseBody, OtherShapesChangeNothing)
{
    ASSERT_EQ(parser.Parse(kSenseBody), 'n');
    const char* others[] = {
        // 23 tokens: a later version's extra value
        "(sense_body 124 (view_mode high normal) (stamina 7000 1) (speed 0.3 12) (head_angle 0)"
        " (kick 4) (dash 58) (turn 13) (say 1) (turn_neck 5))",
        // 21 tokens
        "(sense_body 124 (view_mode high normal) (stamina 7000 1) (speed 0.3) (head_angle 0)"
        " (kick 4) (dash 58) (turn 13) (say 1) (turn_neck))",
        "(sense_body)",
    };
    for (const char* text : others) {
        SCOPED_TRACE(text);
        ASSERT_EQ(parser.Parse(text), 'n');
        // The first two messages carry time 124, stamina 7000 and head angle 0. Finding 123, 7945
        // and -20 shows that nothing was taken over, not even the leading fields that are well
        // formed.
        EXPECT_EQ(world.body.time, 123);
        EXPECT_EQ(world.body.stamina, 7945);
        EXPECT_DOUBLE_EQ(world.body.headAngle, -20);
        EXPECT_EQ(world.body.turnNeckCount, 4);
    }
}

} // namespace
