// The command line, the startup choice and client.ini.

#include "CClientStartup.h"
#include "CCommandLine.h"
#include "ClientRoles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace {

// The position in both arrays is the role index, so key and display name must stay in step:
// "offenderright" is 2 and shows as "Offender Right". The settings file stores the same index, so
// reordering the table would change what saved files mean.
TEST(PlayerStartup, RoleTableKeysAndNames)
{
    const char* keys[] = {"goalie", "offenderleft", "offenderright", "defenderleft", "defenderright"};
    const char* names[] = {"Goalie", "Offender Left", "Offender Right", "Defender Left", "Defender Right"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(RoleFromKey(keys[i]), i);
        EXPECT_EQ(RoleDisplayName(i), names[i]);
    }
    // The lookup is exact: a capital letter, a trailing blank or a mere prefix such as "offender"
    // gives -1 instead of the nearest role.
    for (const char* other : {"Goalie", "striker", "", "goalie ", "offender"})
        EXPECT_EQ(RoleFromKey(other), -1) << other;
    // 5 and -1 lie just outside the valid range 0 to 4 on either side, and both get the fallback
    // name.
    EXPECT_EQ(RoleDisplayName(5), "Unknown Player");
    EXPECT_EQ(RoleDisplayName(-1), "Unknown Player");
}

// One argument list with the result expected from it. Empty texts mean that the option was not
// given or that no error arose; words holds what is left for the startup choice.
struct OptionCase {
    std::vector<std::string> args;
    bool help;
    const char* trace;
    const char* replay;
    const char* error;
    std::vector<std::string> words;
};

// Option reading stops at the first plain word, so in "A goalie --trace x" all four stay words. A
// "--" also ends it and is itself dropped, which lets a later "--trace" through as a word. In the
// error rows no words come back, even where "A" follows the unknown option.
TEST(PlayerStartup, OptionsComeOffTheFrontBeforeTheWords)
{
    const OptionCase cases[] = {
        {{"teamName", "goalie", "localhost", "6000"}, false, "", "", "", {"teamName", "goalie", "localhost", "6000"}},
        {{"--trace", "t.txt", "A", "goalie"}, false, "t.txt", "", "", {"A", "goalie"}},
        {{"--replay=log.txt", "--trace=t", "A", "goalie"}, false, "t", "log.txt", "", {"A", "goalie"}},
        {{"--help"}, true, "", "", "", {}},
        {{"-h", "A"}, true, "", "", "", {"A"}},
        {{"--", "--trace", "x"}, false, "", "", "", {"--trace", "x"}},
        {{"A", "goalie", "--trace", "x"}, false, "", "", "", {"A", "goalie", "--trace", "x"}},
        {{"--trace"}, false, "", "", "--trace needs a file name", {}},
        {{"--replay="}, false, "", "", "--replay needs a file name", {}},
        {{"--verbose", "A"}, false, "", "", "unknown option --verbose", {}},
    };
    for (const OptionCase& c : cases) {
        ClientOptions o = ExtractOptions(c.args);
        // Names the failing row by its first argument; the check for an empty list keeps args[0]
        // from being read when there is none.
        SCOPED_TRACE(c.args.empty() ? "" : c.args[0]);
        EXPECT_EQ(o.help, c.help);
        EXPECT_EQ(o.traceFile, c.trace);
        EXPECT_EQ(o.replayFile, c.replay);
        EXPECT_EQ(o.error, c.error);
        EXPECT_EQ(o.words, c.words);
    }
}

struct WordsCase {
    std::vector<std::string> words;
    int count;
    std::vector<std::string> slots; // slot 1 first
};

