/*
 * Checks how ticked roles become client starts without running any program. The tests fill in
 * settings, pass them to LaunchTickedRoles or LaunchSettingsProblem, and compare what comes back.
 * RecordingStarter takes the place of a real starter: it keeps the calls it receives and fails the
 * role keys it is told to fail. DescribeLaunch turns the report into text, which is compared as a
 * whole, so a change of wording breaks these tests as much as a change of behaviour.
 */
#include <gtest/gtest.h>

#include "RecordingStarter.h"
#include "TeamLaunch.h"

namespace {

// The ticks go by position: goalie, offender left, offender right, defender left, defender right.
// {true, false, false, true, false} thus means goalie and defender left. Everything else keeps its
// default, which the expected arguments rely on.
SquadstartSettings Team(std::array<bool, 5> ticks)
{
    SquadstartSettings s = DefaultSquadstartSettings("/opt/team/client");
    s.roleTicked = ticks;
    return s;
}

// The arguments expected for one client when synch mode is off, in this order. Team name, host and
// port repeat the default settings, so the two must change together.
std::vector<std::string> Words(const char* role) { return {"TeamName", role, "localhost", "6000"}; }

} // namespace

TEST(SquadstartLaunch, NoRoleTickedStartsNothing)
{
    RecordingStarter starter;
    SquadstartSettings s = Team({});
    s.allPlayers = true; // All Players acts only through the five ticks
    const LaunchReport report = LaunchTickedRoles(s, starter, "/work");
    EXPECT_TRUE(starter.calls.empty());
    // Nothing was attempted, so nothing failed: AllStarted holds here just as it does after a full
    // launch.
    EXPECT_TRUE(report.AllStarted());
    EXPECT_EQ(DescribeLaunch(report), "No role ticked: nothing started.");
}

TEST(SquadstartLaunch, StartsTheTickedRolesInRoleOrder)
{
    RecordingStarter starter;
    const LaunchReport report = LaunchTickedRoles(Team({true, true, true, true, true}), starter, "/work/dir");
    // A wrong count ends the test here, because the loop below indexes the calls.
    ASSERT_EQ(starter.calls.size(), 5u);
    const char* const keys[] = {"goalie", "offenderleft", "offenderright", "defenderleft", "defenderright"};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(starter.calls[i].program, "/opt/team/client");
        EXPECT_EQ(starter.calls[i].arguments, Words(keys[i]));
        EXPECT_EQ(starter.calls[i].workingDirectory, "/work/dir");
    }
    EXPECT_EQ(DescribeLaunch(report), "Started 5 clients: Goalie, Offender Left, Offender Right, Defender Left, "
                                      "Defender Right.");

    // A separate starter, so that index 0 is the first call of this launch.
    RecordingStarter two;
    const LaunchReport pair = LaunchTickedRoles(Team({true, false, false, true, false}), two, "/w");
    ASSERT_EQ(two.calls.size(), 2u);
    EXPECT_EQ(two.calls[0].arguments, Words("goalie"));
    EXPECT_EQ(two.calls[1].arguments, Words("defenderleft"));
    EXPECT_EQ(DescribeLaunch(pair), "Started 2 clients: Goalie, Defender Left.");
}

TEST(SquadstartLaunch, SynchModeStartsEveryClientWithTheOptionBeforeItsWords)
{
    RecordingStarter starter;
    SquadstartSettings s = Team({true, false, false, false, true});
    s.synchMode = true;
    LaunchTickedRoles(s, starter, "/w");
    ASSERT_EQ(starter.calls.size(), 2u);
    EXPECT_EQ(starter.calls[0].arguments,
              (std::vector<std::string>{"--synch", "TeamName", "goalie", "localhost", "6000"}));
    EXPECT_EQ(starter.calls[1].arguments,
              (std::vector<std::string>{"--synch", "TeamName", "defenderright", "localhost", "6000"}));
}

