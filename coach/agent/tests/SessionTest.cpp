/*
 * Runs a whole session without a server by replaying a recorded log. The tests write the log,
 * start the session with command line options and then check the captured console lines, the game
 * state and the files left behind. The order of the console lines shows how the replayed messages
 * were handled.
 */
#include "CCoachSession.h"
#include "Fixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Overrides the two outward hooks, keeping messages for comparison and counting watchdog starts.
struct ConsoleSession : CCoachSession {
    explicit ConsoleSession(GameState& game) : CCoachSession(game) {}
    std::vector<std::string> console;
    int watchdogStarts = 0;
    void ShowMessage(const std::string& text) override { console.push_back(text); }
    void StartWatchdog() override { ++watchdogStarts; }
};

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Start(CCoachSession& session, std::vector<std::string> args)
{
    std::vector<const char*> argv;
    for (auto& a : args)
        argv.push_back(a.c_str());
    session.StartAgent(static_cast<int>(argv.size()), argv.data());
}

} // namespace

TEST(CoachSession, OffLineReplayHandlesEveryLineAfterTheDateAndSendsNothing)
{
    std::string log = testing::TempDir() + "coach_replay.log";
    std::string act = testing::TempDir() + "coach_replay_act.log";
    const std::string original = "Friday, December 18, 2026, 20:00 \n"
                                 "(init l ok)\n"
                                 "(player_type 6 1.2 45 0.4 5 0.006 0.3 0.7 0.1 50 1 0.6)\n"
                                 "(hear 10 referee kick_off_l)\n"
                                 "(see_global 12 ((b) 5 0 0 0))\n"
                                 "(error unknown_command)\n";
    {
        std::ofstream out(log);
        out << original;
    }
    GameState game;
    ConsoleSession session(game);
    Start(session,
          {"-off_coach", "on", "-mat_file_name", log, "-do_mat_log", "on", "-do_act_log", "on", "-act_file_name", act});
    // Two commands echoed after the init line, seven speed lines for types 0 to 6, one broadcast
    // and one unresolved message make 11.
    ASSERT_EQ(session.console.size(), 11u);
    EXPECT_EQ(std::vector<std::string>(session.console.begin(), session.console.begin() + 3),
              (std::vector<std::string>{"t0\tSend:(team_names)", "t0\tSend:(eye on)", "max speed of type 0 0.000000"}));
    // 0.48 is 1.2 times 0.4, the first and third values of the type 6 line. Type 0 had no line and
    // shows 0.
    EXPECT_EQ(session.console[8], "max speed of type 6 0.480000");
    // The kick-off two cycles before and the ball 5 m from the centre: one broadcast.
    EXPECT_EQ(session.console[9].rfind("t12\tSend:(say (freeform \"ac", 0), 0u);
    EXPECT_EQ(session.console[10], "Unresolved command:error unknown_command");
    EXPECT_EQ(session.watchdogStarts, 0);
    // The commands above were echoed on the console, but no socket was opened for them.
    EXPECT_FALSE(session.Agent()->IsOpen());
    EXPECT_EQ(game.side, 0);
    session.Close();
    EXPECT_EQ(ReadAll(log), original); // the replayed log is read, never overwritten
    std::string actions = ReadAll(act);
    // The first line holds the current date, so it is cut off before comparing.
    EXPECT_EQ(actions.substr(actions.find('\n') + 1), "BallMoved\n");
}

TEST(CoachSession, MissingReplayFileReplaysNothing)
{
    GameState game;
    ConsoleSession session(game);
    // Here -off_coach has no value: the next word is another key, and the switch still turns on.
    Start(session, {"-off_coach", "-mat_file_name", testing::TempDir() + "coach_absent.log"});
    EXPECT_TRUE(session.console.empty());
    EXPECT_FALSE(session.replayReader.IsOpen());
}
