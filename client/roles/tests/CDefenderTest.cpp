// The defenders: chase radius, clearing kick, return requests, the walk home
// and its GoTo state machine.

#include "CDefender.h"
#include "RoleHarness.h"

#include <gtest/gtest.h>

namespace {

// The reference cast throws std::bad_cast for a role that is not a CDefender, so pass only
// harnesses built with 3 or 4.
CDefender& Defender(RoleHarness& h) { return dynamic_cast<CDefender&>(*h.player); }

TEST(PlayerDefender, ChaseRadiusIsSmallerOnTheFarLateralHalf)
{
    // Ball 30 m ahead at ballY 5: the far half of the left defender only.
    for (int role : {3, 4}) {
        SCOPED_TRACE(role);
        RoleHarness h(role);
        h.Referee("play_on");
        Scene s;
        // From x -35 a ball 30 m ahead lies at x -5, still in the own half, so no return is
        // requested and returnPhase stays 0.
        s.x = -35;
        s.y = 5;
        s.ballDistance = 30;
        EXPECT_EQ(h.See(s), role == 3 ? Commands{} : Commands{"(dash 100.000000)"});
        s.y = -5;
        EXPECT_EQ(h.See(s), role == 3 ? Commands{"(dash 100.000000)"} : Commands{});
        EXPECT_EQ(h.player->returnPhase, 0);
    }
}

TEST(PlayerDefender, ClearingKickThenAReturnTripOnTheNextSee)
{
    RoleHarness h(3);
    h.Referee("play_on");
    Scene s;
    s.ballDistance = 0.5;
    s.lineDirection = 80; // body direction 10
    // Kick angles are relative to the body: -10 cancels the body direction of 10, so the ball
    // leaves along direction 0.
    EXPECT_EQ(h.See(s), (Commands{"(kick 100.000000 -10.000000)", "(dash 100.000000)"}));
    EXPECT_EQ(h.See(s), Commands{}); // the trip begins
    EXPECT_EQ(h.player->returnPhase, 2);
    Commands next = h.See(s);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].rfind("(turn ", 0), 0u);
}

