// What the five roles share: start positions, the active protocol and the
// referee events that change nothing.

#include "RoleHarness.h"

#include <gtest/gtest.h>

namespace {

// Indexed by role. Roles 1 and 2 are null because their start depends on the side and the last
// goal; a null entry must never reach Commands, since a std::string cannot be built from it.
const char* const kHomeMoves[5] = {"(move -50.000000 0.000000)", nullptr, nullptr, "(move -30.000000 -10.000000)",
                                   "(move -30.000000 10.000000)"};

// The expected moves stand in the order in which the messages are sent to one harness, so each
// later value builds on the goals reported before it.
struct StartCase {
    int role;
    char side;
    const char* afterInit;
    const char* beforeKickOffFirst; // before any goal
    const char* afterOwnGoal;       // our side scored
    const char* kickOffAfterOwnGoal;
    const char* afterOtherGoal;
};

TEST(PlayerRoleFramework, StartPositionsFollowTheSideAndTheLastGoal)
{
    // Init places roles 1 and 2 by side: the left team goes forward to x -1, the right team waits
    // at x -10. From then on the last goal decides and the side does not: with no goal yet, or
    // after one by the other team, they stand forward, and after a goal of their own they stand
    // back. The other roles have one fixed place.
    const StartCase cases[] = {
        {0, 'l', kHomeMoves[0], kHomeMoves[0], kHomeMoves[0], kHomeMoves[0], kHomeMoves[0]},
        {0, 'r', kHomeMoves[0], kHomeMoves[0], kHomeMoves[0], kHomeMoves[0], kHomeMoves[0]},
        {1, 'l', "(move -1.000000 -11.000000)", "(move -1.000000 -11.000000)", "(move -10.000000 -2.000000)",
         "(move -10.000000 -2.000000)", "(move -1.000000 -11.000000)"},
        {1, 'r', "(move -10.000000 -2.000000)", "(move -1.000000 -11.000000)", "(move -10.000000 -2.000000)",
         "(move -10.000000 -2.000000)", "(move -1.000000 -11.000000)"},
        {2, 'l', "(move -1.000000 11.000000)", "(move -1.000000 11.000000)", "(move -10.000000 2.000000)",
         "(move -10.000000 2.000000)", "(move -1.000000 11.000000)"},
        {2, 'r', "(move -10.000000 2.000000)", "(move -1.000000 11.000000)", "(move -10.000000 2.000000)",
         "(move -10.000000 2.000000)", "(move -1.000000 11.000000)"},
        {3, 'l', kHomeMoves[3], kHomeMoves[3], kHomeMoves[3], kHomeMoves[3], kHomeMoves[3]},
        {4, 'r', kHomeMoves[4], kHomeMoves[4], kHomeMoves[4], kHomeMoves[4], kHomeMoves[4]},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.role) + c.side);
        CPlayer* probe = nullptr;
        RoleHarness h(c.role, c.side);
        // A plain observer: the harness owns the player, so the pointer is valid only inside this
        // iteration.
        probe = h.player.get();
        EXPECT_EQ(h.log.commands, Commands{}); // the harness cleared the init move
        EXPECT_EQ(h.Send(std::string("(init ") + c.side + " 3 before_kick_off)"), Commands{c.afterInit});
        EXPECT_EQ(h.Referee("before_kick_off"), Commands{c.beforeKickOffFirst});
        std::string own(1, c.side);
        std::string other = c.side == 'l' ? "r" : "l";
        EXPECT_EQ(h.Referee("goal_" + own + "_1"), Commands{c.afterOwnGoal});
        EXPECT_FALSE(probe->active);
        // The event text is the same as before the goal, so a different move here proves that the
        // role remembers who scored last.
        EXPECT_EQ(h.Referee("before_kick_off"), Commands{c.kickOffAfterOwnGoal});
        EXPECT_EQ(h.Referee("goal_" + other + "_1"), Commands{c.afterOtherGoal});
    }
}