// The last word lands in slot 1, so port, host, role and team keep their slots whatever precedes
// them: of six words, "extra" and "more" fall away. The program path is not counted either, though
// slots would be free for it. Blanks around a word are trimmed, while an empty word still takes
// its slot, so the ones after it do not shift.
TEST(PlayerStartup, WordsAreTakenFromTheEndBackwards)
{
    const WordsCase cases[] = {
        {{"teamName", "goalie", "localhost", "6000"}, 4, {"6000", "localhost", "goalie", "teamName"}},
        {{"extra", "more", "teamName", "goalie", "localhost", "6000"}, 4, {"6000", "localhost", "goalie", "teamName"}},
        {{"C:\\Program Files\\client.exe", "teamName", "goalie"}, 2, {"goalie", "teamName"}},
        {{" teamName ", "goalie", "", "6000"}, 4, {"6000", "", "goalie", "teamName"}},
        {{}, 0, {}},
    };
    for (const WordsCase& c : cases) {
        WordSlots wordSlots;
        EXPECT_EQ(ParseCommandLine(c.words, wordSlots), c.count);
        for (std::size_t i = 0; i < c.slots.size(); ++i)
            EXPECT_EQ(wordSlots[i], c.slots[i]);
    }
}

// Gives each test its own temporary settings file, which exists and is empty until Write fills it.
class PlayerInfoFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkstemp replaces the X characters in place, so this must be a writable array, not a
        // pointer to a literal.
        char pattern[] = "/tmp/player-ini-XXXXXX";
        int fd = ::mkstemp(pattern);
        ASSERT_GE(fd, 0);
        ::close(fd);
        path = pattern;
    }
    // The result is ignored because a test may already have removed the path itself.
    void TearDown() override { std::remove(path.c_str()); }
    void Write(const std::string& content)
    {
        // Binary mode keeps CR and LF exactly as given, and truncation drops the previous row's
        // text when a test writes repeatedly. The stream closes on return, so the content is on
        // file before anything reads it.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << content;
    }
    std::string path;
};

// Runs the two startup steps in their required order: the count from parsing tells the choice how
// many slots were filled. Options are not stripped here, so callers pass plain words.
StartupChoice Choose(const std::vector<std::string>& words, const std::string& ini)
{
    WordSlots wordSlots;
    int count = ParseCommandLine(words, wordSlots);
    return ChooseStartup(count, wordSlots, ini);
}

TEST_F(PlayerInfoFile, CommandLineOfTwoOrMoreWordsWinsOverTheFile)
{
    // These values differ from the ones expected below, so anything leaking in from the file would
    // show up.
    Write("fileTeam\nfilehost\n7000\n4\n1\n");
    StartupChoice full = Choose({"teamName", "goalie", "somehost", "6000"}, path);
    EXPECT_TRUE(full.autoStart);
    EXPECT_EQ(full.settings.roleIndex, 0);
    EXPECT_EQ(full.settings.teamName, "teamName");
    EXPECT_EQ(full.settings.host, "somehost");
    EXPECT_EQ(full.settings.port, "6000");
    EXPECT_FALSE(full.settings.statsShown);

    // An unknown role blocks the automatic start but keeps the other words; the role falls back to
    // 2 and the rejected key is handed back.
    StartupChoice unknown = Choose({"teamName", "striker", "somehost", "6000"}, path);
    EXPECT_FALSE(unknown.autoStart);
    EXPECT_EQ(unknown.unknownRoleKey, "striker");
    EXPECT_EQ(unknown.settings.teamName, "teamName");
    EXPECT_EQ(unknown.settings.host, "somehost");
    EXPECT_EQ(unknown.settings.roleIndex, 2);

    // With two words, host and port stay empty; neither the file nor the defaults fill them in.
    StartupChoice two = Choose({"teamName", "goalie"}, path);
    EXPECT_TRUE(two.autoStart);
    EXPECT_EQ(two.settings.host, "");
    EXPECT_EQ(two.settings.port, "");
    EXPECT_FALSE(two.infoFileRead);
}

TEST_F(PlayerInfoFile, ZeroOrOneWordReadsTheFileOrTheDefaults)
{
    Write("fileTeam\r\nfilehost\r\n7000\r\n4\r\n1\r\n");
    // A single word counts as none: "one" does not even replace the team name from the file.
    for (const std::vector<std::string>& words : {std::vector<std::string>{}, std::vector<std::string>{"one"}}) {
        StartupChoice c = Choose(words, path);
        EXPECT_FALSE(c.autoStart);
        EXPECT_TRUE(c.infoFileRead);
        EXPECT_EQ(c.settings.teamName, "fileTeam");
        EXPECT_EQ(c.settings.host, "filehost");
        EXPECT_EQ(c.settings.port, "7000");
        EXPECT_EQ(c.settings.roleIndex, 4);
        EXPECT_TRUE(c.settings.statsShown);
    }
    StartupChoice none = Choose({}, path + ".missing");
    EXPECT_FALSE(none.infoFileRead);
    EXPECT_EQ(none.settings.teamName, "teamName");
    EXPECT_EQ(none.settings.host, "localhost");
    EXPECT_EQ(none.settings.port, "6000");
    EXPECT_EQ(none.settings.roleIndex, 2);
    EXPECT_FALSE(none.settings.statsShown);
}

