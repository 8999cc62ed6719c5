// Self-localisation: body direction from the line, position from one flag,
// ball from the player's own position, for both sides of the field.
#include "CMessageParser.h"
#include "CWorldModel.h"
#include "Fixtures.h"
#include "SelfEstimate.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kThreeDecimals = 0.0005;

struct World {
    World(char side, char lineSide, double lineDirection, double neck)
    {
        w.game.side = side;
        w.line.side = lineSide;
        w.line.direction = lineDirection;
        w.body.headAngle = neck;
    }
    World& Flag(const char* name, double distance, double direction)
    {
        SeenFlag& f = w.flags[static_cast<std::size_t>(CMessageParser::FlagIndex(name))];
        f.seen = true;
        f.distance = distance;
        f.direction = direction;
        return *this;
    }
    World& Ball(double distance, double direction)
    {
        w.ball.seen = true;
        w.ball.distance = distance;
        w.ball.direction = direction;
        return *this;
    }
    CWorldModel w;
};

TEST(PerceptionLocalise, LeftTeamGoalLineFlagAndBall)
{
    World world('l', 'r', -60, 0);
    world.Flag("flag r 0", 20, 10).Ball(10, 0);
    const SelfEstimate e = Localise(world.w);
    EXPECT_DOUBLE_EQ(e.bodyDirection, -30);
    EXPECT_DOUBLE_EQ(e.headAngle, 0);
    EXPECT_NEAR(e.selfX, 38.706, kThreeDecimals);
    EXPECT_NEAR(e.selfY, 6.840, kThreeDecimals);
    EXPECT_NEAR(e.ballX, 47.366, kThreeDecimals);
    EXPECT_NEAR(e.ballY, 1.840, kThreeDecimals);
}

TEST(PerceptionLocalise, RightTeamSeesTheSameValuesTurnedByHalfACircle)
{
    World world('r', 'r', -60, 0);
    world.Flag("flag r 0", 20, 10).Ball(10, 0);
    const SelfEstimate e = Localise(world.w);
    EXPECT_DOUBLE_EQ(e.bodyDirection, 150);
    EXPECT_NEAR(e.selfX, -38.706, kThreeDecimals);
    EXPECT_NEAR(e.selfY, -6.840, kThreeDecimals);
    EXPECT_NEAR(e.ballX, -47.366, kThreeDecimals);
    EXPECT_NEAR(e.ballY, -1.840, kThreeDecimals);
}

TEST(PerceptionLocalise, TouchLineFlag)
{
    World world('l', 't', 45, 10);
    world.Flag("flag t 0", 15, -20);
    const SelfEstimate e = Localise(world.w);
    EXPECT_DOUBLE_EQ(e.bodyDirection, -55);
    EXPECT_DOUBLE_EQ(e.headAngle, 10);
    EXPECT_NEAR(e.selfX, -6.339, kThreeDecimals);
    EXPECT_NEAR(e.selfY, -25.405, kThreeDecimals);
    EXPECT_EQ(e.ballX, 99.0);
    EXPECT_EQ(e.ballY, 99.0);
}

TEST(PerceptionLocalise, BodyDirectionFromEachLineAndSign)
{
    struct Case {
        char side;
        char line;
        double L;
        double N;
        double H;
    };
    const Case cases[] = {
        {'l', 'r', -60, 0, -30},  {'l', 'r', 60, 0, 30},  {'l', 'b', -30, 5, 25},  {'l', 'b', 30, 5, 145},
        {'l', 't', -30, 5, -155}, {'l', 't', 30, 5, -35}, {'l', 'l', -30, 5, 115}, {'l', 'l', 30, 5, -125},
        {'l', 'r', 0, 0, 90},     // direction 0 takes the "at or above 0" column
        {'l', 'b', 80, -90, 190}, // not brought into a range
        {'r', 'r', 60, 0, -150},  // right side: +180 below 0, -180 otherwise
        {'r', 'r', -60, 0, 150},  {'r', 'b', 30, 5, -35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.side << " line " << c.line << " L " << c.L << " N " << c.N);
        World world(c.side, c.line, c.L, c.N);
        EXPECT_DOUBLE_EQ(Localise(world.w).bodyDirection, c.H);
    }
}

TEST(PerceptionLocalise, FirstFlagOfThePriorityListDecides)
{
    World world('l', 'r', -60, 0);
    world.Flag("flag t 0", 15, -20).Flag("flag l 0", 20, 10);
    const SelfEstimate both = Localise(world.w);
    World only('l', 'r', -60, 0);
    only.Flag("flag l 0", 20, 10);
    const SelfEstimate lZero = Localise(only.w);
    EXPECT_DOUBLE_EQ(both.selfX, lZero.selfX);
    EXPECT_DOUBLE_EQ(both.selfY, lZero.selfY);
    EXPECT_NEAR(lZero.selfX, -57.5 - 18.794, 0.001);
}

