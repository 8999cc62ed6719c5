/*
 * Feeds server messages to an agent and checks what comes out: console lines and counters at the
 * host, commands in the agent's sent list, and changes in the game state. Table tests build a new
 * fixture for each row, so no row depends on an earlier one. Within a fixture the order of
 * messages matters, since the side from the init reply and the time from hear messages shape how
 * later ones are treated.
 */
#include "Fixtures.h"
#include "TestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(CoachDispatch, RepliesAcceptedSilentlyAndOthersUnresolved)
{
    // A message counts as traffic when it opens with a parenthesis at its first character and that
    // parenthesis is closed. Unknown ones are shown without their outer parentheses, so "()"
    // leaves nothing after the colon.
    struct Case {
        const char* message;
        const char* console; // nullptr: nothing shown
        int traffic;
    } cases[] = {
        {"(ok eye on)", nullptr, 1},
        {"(ok change_player_type 2 1)", nullptr, 1},
        {"(ok say)", nullptr, 1},
        {"(clang (ver 7 8))", nullptr, 1},
        {"(player_param 18 3 1 0 0 0 -0.1 0.1 25 0 0 -100 -0.1 0.1 1 0 50 -0.004 -0.004)", nullptr, 1},
        {"(ok foo)", "Unresolved command:ok foo", 1},
        {"(error illegal_command_form)", "Unresolved command:error illegal_command_form", 1},
        {"(error no_such_command)", "Unresolved command:error no_such_command", 1},
        {"(warning no_subs_left)", "Unresolved command:warning no_subs_left", 1},
        {"()", "Unresolved command:", 1},
        {"hello", nullptr, 0},
        {"", nullptr, 0},
        {" (ok eye on)", nullptr, 0},
        {"(ok eye on", nullptr, 0},
    };
    for (const Case& c : cases) {
        AgentFixture f;
        f.Feed(c.message);
        if (c.console) {
            ASSERT_EQ(f.host.console.size(), 1u) << c.message;
            EXPECT_EQ(f.host.console[0], c.console);
        } else {
            EXPECT_TRUE(f.host.console.empty()) << c.message;
        }
        EXPECT_EQ(f.host.traffic, c.traffic) << c.message;
        EXPECT_TRUE(f.agent.sent.empty()) << c.message;
    }
}

TEST(CoachDispatch, OnlyTheFirstExpressionOfADatagramIsHandled)
{
    AgentFixture f;
    f.Feed("(ok eye on) (error second)");
    // Handling the second expression would have shown it as an unresolved command.
    EXPECT_TRUE(f.host.console.empty());
    EXPECT_EQ(f.host.traffic, 1);
}

TEST(CoachDispatch, InitReplySetsTheSideAndStartsTheWatchdogOnLineOnly)
{
    // The last row carries no side: both letters stay '\0', the side stays 0 and the watchdog is
    // not started.
    struct Case {
        const char* reply;
        bool offLine;
        int side;
        char ours, theirs;
        int watchdog;
    } cases[] = {
        {"(init l ok)", false, 0, 'l', 'r', 1},
        {"(init r ok)", false, 1, 'r', 'l', 1},
        {"(init r ok)", true, 1, 'r', 'l', 0},
        {"(init)", false, 0, '\0', '\0', 0},
    };
    for (const Case& c : cases) {
        AgentFixture f;
        // Must be set before the reply is fed, because the watchdog is started while the reply is
        // handled.
        f.agent.off_coach = c.offLine;
        f.Feed(c.reply);
        EXPECT_EQ(f.game.side, c.side) << c.reply;
        EXPECT_EQ(f.agent.ourSide, c.ours) << c.reply;
        EXPECT_EQ(f.agent.theirSide, c.theirs) << c.reply;
        EXPECT_EQ(f.host.watchdogStarts, c.watchdog) << c.reply;
    }
}

TEST(CoachDispatch, CommandsAreEchoedWithTheTimeAndSentOnLineOnly)
{
    AgentFixture f;
    // Sets the time that the echoed commands carry as "t42".
    f.Feed("(hear 42 referee play_on)");
    f.agent.SendLook();
    f.agent.SendEye(false);
    f.agent.SendChangePlayerType("Reds", 3, 2);
    EXPECT_EQ(f.host.console, (std::vector<std::string>{"t42\tSend:(look)", "t42\tSend:(eye off)",
                                                        "t42\tSend:(change_player_type Reds 3 2)"}));
    EXPECT_EQ(f.agent.sent, (std::vector<std::string>{"(look)", "(eye off)", "(change_player_type Reds 3 2)"}));

    f.agent.off_coach = true;
    f.agent.SendLook();
    // Off-line the command is still echoed, making four console lines, but the sent list stays at
    // three.
    EXPECT_EQ(f.host.console.size(), 4u);
    EXPECT_EQ(f.agent.sent.size(), 3u);
}

