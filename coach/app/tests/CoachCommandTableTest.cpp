/*
 * Runs the coach commands through their table with no window and no server. RecordingSession
 * stands in for the console and keeps the session's output in two vectors, which the tests compare
 * with the exact lines expected. One test pins the table's order, names and ids and the matching
 * of a typed name; the other calls the commands on a session before and after it has an agent, and
 * clears the console vector between groups so that each comparison sees just the lines of its own
 * group.
 */
#include "CoachCommandTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct RecordingSession : CCoachSession {
    explicit RecordingSession(GameState& game) : CCoachSession(game) {}
    std::vector<std::string> console;
    std::vector<std::string> appended;
    void ShowMessage(const std::string& text) override { console.push_back(text); }
    void AppendLine(const std::string& text) override { appended.push_back(text); }
};

} // namespace

TEST(CoachCommandTable, FiveCommandsInMenuOrderFoundByName)
{
    std::size_t count = 0;
    const CoachCommand* commands = CoachCommands(count);
    ASSERT_EQ(count, 5u);
    const std::pair<const char*, int> expected[] = {
        {"connect", 32771}, {"statics", 32774}, {"disconnect", 32775}, {"eye on", 32776}, {"look", 32777}};
    for (std::size_t i = 0; i < count; ++i) {
        EXPECT_EQ(commands[i].name, expected[i].first);
        EXPECT_EQ(commands[i].id, expected[i].second);
    }
    // Blanks around the name are dropped and the space-tab-space inside counts as one space, so
    // this finds "eye on". The space itself is required and case matters, as the lookups below
    // show.
    EXPECT_EQ(FindCoachCommand("  eye \t on \r"), &commands[3]);
    EXPECT_EQ(FindCoachCommand("look"), &commands[4]);
    EXPECT_EQ(FindCoachCommand("eyeon"), nullptr);
    EXPECT_EQ(FindCoachCommand("LOOK"), nullptr);
    EXPECT_EQ(FindCoachCommand(""), nullptr);
}

TEST(CoachCommandTable, CommandsActOnTheAgent)
{
    GameState game;
    RecordingSession session(game);
    FindCoachCommand("look")->run(session); // no agent yet: nothing happens
    EXPECT_TRUE(session.console.empty());

    CCoachAgent& agent = session.NewAgent();
    agent.host = ""; // fails at once, without a name lookup
    FindCoachCommand("connect")->run(session);
    EXPECT_EQ(session.appended, (std::vector<std::string>{"try connecting"}));
    EXPECT_EQ(session.console, (std::vector<std::string>{"creat ok", "bind failed", "connect failed"}));

    session.console.clear();
    agent.off_coach = true;
    FindCoachCommand("eye on")->run(session);
    FindCoachCommand("look")->run(session);
    FindCoachCommand("disconnect")->run(session);
    EXPECT_EQ(session.console,
              (std::vector<std::string>{"t0\tSend:(eye on)", "t0\tSend:(look)", "t0\tSend:(bye)", "disconnected"}));

    session.console.clear();
    // The array is indexed by player number, so element 11 belongs to player 11. The statistics
    // start at player 1, which gives 11 lines.
    agent.speeds.maxSpeed[11] = 0.75f;
    FindCoachCommand("statics")->run(session);
    ASSERT_EQ(session.console.size(), 11u);
    EXPECT_EQ(session.console.front(), "player1 maxspd0.000000 psbType0");
    EXPECT_EQ(session.console.back(), "player11 maxspd0.750000 psbType0");
}