TEST_F(PlayerInfoFile, ShortOrOddFilesReadSafely)
{
    // Reading succeeds even when lines are missing. A missing role gives 0, whereas 9 or -1 gives
    // the default 2; a fifth line of 5 counts as true just like 1.
    struct Case {
        const char* content;
        int role;
        bool stats;
    } cases[] = {
        {"a\nb\nc\n1\n0\n", 1, false}, {"a\nb\nc\n3\n", 3, false}, // missing fifth line
        {"a\nb\n", 0, false},                                      // missing role reads as 0
        {"a\nb\nc\n9\n1\n", 2, true},                              // role out of range: the default role
        {"a\nb\nc\n-1\n5\n", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        Write(c.content);
        // A new object per row, so no value from the row before can hide a field that was left
        // unset.
        CClientSettings s;
        ASSERT_TRUE(s.ReadInfoFile(path));
        EXPECT_EQ(s.roleIndex, c.role);
        EXPECT_EQ(s.statsShown, c.stats);
    }
}

// LF, CR LF and CR alone end the lines alike; a directory named client.ini
// is no settings file, so the defaults apply.
TEST_F(PlayerInfoFile, AnyLineEndReadsTheSameAndADirectoryGivesTheDefaults)
{
    for (const char* end : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(end == std::string("\r") ? "CR" : end == std::string("\n") ? "LF" : "CR LF");
        std::string e = end;
        Write("Reds" + e + "10.0.0.7" + e + "6010" + e + "3" + e + "1" + e);
        CClientSettings s;
        ASSERT_TRUE(s.ReadInfoFile(path));
        EXPECT_EQ(s.teamName, "Reds");
        EXPECT_EQ(s.host, "10.0.0.7");
        EXPECT_EQ(s.port, "6010");
        EXPECT_EQ(s.roleIndex, 3);
        EXPECT_TRUE(s.statsShown);
    }
    // An empty line between CR LF ends stays a line of its own.
    Write("Reds\r\n\r\n6010\r\n");
    // Both checks are needed: if the line ends were merged, host would be "6010"; if CR and LF
    // each ended a line, port would be empty.
    CClientSettings gap;
    ASSERT_TRUE(gap.ReadInfoFile(path));
    EXPECT_EQ(gap.host, "");
    EXPECT_EQ(gap.port, "6010");

    // The temporary file has to go first, since mkdir fails on an existing path.
    std::remove(path.c_str());
    ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
    StartupChoice c = Choose({}, path);
    ::rmdir(path.c_str());
    EXPECT_FALSE(c.infoFileRead);
    EXPECT_EQ(c.settings.teamName, "teamName");
    EXPECT_EQ(c.settings.host, "localhost");
    EXPECT_EQ(c.settings.port, "6000");
    EXPECT_EQ(c.settings.roleIndex, 2);
}

TEST_F(PlayerInfoFile, WrittenSettingsReadBackAndTheFileHasFiveLines)
{
    CClientSettings s;
    s.teamName = "Reds";
    s.host = "10.0.0.7";
    s.port = "6010";
    s.roleIndex = 3;
    s.statsShown = true;
    ASSERT_TRUE(s.WriteInfoFile(path));
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator stop this from being parsed as a function
    // declaration.
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "Reds\n10.0.0.7\n6010\n3\n1\n");
    CClientSettings back;
    ASSERT_TRUE(back.ReadInfoFile(path));
    EXPECT_EQ(back.teamName, "Reds");
    EXPECT_EQ(back.roleIndex, 3);
    EXPECT_TRUE(back.statsShown);
    // The parent directory is absent, so the file cannot be created and the failure must be
    // reported by the return value.
    EXPECT_FALSE(s.WriteInfoFile("/nonexistent-dir/client.ini"));
}

} // namespace