TEST(CoachDispatch, InitCommandTexts)
{
    // A version above zero is written with two decimals and no space after the team name; zero or
    // less leaves the group out. An empty team name keeps its preceding space.
    struct Case {
        const char* team;
        float version;
        const char* text;
    } cases[] = {
        {"Coach", 7.0f, "(init Coach(version 7.00))"},
        {"Reds", 6.0f, "(init Reds(version 6.00))"},
        {"Coach", 0.0f, "(init Coach)"},
        {"Coach", -1.0f, "(init Coach)"},
        {"", 8.5f, "(init (version 8.50))"},
    };
    for (const Case& c : cases) {
        AgentFixture f;
        f.agent.SendInit(c.team, c.version, false);
        ASSERT_EQ(f.agent.sent.size(), 1u);
        EXPECT_EQ(f.agent.sent[0], c.text);
    }
    AgentFixture f;
    f.agent.OnConnected(); // the handshake with the defaults
    // No message has set the time yet, so the echo carries t0.
    EXPECT_EQ(f.host.console, (std::vector<std::string>{"connect ok", "t0\tSend:(init Coach(version 7.00))"}));
}

TEST(CoachDispatch, TypeSixInEitherFormStartsTheTypeAssignment)
{
    const std::vector<std::string> kTypes = {
        fixtures::kPlayerType0V7,
        fixtures::kPlayerType1V7,
        "(player_type 2 1.2 45 0.4 5 0.006 0.3 0.7 0.1 50 1 0.6)",
        "(player_type 3 1.05 45 0.5 5 0.006 0.3 0.7 0.1 50 1 0.6)",
        "(player_type 4 1.05 45 0.4 5 0.006 0.3 0.7 0.1 50 1 0.6)",
        "(player_type 5 1.05 45 0.4 5 0.006 0.3 0.7 0.1 50 1 0.6)",
    };
    const std::string kSixPositional = "(player_type 6 1 45 0.45 5 0.006 0.3 0.7 0.1 50 1 0.6)";
    const std::string kSixGroups =
        "(player_type (id 6) (player_speed_max 1) (stamina_inc_max 45) (player_decay 0.45) (inertia_moment 5) "
        "(dash_power_rate 0.006) (player_size 0.3) (kickable_margin 0.7) (kick_rand 0.1) (extra_stamina 50) "
        "(effort_max 1) (effort_min 0.6))";
    // Both spellings describe the same type and must lead to identical commands and speeds.
    for (const std::string& six : {kSixPositional, kSixGroups}) {
        AgentFixture f;
        f.agent.init_change_player_type = true;
        f.Feed("(init l ok)");
        f.Feed(fixtures::kServerParamV7);
        f.Feed(fixtures::kPlayerParamV7);
        for (const std::string& type : kTypes)
            f.Feed(type);
        // Types 0 to 5 alone must not set off the assignment, even with the side and both
        // parameter messages known.
        EXPECT_TRUE(f.agent.sent.empty());
        f.Feed(six);
        for (int id = 7; id < 18; ++id) // a real server goes on to type 17
            f.Feed("(player_type " + std::to_string(id) + " 1.05 45 0.4 5 0.006 0.3 0.7 0.1 50 1 0.6)");
        // Type k goes to player k + 1, for types 0 to 6. Types 7 to 17 have been fed by now as
        // well and must add neither commands nor speed lines.
        EXPECT_EQ(f.agent.sent, (std::vector<std::string>{"(team_names)", "(eye on)", "(change_player_type 1 0)",
                                                          "(change_player_type 2 1)", "(change_player_type 3 2)",
                                                          "(change_player_type 4 3)", "(change_player_type 5 4)",
                                                          "(change_player_type 6 5)", "(change_player_type 7 6)"}))
            << six;
        std::vector<std::string> speeds;
        for (const std::string& line : f.host.console)
            if (line.rfind("max speed", 0) == 0)
                speeds.push_back(line);
        // Each speed is the type's first value times its third: type 3 gives 1.05 * 0.5 = 0.525
        // and type 6 gives 1 * 0.45 = 0.45.
        EXPECT_EQ(speeds, (std::vector<std::string>{"max speed of type 0 0.420000", "max speed of type 1 0.514329",
                                                    "max speed of type 2 0.480000", "max speed of type 3 0.525000",
                                                    "max speed of type 4 0.420000", "max speed of type 5 0.420000",
                                                    "max speed of type 6 0.450000"}));
        // Each type's change command comes just before its speed line.
        EXPECT_EQ(f.host.console[2], "t0\tSend:(change_player_type 1 0)");
        // Entries 0 and 1 are the echoes of (team_names) and (eye on).
        EXPECT_EQ(f.host.console[3], "max speed of type 0 0.420000");
    }
}

