// Off-line replay of a message log and the see trace, with real texts.

#include "CReplay.h"
#include "CSeeTrace.h"
#include "CTerminalStatus.h"
#include "RoleFactory.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// A short match as the server sends it to a left offender (one message per line).
const char* const kLog = "(init l 2 before_kick_off)\n"
                         "(sense_body 0 (view_mode high normal) (stamina 8000 1) (speed 0) (head_angle 0) (kick 0) "
                         "(dash 0) (turn 0) (say 0) (turn_neck 0))\n"
                         "(see 0 ((flag c) 11.1 -36 -0.222 -0.9) ((flag r t) 73.7 -41) ((flag r b) 68.7 14) ((flag g r "
                         "b) 62.8 -8) ((goal r) 62.8 -14) ((flag g r t) 63.4 -20) ((flag p r c) 46.1 -16) ((flag b r "
                         "20) 45.2 38) ((flag r 0) 67.4 -14) ((ball) 11 -36 0.22 0.2) ((player Mine 7) 14.9 1 -0.298 "
                         "-0.2 0 30) ((player Opp) 27.1 -27) ((player) 40.4 -11) ((line r) 63.4 80))\n"
                         "(hear 0 referee kick_off_l)\n"
                         "(see 1 ((flag r 0) 67.4 -14) ((ball) 11 -3) ((line r) 63.4 80))\r\n"
                         "\n"
                         "(error illegal_command_form)\n"
                         "(see 2 ((flag r 0) 67.4 -14) ((ball) 0.5 -3) ((goal r) 30 -3) ((line r) 63.4 80))\n"
                         "(hear 3 referee goal_l_1)\n"
                         "(sense_body 3 (view_mode high normal) (stamina 2000 1) (speed 0) (head_angle 0) (kick 1) "
                         "(dash 2) (turn 0) (say 0) (turn_neck 0))\n"
                         "(see 4 ((flag r 0) 67.4 -14) ((line r) 63.4 80))\n";

// The number before a command is the cycle of the message that led to it. See 0 comes before
// kick_off_l and brings no command; see 2, with the ball at 0.5, brings two; the goal in cycle 3
// brings the move back; see 4 brings none.
TEST(PlayerReplay, PrintsEveryCommandAfterItsCycle)
{
    auto player = CreateRolePlayer(1);
    std::istringstream log(kLog);
    std::ostringstream out, err;
    CReplay replay(*player, out);
    ReplaySummary summary = replay.Run(log, "Mine", false, err);
    EXPECT_EQ(out.str(), "0 (init Mine (version 5.00) )\n"
                         "0 (move -1.000000 -11.000000)\n"
                         "1 (dash 100.000000)\n"
                         "2 (kick 100.000000 -10.000000)\n"
                         "2 (dash 100.000000)\n"
                         "3 (move -10.000000 -2.000000)\n");
    // The empty line is not counted: the log has eleven lines, ten of them with text. The six
    // commands include the init, which is printed before the log's first reply.
    EXPECT_EQ(summary.lines, 10);
    EXPECT_EQ(summary.seeMessages, 4);
    EXPECT_EQ(summary.commands, 6);
    // Neither the line ending in a carriage return nor the server's error message is reported as a
    // fault of the log.
    EXPECT_EQ(err.str(), "");
}

TEST(PlayerReplay, TheTraceHasOneLinePerSeeWithTheLocalisationAndTheCommands)
{
    auto player = CreateRolePlayer(1);
    std::ostringstream traceText, out, err;
    CSeeTrace trace(traceText);
    player->AddMonitor(&trace);
    std::istringstream log(kLog);
    CReplay replay(*player, out);
    replay.Run(log, "Mine", false, err);
    // The player was given a pointer to trace, and trace is destroyed before player, so it is
    // taken off the list while both exist.
    player->RemoveMonitor(&trace);

    std::istringstream lines(traceText.str());
    std::vector<std::string> got;
    for (std::string line; std::getline(lines, line);)
        got.push_back(line);
    // The heading and one line for each of the sees 0, 1, 2 and 4.
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0], "# cycle bodyDirection headAngle selfX selfY ballX ballY commands");
    // Line r at 80 and neck 0 give body 10; flag r 0 at 67.4, -14 the position.
    EXPECT_EQ(got[1].rfind("0 10.000 0.000 -9.736 4.702 ", 0), 0u) << got[1];
    // 18 is the length of the expected ending with its leading blank.
    EXPECT_EQ(got[2].substr(got[2].size() - 18), " (dash 100.000000)");
    EXPECT_NE(got[3].find(" (kick 100.000000 -10.000000) (dash 100.000000)"), std::string::npos);
    // 99.000 stands for a ball that was not seen. The whole line is compared, so a command after
    // it would fail the test.
    EXPECT_EQ(got[4], "4 10.000 0.000 -9.736 4.702 99.000 99.000"); // no ball; stamina 2000: rest
}

