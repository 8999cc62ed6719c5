// The goalie's guard and its sequence after a catch or a retreat.

#include "CGoalie.h"
#include "CDefenderLeft.h"
#include "CDefenderRight.h"
#include "COffenderLeft.h"
#include "COffenderRight.h"
#include "RoleHarness.h"

#include <gtest/gtest.h>

namespace {

// The roles keep all their state in the members of CPlayer.
static_assert(sizeof(CGoalie) == sizeof(CPlayer) && sizeof(COffenderLeft) == sizeof(CPlayer) &&
              sizeof(COffenderRight) == sizeof(CPlayer) && sizeof(CDefenderLeft) == sizeof(CPlayer) &&
              sizeof(CDefenderRight) == sizeof(CPlayer));

// One see message and its expected outcome. A catchPhase of 1 starts the whole sequence after a
// catch, while 4 joins it at the walk home.
struct GuardCase {
    const char* name;
    double distance;
    double direction;
    double directionChange;
    const char* extra;
    Commands commands;
    int catchPhase;
};

TEST(PlayerGoalie, GuardDecidesByDistanceDirectionAndTeammates)
{
    // The limits are exclusive: the goalie catches below 2, runs out from 2 to below 24 and stays
    // at 24. Directions of 15 and -15 are already outside the cone and cause a turn, with a lead
    // of three times the direction change: 15 + 3 * 1 = 18.
    const GuardCase cases[] = {
        {"catch within 2", 1.5, 0, 0, "", {"(catch 0.000000)"}, 1},
        {"catch in the cone", 1.0, -14.9, 0, "", {"(catch -14.900000)"}, 1},
        {"dash at exactly 2", 2.0, 0, 0, "", {"(dash 100.000000)"}, 0},
        {"run out below 24", 23.9, 3, 0, "", {"(dash 100.000000)"}, 0},
        {"stay at 24", 24.0, 0, 0, "", {}, 0},
        {"turn at 15 with the lead", 10, 15, 1, "", {"(turn 18.000000)"}, 0},
        {"turn at -15", 10, -15, 0, "", {"(turn -15.000000)"}, 0},
        {"teammate nearer: retreat", 10, 0, 0, "((player teamName 2) 5 30)", {}, 4},
        {"opponent nearer: dash", 10, 0, 0, "((player Other 2) 5 30)", {"(dash 100.000000)"}, 0},
        {"teammate farther: dash", 10, 0, 0, "((player teamName 2) 12 30)", {"(dash 100.000000)"}, 0},
    };
    for (const GuardCase& c : cases) {
        SCOPED_TRACE(c.name);
        RoleHarness h(0);
        h.Referee("play_on");
        Scene s;
        s.x = -50;
        s.ballDistance = c.distance;
        s.ballDirection = c.direction;
        s.ballDirectionChange = c.directionChange;
        // Nearer means nearer to the goalie, not to the ball. The teammate at 12 m and 30 degrees
        // is about 6 m from the ball, closer than the goalie's 10, yet the goalie still dashes
        // because 12 exceeds 10.
        s.extra = c.extra;
        EXPECT_EQ(h.See(s), c.commands);
        EXPECT_EQ(h.player->catchPhase, c.catchPhase);
    }
}

TEST(PlayerGoalie, AfterACatchItMovesAsideClearsAndWalksHome)
{
    for (double y : {0.0, -3.0}) {
        SCOPED_TRACE(y);
        RoleHarness h(0);
        h.Referee("play_on");
        EXPECT_EQ(h.player->homeFlag, 40);
        Scene s;
        s.x = -45;
        s.y = y;
        s.ballDistance = 1;
        EXPECT_EQ(h.See(s), Commands{"(catch 0.000000)"});
        // The move goes to the other lateral half from where the goalie stands, and y 0 counts as
        // the positive half.
        EXPECT_EQ(h.See(s), Commands{y < 0 ? "(move -38.000000 14.000000)" : "(move -38.000000 -14.000000)"});
        // Turn until the opponent goal (the one named "r" for the left side) is seen.
        s.extra = "((goal l) 10 0)";
        EXPECT_EQ(h.See(s), Commands{"(turn -90.000000)"});
        // A goal meanwhile moves the goalie home; the sequence goes on.
        EXPECT_EQ(h.Referee("goal_r_1"), Commands{"(move -50.000000 0.000000)"});
        s.extra = "((goal r) 60 5)";
        EXPECT_EQ(h.See(s), Commands{});
        // The goal was seen at 5 but the kick goes at 0: sighting it releases the kick and does
        // not aim it.
        EXPECT_EQ(h.See(s), Commands{"(kick 100.000000 0.000000)"});
        s.extra = "";
        EXPECT_EQ(h.See(s), Commands{"(turn -90.000000)"});
        s.extra = "((flag l 0) 20 170)";
        EXPECT_EQ(h.See(s), Commands{"(turn 170.000000)"});
        s.extra = "((flag l 0) 12.5 0)";
        EXPECT_EQ(h.See(s), Commands{"(dash 60.000000)"});
        s.extra = ""; // flag out of view reads distance 0: keep dashing
        EXPECT_EQ(h.See(s), Commands{"(dash 60.000000)"});
        s.extra = "((flag l 0) 1.9 0)";
        EXPECT_EQ(h.See(s), Commands{"(dash 60.000000)"});
        s.extra = "((flag l 0) 12 0)";
        // Arrival is a band of distances: 12 ends the walk, while 12.5 and 1.9 both keep dashing.
        // The lower limit is what stops the 0 of an unseen flag from passing as arrival.
        EXPECT_EQ(h.See(s), Commands{});
        EXPECT_EQ(h.player->catchPhase, 0);
    }
}

TEST(PlayerGoalie, OnTheRightSideItAimsAtGoalLAndWalksToFlagR0)
{
    RoleHarness h(0, 'r');
    EXPECT_EQ(h.player->homeFlag, 47);
    // No play_on was sent, so this also shows that the sequence runs on catchPhase without the
    // role being active.
    h.player->catchPhase = 2;
    Scene s;
    s.extra = "((goal r) 10 0)";
    EXPECT_EQ(h.See(s), Commands{"(turn -90.000000)"});
    s.extra = "((goal l) 10 0)";
    EXPECT_EQ(h.See(s), Commands{});
    EXPECT_EQ(h.player->catchPhase, 3);
    // The home flag is now "flag r 0" (part of every scene, almost dead ahead).
    h.player->catchPhase = 4;
    // The left flag at 30 is a decoy: a goalie still walking to the left side's home flag would
    // turn by 30.
    s.extra = "((flag l 0) 10 30)";
    Commands turn = h.See(s);
    ASSERT_EQ(turn.size(), 1u);
    EXPECT_NEAR(std::stod(turn[0].substr(6)), h.player->world.flags[47].direction, 1e-6);
    EXPECT_EQ(h.player->catchPhase, 5);
}

} // namespace