TEST(CoachDispatch, WithoutTypeChangesTheSpeedsAreStillComputed)
{
    // init_change_player_type keeps its default here, so no change commands are expected, yet type
    // 6 still gets its speed of 1.2 * 0.4 = 0.48.
    AgentFixture f;
    f.Feed("(player_type 6 1.2 45 0.4 5 0.006 0.3 0.7 0.1 50 1 0.6)");
    EXPECT_EQ(f.agent.sent, (std::vector<std::string>{"(team_names)", "(eye on)"}));
    EXPECT_FLOAT_EQ(f.agent.speeds.typeSpeed[6], 0.48f);
    f.Feed("(player_type 6 1.2 45 0.4 5 0.006 0.3 0.7 0.1 50 1 0.6)"); // every type 6 runs it again
    // The repeat sends (team_names) and (eye on) a second time.
    EXPECT_EQ(f.agent.sent.size(), 4u);
}

TEST(CoachDispatch, VisualMessagesRunTheCycleAndFileOurPlayers)
{
    AgentFixture f;
    f.Feed("(init r ok)");
    // The newline after the closing parenthesis must not stop the message from being accepted.
    f.Feed("(ok team_names (team l Reds) (team r Blues))\n");
    // Blue player 2 is 1 from the ball and Red player 2 is 20 away, so side 1 is closer. The
    // velocity (0.3, 0.4) gives the speed of 0.5.
    f.Feed("(see_global 5 ((b) 10 0 0 0) ((p \"Blues\" 2) 10 1 0.3 0.4 0 0) ((p \"Reds\" 2) 30 0 0 0 0 0))");
    EXPECT_EQ(f.game.teams[1].order[1], 2);
    EXPECT_FLOAT_EQ(f.agent.speeds.maxSpeed[2], 0.5f); // ours are the Blues on the right
    EXPECT_EQ(f.agent.closerSide, 1);
    EXPECT_TRUE(f.agent.ballMoved);
    EXPECT_EQ(f.host.actionLog, (std::vector<std::string>{"BallMoved"}));
    f.Feed("(ok look 6 ((b) 11 0 0 0))");
    EXPECT_EQ(f.game.time, 6);
    // A shift from 10 to 11 is too small to count as moved, but the remembered position still
    // follows the ball.
    EXPECT_FALSE(f.agent.ballMoved);
    EXPECT_FLOAT_EQ(f.agent.lastBallX, 11.0f);
    f.Feed("(see 7)"); // no objects: still a cycle
    EXPECT_EQ(f.game.time, 7);
}

TEST(CoachDispatch, PlayModeChangesRecordTheirTime)
{
    AgentFixture f;
    f.Feed("(init l ok)");
    f.Feed("(hear 30 referee free_kick_r)");
    // We play on the left, so a free kick for the right side is theirs.
    EXPECT_EQ(f.game.playMode, PM_FreeKickTheirs);
    EXPECT_EQ(f.agent.modeChangeTime, 30);
    f.Feed("(hear 35 referee time_over)"); // no row: unchanged
    // An unknown referee message leaves the mode and its change time alone but still advances the
    // clock to 35.
    EXPECT_EQ(f.game.playMode, PM_FreeKickTheirs);
    EXPECT_EQ(f.agent.modeChangeTime, 30);
    EXPECT_EQ(f.game.time, 35);
    f.Feed("(hear 36 \"Reds\" hello)");
    // A player's message also advances the time, and nothing is shown for it.
    EXPECT_EQ(f.game.time, 36);
    EXPECT_TRUE(f.host.console.empty());
}