TEST(PlayerReplay, LinesLongerThanADatagramAreDroppedAndNulEndsAText)
{
    auto player = CreateRolePlayer(3);
    // 8193 is one byte over the limit. The last text needs its length of 29 (24 characters, the
    // NUL and "junk"), because a string made from the bare literal would end at the NUL.
    std::string log = "(init r 4 play_on)\n" + std::string(8193, 'x') + "\n" +
                      std::string("(hear 5 referee play_on)\0junk", 29) + "\n";
    std::istringstream in(log);
    std::ostringstream out, err;
    CReplay replay(*player, out);
    ReplaySummary summary = replay.Run(in, "Blues", false, err);
    EXPECT_EQ(summary.dropped, 1);
    EXPECT_EQ(err.str(), "line 2: longer than 8192 bytes, dropped\n");
    EXPECT_TRUE(player->active);
    EXPECT_EQ(player->refereeText, "play_on");
}

// A title alone prints nothing; it becomes the prefix of the lines that follow. A cycle is printed
// when it is the first in its hundred, not by its distance from the last one printed: 250 opens
// the two hundreds, 260 is left out, and 300 is printed only 50 cycles after 250.
TEST(PlayerReplay, TheTerminalShowsStatusChangesAndTheCycleNowAndThen)
{
    std::ostringstream out;
    CTerminalStatus terminal(out);
    terminal.OnTitle("teamName's Goalie");
    terminal.OnStatus("Connecting to Server...");
    terminal.OnTitle("teamName's Goalie #1");
    terminal.OnStatus("Connected");
    for (int cycle : {1, 2, 50, 99, 100, 101, 250, 260, 300})
        terminal.OnCycle(cycle);
    EXPECT_EQ(out.str(), "teamName's Goalie: Connecting to Server...\n"
                         "teamName's Goalie #1: Connected\n"
                         "teamName's Goalie #1: cycle 1\n"
                         "teamName's Goalie #1: cycle 100\n"
                         "teamName's Goalie #1: cycle 250\n"
                         "teamName's Goalie #1: cycle 300\n");
}

} // namespace

namespace {

// See messages whose numbers are not numbers, through every role: no command
// carries one, and none is longer than the longest in-range form.
TEST(PlayerReplay, NumbersThatAreNotNumbersNeverReachACommand)
{
    const char* const log =
        "(init l 2 before_kick_off)\n"
        "(hear 0 referee play_on)\n"
        "(see 1 ((flag r 0) nan inf) ((ball) 1e308 -1e308) ((goal r) inf nan) ((line r) nan 80))\n"
        "(see 2 ((flag r 0) 67.4 -14) ((ball) 0.5 inf) ((line r) 63.4 -inf))\n"
        "(see 3 ((flag r 0) 1e308 1e308) ((ball) 0.5 nan) ((goal r) 1e308 -1e308) ((line r) 1e-308 nan))\n"
        "(see 4 ((flag c) -inf 0) ((ball) 0.7 -2147483649) ((line l) inf inf))\n";
    for (int role = 0; role < 5; ++role) {
        SCOPED_TRACE(role);
        auto player = CreateRolePlayer(role);
        std::istringstream in(log);
        std::ostringstream out, err;
        CReplay replay(*player, out);
        // Role 0 is replayed as the goalie, the others as field players.
        replay.Run(in, "Mine", role == 0, err);
        std::istringstream lines(out.str());
        int commands = 0;
        for (std::string line; std::getline(lines, line); ++commands) {
            EXPECT_EQ(line.find("nan"), std::string::npos) << line;
            EXPECT_EQ(line.find("inf"), std::string::npos) << line;
            // The init is exempt from the length check, as its length depends on the team name and
            // not on numbers computed from a see message.
            if (line.find("(init") == std::string::npos) {
                // The 40 characters include the cycle and the blank before the command.
                EXPECT_LE(line.size(), 40u) << line;
            }
        }
        // At least one command besides the init, so that the checks above cannot pass merely
        // because a role stayed idle.
        EXPECT_GT(commands, 1);
    }
}

} // namespace