TEST(PlayerRoleFramework, BeforePlayOnARoleOnlySearchesForTheBall)
{
    const char* const searchTurns[5] = {"(turn -90.000000)", "(turn 90.000000)", "(turn 90.000000)", "(turn 90.000000)",
                                        "(turn 90.000000)"};
    for (int role = 0; role < 5; ++role) {
        SCOPED_TRACE(role);
        RoleHarness h(role);
        Scene noBall;
        noBall.ball = false;
        EXPECT_EQ(h.See(noBall), Commands{searchTurns[role]});
        Scene ahead;
        // One scene serves all roles: the ball is straight ahead, within the goalie's 24 m, and at
        // x -20 and y 0 it is in the own half and within both defenders' reach.
        ahead.ballDistance = 10;
        EXPECT_EQ(h.See(ahead), Commands{});
        // The play_on message itself sends nothing; it takes the next see, with the same scene, to
        // bring the dash.
        EXPECT_EQ(h.Referee("play_on"), Commands{});
        EXPECT_EQ(h.See(ahead), Commands{"(dash 100.000000)"});
    }
}

TEST(PlayerRoleFramework, OwnKickOffWakesGoalieAndOffendersButNotDefenders)
{
    const bool wakes[5] = {true, true, true, false, false};
    for (int role = 0; role < 5; ++role) {
        SCOPED_TRACE(role);
        RoleHarness h(role, 'r');
        // The other side's kick-off comes first, while the role is still inactive, so a role that
        // ignored the side letter would be caught here.
        h.Referee("kick_off_l");
        EXPECT_FALSE(h.player->active);
        h.Referee("kick_off_r");
        EXPECT_EQ(h.player->active, wakes[role]);
    }
}

TEST(PlayerRoleFramework, AfterAGoalOnlyTheSearchTurnUntilPlayOn)
{
    for (int role = 0; role < 5; ++role) {
        SCOPED_TRACE(role);
        RoleHarness h(role);
        h.Referee("play_on");
        h.Referee("goal_r_1");
        Scene ahead;
        // The ball is in view, so not even the search turn is due, and the silence shows that the
        // goal ended active play.
        EXPECT_EQ(h.See(ahead), Commands{});
        h.Referee("play_on");
        EXPECT_EQ(h.See(ahead), Commands{"(dash 100.000000)"});
    }
}

TEST(PlayerRoleFramework, EventsWithoutAnOverrideChangeNothing)
{
    const char* const events[] = {"half_time", "offside_l", "corner_kick_r", "goal_kick_l",   "free_kick_r",
                                  "foul_l",    "kick_in_r", "time_up",       "time_extended", "drop_ball"};
    for (int role = 0; role < 5; ++role) {
        // Both starting states are needed: from inactive the events must not wake a role, and from
        // active they must not stop it.
        for (bool activeBefore : {false, true}) {
            SCOPED_TRACE(std::to_string(role) + (activeBefore ? " active" : " inactive"));
            RoleHarness h(role);
            if (activeBefore)
                h.Referee("play_on");
            for (const char* event : events)
                EXPECT_EQ(h.Referee(event), Commands{}) << event;
            EXPECT_EQ(h.player->active, activeBefore);
            // No event may start a catch sequence, a return trip or a walk either; the sum checks
            // the three phases together.
            EXPECT_EQ(h.player->catchPhase + h.player->returnPhase + h.player->gotoPhase, 0);
        }
    }
}

TEST(PlayerRoleFramework, EveryRoleIsExactlyAPlayer)
{
    for (int role = 0; role < 5; ++role)
        EXPECT_NE(CreateRolePlayer(role), nullptr);
    // Valid indices run from 0 to 4. The harness dereferences the result without a check, so it
    // must never be built with an index outside them.
    EXPECT_EQ(CreateRolePlayer(5), nullptr);
    EXPECT_EQ(CreateRolePlayer(-1), nullptr);
}

} // namespace
