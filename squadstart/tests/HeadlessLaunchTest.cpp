/*
 * Runs RunHeadlessLaunch against a real settings file in a scratch directory, with a recording
 * starter in place of real process starts, so no client program is run. A test writes its settings
 * first where it needs them, then makes the call and checks up to three results: the return value,
 * the starts that were recorded and the report text. The fixture owns the directory, so each test
 * begins without a settings file.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "HeadlessLaunch.h"
#include "RecordingStarter.h"
#include "SquadstartSettings.h"

namespace {

class SquadstartHeadless : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X characters in place, so the template has to sit in a writable
        // buffer; afterwards dir_ holds the real name.
        dir_ = "/tmp/squadstart-headless-XXXXXX";
        ASSERT_NE(mkdtemp(dir_.data()), nullptr);
    }
    void TearDown() override
    {
        // rmdir only removes an empty directory, so the settings file goes first. Where a test
        // wrote none, the remove fails and that is ignored.
        std::remove(SquadstartSettingsPath(dir_).c_str());
        rmdir(dir_.c_str());
    }

    std::string dir_;
};

} // namespace

TEST_F(SquadstartHeadless, StartsTheTickedRolesAndReports)
{
    SquadstartSettings s = DefaultSquadstartSettings("/opt/team/client");
    // Ticks go by position: index 0 is the goalie and index 4 the right defender, which gives the
    // two calls expected below.
    s.roleTicked = {true, false, false, false, true};
    ASSERT_TRUE(WriteSquadstartSettings(SquadstartSettingsPath(dir_), s));

    RecordingStarter starter;
    std::ostringstream out;
    // The client path passed here differs from the one in the file. The report shows
    // /opt/team/client, so the file's path wins when a file exists.
    EXPECT_EQ(RunHeadlessLaunch(dir_, "/unused/client", "/work", starter, out), 0);
    ASSERT_EQ(starter.calls.size(), 2u);
    EXPECT_EQ(starter.calls[1].arguments, (std::vector<std::string>{"TeamName", "defenderright", "localhost", "6000"}));
    EXPECT_EQ(starter.calls[1].workingDirectory, "/work");
    EXPECT_EQ(out.str(), "Squadstart: settings from " + SquadstartSettingsPath(dir_) +
                             "\n"
                             "started Goalie: /opt/team/client TeamName goalie localhost 6000\n"
                             "started Defender Right: /opt/team/client TeamName defenderright "
                             "localhost 6000\n"
                             "Squadstart: Started 2 clients: Goalie, Defender Right.\n");
}

TEST_F(SquadstartHeadless, AFailureGivesExitStatusOne)
{
    SquadstartSettings s = DefaultSquadstartSettings("/opt/team/client");
    s.roleTicked = {true, true, false, false, false};
    ASSERT_TRUE(WriteSquadstartSettings(SquadstartSettingsPath(dir_), s));
    RecordingStarter starter;
    // The starter refuses a start when an argument equals one of these words. The launch must
    // still go on to the next ticked role, hence two recorded calls although the first fails.
    starter.failKeys = {"goalie"};
    std::ostringstream out;
    EXPECT_EQ(RunHeadlessLaunch(dir_, "/unused/client", "/work", starter, out), 1);
    EXPECT_EQ(starter.calls.size(), 2u);
    EXPECT_NE(out.str().find("NOT started Goalie: "), std::string::npos);
    EXPECT_NE(out.str().find("Not started: Goalie (cannot run \"/opt/team/client\"). "
                             "Started: Offender Left."),
              std::string::npos);
}

TEST_F(SquadstartHeadless, WithoutASettingsFileNothingStartsAndNothingIsWritten)
{
    RecordingStarter starter;
    std::ostringstream out;
    // Nothing ticked counts as success, so the status is 0 and not 1.
    EXPECT_EQ(RunHeadlessLaunch(dir_, "/opt/team/client", "/work", starter, out), 0);
    EXPECT_TRUE(starter.calls.empty());
    EXPECT_NE(out.str().find("no settings file"), std::string::npos);
    EXPECT_NE(out.str().find("No role ticked: nothing started."), std::string::npos);
    struct stat info {};
    EXPECT_NE(stat(SquadstartSettingsPath(dir_).c_str(), &info), 0);
}

TEST_F(SquadstartHeadless, ATeamNameOfTwoWordsOrABadPortStartsNothing)
{
    SquadstartSettings s = DefaultSquadstartSettings("/opt/team/client");
    s.roleTicked = {true, true, false, false, false};
    // A blank would split into an extra argument and push the role key, address and port one place
    // along, so the launch has to refuse before the first start.
    s.teamName = "Two Words";
    ASSERT_TRUE(WriteSquadstartSettings(SquadstartSettingsPath(dir_), s));
    RecordingStarter starter;
    std::ostringstream out;
    EXPECT_EQ(RunHeadlessLaunch(dir_, "/unused/client", "/work", starter, out), 1);
    EXPECT_TRUE(starter.calls.empty());
    EXPECT_NE(out.str().find("Squadstart: The team name \"Two Words\" is not one word"), std::string::npos)
        << out.str();

    // The team name is made valid first, leaving the port as the only reason to refuse: 70000 lies
    // above 65535. The starter is shared by both runs, so its empty call list covers both.
    s.teamName = "Reds";
    s.port = "70000";
    ASSERT_TRUE(WriteSquadstartSettings(SquadstartSettingsPath(dir_), s));
    std::ostringstream again;
    EXPECT_EQ(RunHeadlessLaunch(dir_, "/unused/client", "/work", starter, again), 1);
    EXPECT_TRUE(starter.calls.empty());
    EXPECT_NE(again.str().find("The port \"70000\" is not a number from 1 to 65535"), std::string::npos);
}

TEST_F(SquadstartHeadless, ASettingsFileThatCannotBeReadIsNotNoSettingsFile)
{
    const std::string path = SquadstartSettingsPath(dir_);
    // A directory at the settings path exists but cannot be read as a file. Unlike removed
    // permission bits, this also fails for root.
    ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    RecordingStarter starter;
    std::ostringstream out;
    EXPECT_EQ(RunHeadlessLaunch(dir_, "/unused/client", "/work", starter, out), 1);
    rmdir(path.c_str());
    EXPECT_EQ(out.str(), "Squadstart: cannot read the settings file " + path + " (Is a directory): nothing started.\n");
    EXPECT_TRUE(starter.calls.empty());
}