TEST(PerceptionLocalise, EveryListedFlagGivesThePositionItWasSeenFrom)
{
    // A player at (10, -5) in the attack frame, body 20, neck 10, seeing
    // each flag alone at its true distance and direction.
    struct Row {
        const char* name;
        double x;
        double y;
    };
    const Row rows[] = {
        {"flag r 0", 57.5, 0},      {"flag l 0", -57.5, 0},    {"flag t 0", 0, -39},        {"flag b 0", 0, 39},
        {"flag b l 20", -20, 39},   {"flag b l 40", -40, 39},  {"flag b r 20", 20, 39},     {"flag b r 40", 40, 39},
        {"flag t l 20", -20, -39},  {"flag t l 40", -40, -39}, {"flag t r 20", 20, -39},    {"flag t r 40", 40, -39},
        {"flag r t 20", 57.5, -20}, {"flag r b 20", 57.5, 20}, {"flag l t 20", -57.5, -20}, {"flag l b 20", -57.5, 20},
    };
    const double x = 10, y = -5, body = 20, neck = 10;
    for (const char side : {'l', 'r'}) {
        for (const Row& r : rows) {
            SCOPED_TRACE(testing::Message() << side << " " << r.name);
            const double fx = side == 'l' ? r.x : -r.x;
            const double fy = side == 'l' ? r.y : -r.y;
            const double dx = fx - x, dy = fy - y;
            const double distance = std::hypot(dx, dy);
            const double direction = std::atan2(dy, dx) * RAD2DEG - body - neck;
            // No line: the body direction is the one the player held.
            World world(side, 0, 0, neck);
            world.Flag(r.name, distance, direction);
            const SelfEstimate e = Localise(world.w, SelfEstimate{body, neck, 0, 0, 0, 0});
            EXPECT_NEAR(e.selfX, x, 0.01);
            EXPECT_NEAR(e.selfY, y, 0.01);
        }
    }
}

TEST(PerceptionLocalise, KeepsThePreviousEstimateWhenTheMessageGivesNone)
{
    const SelfEstimate previous{12.0, 0.0, -20.0, 7.0, 1.0, 2.0};
    for (const char* flag : {"flag t r 10", "flag c", "Flag", "flag p l c", "flag g r t"}) {
        SCOPED_TRACE(flag);
        World world('r', 0, 30, 0); // no line seen yet
        world.Flag(flag, 10, 0);
        const SelfEstimate e = Localise(world.w, previous);
        EXPECT_DOUBLE_EQ(e.bodyDirection, 12.0); // not turned again for the right side
        EXPECT_DOUBLE_EQ(e.selfX, -20.0);
        EXPECT_DOUBLE_EQ(e.selfY, 7.0);
        EXPECT_EQ(e.ballX, 99.0); // no ball: 99 whatever it was before
        EXPECT_EQ(e.ballY, 99.0);
    }

    // A line letter no line has counts as no line; the ball is placed from
    // the kept position.
    World world('l', 'x', 30, 0);
    world.Ball(10, -12);
    const SelfEstimate e = Localise(world.w, previous);
    EXPECT_DOUBLE_EQ(e.bodyDirection, 12.0);
    EXPECT_NEAR(e.ballX, -10.0, kThreeDecimals);
    EXPECT_NEAR(e.ballY, 7.0, kThreeDecimals);

    // A fresh player starts from 0, 0 facing 0.
    const SelfEstimate fresh = Localise(CWorldModel{});
    EXPECT_EQ(fresh.bodyDirection, 0.0);
    EXPECT_EQ(fresh.selfX, 0.0);
    EXPECT_EQ(fresh.selfY, 0.0);
    EXPECT_EQ(fresh.ballX, 99.0);
}

TEST(PerceptionLocalise, RealSeeAndSenseBodyOnBothSides)
{
    // The fixture was taken by a left player at (-10, 5), body 30, neck -20,
    // with the ball near the centre spot. Quantised distances and truncated
    // directions leave some tenths of a metre of error.
    for (const char side : {'l', 'r'}) {
        SCOPED_TRACE(side);
        CWorldModel world;
        CMessageParser parser(&world);
        world.game.side = side;
        ASSERT_EQ(parser.Parse(kSenseBody), 'n');
        ASSERT_EQ(parser.Parse(kSeeLeftPlayer), 'e');
        const SelfEstimate e = Localise(world);
        const double mirror = side == 'l' ? 1.0 : -1.0;
        EXPECT_DOUBLE_EQ(e.bodyDirection, side == 'l' ? 30.0 : -150.0);
        EXPECT_DOUBLE_EQ(e.headAngle, -20.0);
        EXPECT_NEAR(e.selfX, mirror * -10.0, 0.5);
        EXPECT_NEAR(e.selfY, mirror * 5.0, 0.5);
        EXPECT_NEAR(e.selfX, mirror * -9.736, 0.001);
        EXPECT_NEAR(e.selfY, mirror * 4.701, 0.001);
        EXPECT_NEAR(e.ballX, 0.0, 0.5);
        EXPECT_NEAR(e.ballY, 0.0, 0.5);
    }
}

} // namespace
