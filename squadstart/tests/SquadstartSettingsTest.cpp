/*
 * Fixes the settings file format from both sides: first formatting and parsing in memory, then
 * reading and writing real files in a scratch directory. The text is eleven lines told apart by
 * position alone: team name, address, port, client path, five role ticks, all players and synch
 * mode. The expected strings therefore are the format, and a change in line order would misread
 * files already on disk.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "SquadstartSettings.h"

namespace {

// The four texts all differ and the role ticks alternate, so a line read into the wrong place
// shows up in a comparison. synchMode keeps its initial value, unticked.
SquadstartSettings Sample()
{
    SquadstartSettings s;
    s.teamName = "Red Lions";
    s.address = "10.0.0.2";
    s.port = "6001";
    s.clientPath = "/opt/team/client";
    s.roleTicked = {true, false, true, false, true};
    s.allPlayers = false;
    return s;
}

// Sample() as file text: four texts, the role ticks 1 0 1 0 1, then 0 for all players and 0 for
// synch mode.
const char* const kSampleText = "Red Lions\n10.0.0.2\n6001\n/opt/team/client\n1\n0\n1\n0\n1\n0\n0\n";

// Creates a scratch directory and removes it, with its settings file, at the end of the scope. An
// empty Path() means that creation failed, so a test has to check it before use.
class TempDir {
public:
    TempDir()
    {
        path_ = "/tmp/squadstart-settings-XXXXXX";
        if (mkdtemp(path_.data()) == nullptr) {
            path_.clear();
        }
    }
    ~TempDir()
    {
        std::remove(SquadstartSettingsPath(path_).c_str());
        rmdir(path_.c_str());
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// Returns the raw bytes, so line ends are compared exactly. A file that can't be opened gives an
// empty string, the same as an empty file.
std::string ReadAll(const std::string& path)
{
    std::string text;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        char buffer[256];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
            text.append(buffer, got);
        }
        std::fclose(file);
    }
    return text;
}

} // namespace

TEST(SquadstartSettingsFile, WritesElevenLinesEndedByLineFeeds)
{
    EXPECT_EQ(FormatSquadstartSettings(Sample()), kSampleText);
    SquadstartSettings all = Sample();
    all.roleTicked = {true, true, true, true, true};
    all.allPlayers = true;
    all.synchMode = true;
    EXPECT_EQ(FormatSquadstartSettings(all), "Red Lions\n10.0.0.2\n6001\n/opt/team/client\n1\n1\n1\n1\n1\n1\n1\n");
}

TEST(SquadstartSettingsFile, ReadsWhatItWrote)
{
    // The blank in "Red Lions" has to survive, since a text field is its whole line and not one
    // word.
    EXPECT_EQ(ParseSquadstartSettings(FormatSquadstartSettings(Sample())), Sample());
}

TEST(SquadstartSettingsFile, ReadsWindowsFilesAndShortFiles)
{
    struct Case {
        const char* name;
        std::string text;
        SquadstartSettings expected;
    };
    // Fields not set here keep the values of a plain SquadstartSettings: empty texts and unticked
    // boxes. The short-file rows rely on that.
    SquadstartSettings firstFour;
    firstFour.teamName = "Red Lions";
    firstFour.address = "10.0.0.2";
    firstFour.port = "6001";
    firstFour.clientPath = "/opt/team/client";
    SquadstartSettings goalieOnly = firstFour;
    goalieOnly.roleTicked[0] = true;
    SquadstartSettings teamOnly;
    teamOnly.teamName = "Red Lions";
    SquadstartSettings synch = Sample();
    synch.synchMode = true;

    const Case cases[] = {
        {"CR LF", "Red Lions\r\n10.0.0.2\r\n6001\r\n/opt/team/client\r\n1\r\n0\r\n1\r\n0\r\n1\r\n0\r\n", Sample()},
        {"CR alone", "Red Lions\r10.0.0.2\r6001\r/opt/team/client\r1\r0\r1\r0\r1\r0\r", Sample()},
        {"mixed line ends", "Red Lions\r10.0.0.2\n6001\r\n/opt/team/client\r1\n0\r\n1\r0\n1\r\n0", Sample()},
        {"an empty line between CR LF ends", "\r\n10.0.0.2\r\n",
         [] {
             SquadstartSettings s;
             s.address = "10.0.0.2";
             return s;
         }()},
        {"no line end on the last line", "Red Lions\n10.0.0.2\n6001\n/opt/team/client\n1\n0\n1\n0\n1\n0", Sample()},
        {"empty file", "", SquadstartSettings{}},
        // Missing lines are empty texts and unticked boxes, not the defaults.
        {"four lines", "Red Lions\n10.0.0.2\n6001\n/opt/team/client\n", firstFour},
        {"five lines, CR LF, no last line end", "Red Lions\r\n10.0.0.2\r\n6001\r\n/opt/team/client\r\n1", goalieOnly},
        {"one line without end", "Red Lions", teamOnly},
        // A file of ten lines, as written before the Synch Mode tick.
        {"ten lines: synch mode unticked", "Red Lions\n10.0.0.2\n6001\n/opt/team/client\n1\n0\n1\n0\n1\n0\n", Sample()},
        {"eleventh line ticked", "Red Lions\n10.0.0.2\n6001\n/opt/team/client\n1\n0\n1\n0\n1\n0\n1\n", synch},
        {"lines beyond eleven are ignored", std::string(kSampleText) + "extra\n1\n", Sample()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseSquadstartSettings(c.text), c.expected);
    }
}

TEST(SquadstartSettingsFile, TickLinesTakeTheirLeadingInteger)
{
    // A tick is a leading integer other than zero, after optional blanks and a sign. "0x1" stops
    // at the x and gives 0, "007" gives 7, and "- 1" has no digit right after its sign. The row of
    // twenty nines exceeds 64 bits and must still count as ticked, so overflow may not wrap to
    // zero or fail.
    const std::pair<const char*, bool> cases[] = {
        {"1", true},    {"0", false},  {"", false},    {"yes", false}, {"x1", false},  {"true", false},
        {"1abc", true}, {" 1", true},  {"\t1", true},  {"2", true},    {"-1", true},   {"+0", false},
        {"-0", false},  {"00", false}, {"0x1", false}, {"007", true},  {"- 1", false}, {"99999999999999999999", true},
    };
    for (const auto& [line, ticked] : cases) {
        SCOPED_TRACE(line);
        EXPECT_EQ(ReadTick(line), ticked);
    }
    // In a file, a flag line that is not a number leaves its box unticked.
    const SquadstartSettings s = ParseSquadstartSettings("T\nh\n6000\nc\nyes\n1\non\n1x\nX\nticked\n");
    // Lines five to nine are "yes", "1", "on", "1x" and "X", so only the second and fourth roles
    // are ticked. Line ten, "ticked", belongs to allPlayers.
    EXPECT_EQ(s.roleTicked, (std::array<bool, 5>{false, true, false, true, false}));
    EXPECT_FALSE(s.allPlayers);
}

TEST(SquadstartSettingsFile, LongLinesAreReadWhole)
{
    // A reader with a fixed line buffer would cut this name and take the rest of it for the
    // following lines.
    const std::string longTeam(100000, 'a');
    SquadstartSettings s = Sample();
    s.teamName = longTeam;
    EXPECT_EQ(ParseSquadstartSettings(FormatSquadstartSettings(s)).teamName, longTeam);
}

TEST(SquadstartSettingsFile, PathJoinsTheDirectoryWithASlash)
{
    // A slash is added only where the directory doesn't already end in one, so the root directory
    // doesn't give "//squadstart.ini".
    EXPECT_EQ(SquadstartSettingsPath("/home/u/team"), "/home/u/team/squadstart.ini");
    EXPECT_EQ(SquadstartSettingsPath("/home/u/team/"), "/home/u/team/squadstart.ini");
    EXPECT_EQ(SquadstartSettingsPath("/"), "/squadstart.ini");
}

TEST(SquadstartSettingsFile, DefaultsWhenThereIsNoFile)
{
    // These defaults are not the same as a plain SquadstartSettings, whose texts are empty. They
    // serve when there is no file at all, while a short file gets empty texts instead.
    const SquadstartSettings d = DefaultSquadstartSettings("/opt/team/client");
    EXPECT_EQ(d.teamName, "TeamName");
    EXPECT_EQ(d.address, "localhost");
    EXPECT_EQ(d.port, "6000");
    EXPECT_EQ(d.clientPath, "/opt/team/client");
    // With no role ticked by default, a launch without a settings file has nothing to start.
    EXPECT_EQ(d.roleTicked, (std::array<bool, 5>{}));
    EXPECT_FALSE(d.allPlayers);
}

TEST(SquadstartSettingsFile, WritesAndReadsAFile)
{
    TempDir dir;
    ASSERT_FALSE(dir.Path().empty());
    const std::string path = SquadstartSettingsPath(dir.Path());
    ASSERT_TRUE(WriteSquadstartSettings(path, Sample()));
    EXPECT_EQ(ReadAll(path), kSampleText);
    SquadstartSettings read;
    ASSERT_TRUE(ReadSquadstartSettings(path, read));
    EXPECT_EQ(read, Sample());

    // Writing again empties the file first.
    SquadstartSettings shorter;
    // The new text has 18 bytes and the old one 55. Without emptying the file first, the tail of
    // the old settings would remain after the new lines.
    ASSERT_TRUE(WriteSquadstartSettings(path, shorter));
    EXPECT_EQ(ReadAll(path), "\n\n\n\n0\n0\n0\n0\n0\n0\n0\n");
}

TEST(SquadstartSettingsFile, FilesThatCannotBeUsedAreReportedAndChangeNothing)
{
    TempDir dir;
    ASSERT_FALSE(dir.Path().empty());
    // Filled with values other than the initial ones, so that a failed read that clears or partly
    // fills its target is caught by the comparison further down.
    SquadstartSettings untouched = Sample();
    EXPECT_FALSE(ReadSquadstartSettings(SquadstartSettingsPath(dir.Path()), untouched));
    std::string problem;
    // An empty problem together with false means that there is no file; a non-empty one gives the
    // reason why an existing file can't be read. Callers need this to tell a first run from a real
    // failure.
    EXPECT_FALSE(ReadSquadstartSettings(SquadstartSettingsPath(dir.Path()), untouched, &problem));
    EXPECT_EQ(problem, ""); // no file at all
    // A directory in the file's place can be opened but not read: that is
    // a file that cannot be read, not a missing one.
    EXPECT_FALSE(ReadSquadstartSettings(dir.Path(), untouched, &problem));
    EXPECT_EQ(problem, "Is a directory");
    EXPECT_EQ(untouched, Sample());
    // Writing doesn't create missing parent directories, and a directory can't be opened for
    // writing; both must come back as false.
    EXPECT_FALSE(WriteSquadstartSettings(dir.Path() + "/missing/squadstart.ini", Sample()));
    EXPECT_FALSE(WriteSquadstartSettings(dir.Path(), Sample()));
}