TEST(PlayerDefender, BallInTheOpponentHalfOrATeammateNearerRequestsAReturn)
{
    struct Case {
        const char* name;
        double x;
        double turnDirection;
        const char* extra;
        Commands commands;
    } cases[] = {
        {"ball at x 5: dash now", -5, 0, "", {"(dash 100.000000)"}},
        {"ball at x 5 aside: turn with the lead", -5, 20, "", {"(turn 23.000000)"}},
        {"teammate nearer", -30, 0, "((player teamName 4) 4 50)", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoleHarness h(4);
        h.Referee("play_on");
        Scene s;
        s.x = c.x;
        s.ballDirection = c.turnDirection;
        // The lead is three times the direction change: 20 + 3 * 1 gives the turn of 23.
        s.ballDirectionChange = 1;
        s.extra = c.extra;
        EXPECT_EQ(h.See(s), c.commands);
        // A request does not cancel the command of the same see: the first two cases dash or turn
        // and still end in phase 1.
        EXPECT_EQ(h.player->returnPhase, 1);
    }
}

TEST(PlayerDefender, HomeLineTargetsByBallLateralPosition)
{
    // Values on both sides of each limit: -15 and -5.1 share a band, as do -5 and 5, then 5.1 and
    // 15. The 99 falls in the outermost band, whose 10 and 20 are also the targets for a ball out
    // of view.
    const double balls[] = {-15.1, -15, -5.1, -5, 5, 5.1, 15, 15.1, 99};
    const double left[] = {-20, -15, -15, -3, -3, 5, 5, 10, 10};
    const double right[] = {-10, -5, -5, 3, 3, 10, 10, 20, 20};
    RoleHarness l(3), r(4);
    for (std::size_t i = 0; i < std::size(balls); ++i) {
        SCOPED_TRACE(balls[i]);
        EXPECT_EQ(Defender(l).HomeTargetY(balls[i]), left[i]);
        EXPECT_EQ(Defender(r).HomeTargetY(balls[i]), right[i]);
    }
}

TEST(PlayerDefender, GoToArrivesGivesUpOrTurnsTheShortWay)
{
    RoleHarness h(3);
    CDefender& d = Defender(h);
    d.selfX = -30;
    d.selfY = -1.1;
    d.gotoPhase = 2;
    d.gotoDashes = 7;
    EXPECT_TRUE(d.GoTo(-30, 0.8f)); // 1.9 m away
    EXPECT_EQ(d.gotoPhase + d.gotoDashes, 0);

    d.selfX = -20;
    d.selfY = 0;
    d.bodyDirection = 170;
    d.gotoPhase = 1;
    EXPECT_FALSE(d.GoTo(-30, -3));
    ASSERT_EQ(h.log.commands.size(), 1u);
    double moment = std::stod(h.log.commands[0].substr(6));
    // The target lies 10 back and 3 down, at direction -163.3. Less the body's 170 that is -333.3,
    // and a full turn added makes it 26.7.
    EXPECT_NEAR(moment, 26.7, 0.05);
    EXPECT_EQ(d.gotoPhase, 2);

    d.gotoDashes = 101;
    // With 101 dashes counted GoTo returns true although the target is still about 10.4 m away,
    // and the unchanged log shows that giving up sends nothing.
    EXPECT_TRUE(d.GoTo(-30, -3));
    EXPECT_EQ(h.log.commands.size(), 1u);

    // Straight below: the single-precision distance must not push the sine
    // out of its domain.
    d.selfX = -30;
    d.selfY = 20.3;
    d.bodyDirection = 0;
    d.gotoPhase = 1;
    d.GoTo(-30, -15);
    // A sine just above 1 would turn the angle into NaN, which EXPECT_NEAR rejects.
    EXPECT_NEAR(std::stod(h.log.commands.back().substr(6)), -90.0, 0.001) << h.log.commands.back();
}

TEST(PlayerDefender, AReturnTripOfNineStepsAlternatesTurnsWithPairsOfDashes)
{
    struct Case {
        int dashesBefore;
        const char* pattern;
    } cases[] = {{0, "TDDTDDTDD"}, {1, "TDTDDTDDT"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        RoleHarness h(3);
        h.player->returnPhase = 1;
        h.player->gotoDashes = c.dashesBefore;
        Scene far;
        far.x = 10;       // never within 2 m of the home line
        far.ball = false; // the target is then y 10
        EXPECT_EQ(h.See(far), Commands{});
        std::string pattern;
        for (int step = 0; step < 9; ++step) {
            Commands commands = h.See(far);
            ASSERT_EQ(commands.size(), 1u);
            pattern += commands[0][1] == 't' ? 'T' : 'D';
        }
        // A turn comes first and then whenever the dash count becomes even. Starting at 1, the
        // first dash makes it 2, so a turn follows after one dash instead of two.
        EXPECT_EQ(pattern, c.pattern);
        EXPECT_EQ(h.player->returnPhase, 0);
        EXPECT_EQ(h.player->returnSteps, 0);
    }
}

TEST(PlayerDefender, ATripEndedByArrivalLeavesOneStepCounted)
{
    RoleHarness h(4);
    h.player->returnPhase = 2;
    h.player->gotoPhase = 1;
    Scene home;
    home.x = -30;
    home.y = 20; // right defender's target for a ball out of view
    home.ball = false;
    EXPECT_EQ(h.See(home), Commands{});
    EXPECT_EQ(h.player->returnPhase, 0);
    // Arrival ends the trip but keeps its step in returnSteps, whereas a trip that runs to the
    // ninth step ends with the count at 0.
    EXPECT_EQ(h.player->returnSteps, 1);
}

} // namespace