TEST(SquadstartLaunch, AFailedStartGoesOnAndIsNamed)
{
    RecordingStarter starter;
    starter.failKeys = {"goalie", "defenderleft"};
    // Four roles are ticked and two of them fail. A failed start is recorded as a call too, hence
    // four calls and not two.
    const LaunchReport report = LaunchTickedRoles(Team({true, true, false, true, true}), starter, "/w");
    ASSERT_EQ(starter.calls.size(), 4u); // the failures did not stop the rest
    EXPECT_FALSE(report.AllStarted());
    EXPECT_EQ(report.Failed(), (std::vector<std::string_view>{"Goalie", "Defender Left"}));
    EXPECT_EQ(DescribeLaunch(report), "Not started: Goalie, Defender Left (cannot run \"/opt/team/client\"). "
                                      "Started: Offender Left, Defender Right.");

    RecordingStarter none;
    none.failKeys = {"offenderright"};
    // When no client started, the "Started:" sentence is left out.
    EXPECT_EQ(DescribeLaunch(LaunchTickedRoles(Team({false, false, true, false, false}), none, "/w")),
              "Not started: Offender Right (cannot run \"/opt/team/client\").");
}

TEST(SquadstartLaunch, AnEmptyClientPathStartsNothingAndSaysSo)
{
    RecordingStarter starter;
    SquadstartSettings s = Team({true, false, false, false, true});
    s.clientPath.clear();
    // The empty path is caught before the starter is asked. Both ticked roles still count as not
    // started, with a reason of their own instead of "cannot run".
    const LaunchReport report = LaunchTickedRoles(s, starter, "/w");
    EXPECT_TRUE(starter.calls.empty());
    EXPECT_EQ(DescribeLaunch(report), "Not started: Goalie, Defender Right (no client path).");
}

TEST(SquadstartLaunch, SettingsThatWouldBeReadAsSomethingElseAreRefused)
{
    struct Case {
        const char* team;
        const char* address;
        const char* port;
        const char* problem; // empty: fine
    };
    // Each refused row has exactly one bad field, so the order of the checks is not covered. The
    // port rows sit on both sides of the limits: 1 and 65535 pass, 0 and 65536 do not. "60 00"
    // must be refused as a whole, not read as 60.
    const Case cases[] = {
        {"TeamName", "localhost", "6000", ""},
        {"Reds", "10.0.0.2", "1", ""},
        {"Reds", "10.0.0.2", "65535", ""},
        {"Two Words", "localhost", "6000",
         "The team name \"Two Words\" is not one word (letters, digits and signs, no blanks): nothing started."},
        {"", "localhost", "6000",
         "The team name \"\" is not one word (letters, digits and signs, no blanks): nothing started."},
        {"Reds(goalie)", "localhost", "6000",
         "The team name \"Reds(goalie)\" is not one word (letters, digits and signs, no blanks): nothing started."},
        {"Reds", "local host", "6000", "The server address \"local host\" is not one word: nothing started."},
        {"Reds", "localhost", "0", "The port \"0\" is not a number from 1 to 65535: nothing started."},
        {"Reds", "localhost", "65536", "The port \"65536\" is not a number from 1 to 65535: nothing started."},
        {"Reds", "localhost", "60 00", "The port \"60 00\" is not a number from 1 to 65535: nothing started."},
        {"Reds", "localhost", "abc", "The port \"abc\" is not a number from 1 to 65535: nothing started."},
        {"Reds", "localhost", "", "The port \"\" is not a number from 1 to 65535: nothing started."},
        {"Reds", "localhost", "-6000", "The port \"-6000\" is not a number from 1 to 65535: nothing started."},
    };
    for (const Case& c : cases) {
        SquadstartSettings s = Team({true, false, false, false, false});
        s.teamName = c.team;
        s.address = c.address;
        s.port = c.port;
        // One check serves all the rows, so the row's values are printed to tell which one failed.
        EXPECT_EQ(LaunchSettingsProblem(s), c.problem) << c.team << "|" << c.address << "|" << c.port;
    }
}
