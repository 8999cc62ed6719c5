/*
 * Tests how named settings reach the variables bound to them, whether they come from a single
 * line, bracketed groups, a settings file or the command line. A CParamList looks up the name, and
 * the type of the entry decides how the value text is read. CCoachOptions supplies a ready-made
 * list with defaults, so a setting that was not accepted shows up as an unchanged default.
 */
#include "CCoachOptions.h"
#include "CParamList.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// One variable of each entry type, bound to a list. The entries write into the members of this
// very object, so a copy's list would not be tied to the copy's own values.
struct Values {
    std::int32_t count = 1;
    float ratio = 1.5f;
    bool flag = false;
    bool sw = false;
    std::string name = "old";
    CParamList list;
    Values()
    {
        list.AddEntry(ParamEntry::Integer("count", count));
        list.AddEntry(ParamEntry::Real("ratio", ratio));
        list.AddEntry(ParamEntry::Flag("flag", flag));
        list.AddEntry(ParamEntry::Switch("sw", sw));
        list.AddEntry(ParamEntry::Text("name", name, 5));
    }
};

std::string TempPath(const char* name) { return testing::TempDir() + name; }

} // namespace

TEST(CoachParamList, ParseParamLineByType)
{
    Values v;
    v.list.ParseParamLine("count 42");
    v.list.ParseParamLine("ratio -7.25");
    // A flag becomes true by being named; the text after it does not matter.
    v.list.ParseParamLine("flag whatever");
    // A text value ends before the closing parenthesis.
    v.list.ParseParamLine("name Blue)");
    EXPECT_EQ(v.count, 42);
    EXPECT_FLOAT_EQ(v.ratio, -7.25f);
    EXPECT_TRUE(v.flag);
    EXPECT_EQ(v.name, "Blue");

    v.list.ParseParamLine("name Rainbows"); // cut to the capacity
    EXPECT_EQ(v.name, "Rainb");
    v.list.ParseParamLine("count x"); // not a number: unchanged
    // Beyond the 32-bit range of 2147483647, so the old 42 stays. This differs from
    // ExprCursor::ReadInt, which stops at the largest int.
    v.list.ParseParamLine("count 99999999999");
    v.list.ParseParamLine("Count 5"); // names are case-sensitive
    v.list.ParseParamLine("nothing 5");
    v.list.ParseParamLine("");
    EXPECT_EQ(v.count, 42);

    // A switch is true for exactly "on" or for no value at all; other text, even "on)" or "ON",
    // turns it off.
    struct SwitchCase {
        const char* line;
        bool value;
    } switches[] = {{"sw on", true}, {"sw off", false}, {"sw", true}, {"sw on)", false}, {"sw ON", false}};
    for (const SwitchCase& c : switches) {
        // Starts from the opposite value, so the check passes only if the line really wrote the
        // switch.
        v.sw = !c.value;
        v.list.ParseParamLine(c.line);
        EXPECT_EQ(v.sw, c.value) << c.line;
    }
}

TEST(CoachParamList, LaterEntryWinsAndGroupsSetEveryNamedValue)
{
    std::int32_t first = 0, second = 0;
    CParamList list;
    list.AddEntry(ParamEntry::Integer("dup", first));
    list.AddEntry(ParamEntry::Integer("dup", second));
    // Both dup groups go to the entry added last, which takes 3 and then 5; the words between the
    // groups are skipped.
    list.ParseGroups("msg (dup 3) (unknown 4) junk (dup 5)");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 5);
    list.Clear();
    EXPECT_EQ(list.Find("dup"), nullptr);
}

TEST(CoachParamList, CommandLineReadsFilesFirstThenArgumentsInOrder)
{
    std::string conf = TempPath("coach_a.conf");
    {
        std::ofstream out(conf);
        // Covers a colon after the name, a commented line, a CR LF end and an empty line. The host
        // and do_mat_log values are there to be overridden by the arguments below.
        out << "host: 10.0.0.9\n# team_name Hidden\nteam_name Reds\r\ndo_mat_log off\n\n";
    }
    CCoachOptions options;
    std::vector<std::string> args = {"-file",       conf, "-host",          "192.168.1.5",
                                     "-do_mat_log", "on", "-mat_file_name", "m.log"};
    // The pointers lead into the strings of args, which must stay unchanged until the parse is
    // done.
    std::vector<const char*> argv;
    for (auto& a : args)
        argv.push_back(a.c_str());
    options.params.ParseArguments(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(options.host, "192.168.1.5");
    EXPECT_EQ(options.team_name, "Reds");
    EXPECT_TRUE(options.do_mat_log);
    EXPECT_EQ(options.mat_file_name, "m.log");
}

TEST(CoachParamList, CommandLineValueRules)
{
    // A version of 7.0 is the default and so means untouched. Text that is no number turns it into
    // 0, unlike an integer entry, which keeps its value. An unknown key is reported in ignored
    // together with the word after it.
    struct Case {
        std::vector<const char*> args;
        bool actLog, offCoach;
        float version;
        std::vector<std::string> ignored;
    } cases[] = {
        {{"-do_act_log", "-off_coach"}, true, true, 7.0f, {}},
        {{"-CoachVersion", "6"}, false, false, 6.0f, {}},
        {{"/CoachVersion", "abc"}, false, false, 0.0f, {}},
        {{"-CoachVersion"}, false, false, 7.0f, {}}, // key last: nothing set
        {{"-team", "Reds", "-off_coach", "off"}, false, false, 7.0f, {"-team", "Reds"}},
        {{"-do_act_log", "yes", "-file"}, false, false, 7.0f, {}}, // "-file" last: ignored
    };
    for (const Case& c : cases) {
        // Fresh options for each case, since values would otherwise carry over to the next.
        CCoachOptions options;
        std::vector<std::string> ignored;
        options.params.ParseArguments(static_cast<int>(c.args.size()), c.args.data(), &ignored);
        EXPECT_EQ(options.do_act_log, c.actLog) << c.args[0];
        EXPECT_EQ(options.off_coach, c.offCoach) << c.args[0];
        EXPECT_FLOAT_EQ(options.CoachVersion, c.version) << c.args[0];
        EXPECT_EQ(ignored, c.ignored) << c.args[0];
    }
}

TEST(CoachParamList, SettingsFileLinesAreWholeWithAnyLineEnd)
{
    std::string conf = TempPath("coach_b.conf");
    {
        std::ofstream out(conf);
        // The long comment has 99 characters before " team_name Evil". A reader that took lines in
        // pieces of that length would see the remainder as a setting and change the team name.
        out << "#host 1.2.3.4\n"
            << "act_file_name C:\\logs\\act.log\n"
            << "mat_file_name: run.log\n"
            << "#" << std::string(98, 'x') << " team_name Evil\n" // a comment to its end, however long
            << "do_act_log " << std::string(120, ' ') << "on\n"   // a long setting is one line too
            << "CoachVersion 7.5\n";
    }
    CCoachOptions options;
    options.params.ReadSettingsFile(conf);
    options.params.ReadSettingsFile(TempPath("coach_missing.conf")); // skipped silently
    EXPECT_EQ(options.host, "127.0.0.1");
    EXPECT_EQ(options.team_name, "Coach");
    EXPECT_EQ(options.act_file_name, "C:\\logs\\act.log");
    EXPECT_EQ(options.mat_file_name, "run.log");
    EXPECT_TRUE(options.do_act_log);
    EXPECT_FLOAT_EQ(options.CoachVersion, 7.5f);

    // LF, CR LF and CR alone end a line alike; a comment ends at any of them.
    for (const char* end : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(end == std::string("\r") ? "CR" : end == std::string("\n") ? "LF" : "CR LF");
        std::string text =
            std::string("team_name Reds") + end + "# host 9.9.9.9" + end + "host 10.0.0.2" + end + "off_coach" + end;
        CCoachOptions byEnd;
        std::FILE* file = fmemopen(text.data(), text.size(), "r");
        ASSERT_NE(file, nullptr);
        byEnd.params.ReadSettingsStream(file);
        // The stream is still open after ReadSettingsStream; closing it is left to the caller.
        std::fclose(file);
        EXPECT_EQ(byEnd.team_name, "Reds");
        EXPECT_EQ(byEnd.host, "10.0.0.2");
        EXPECT_TRUE(byEnd.off_coach);
    }
}

TEST(CoachParamList, FileNamesAreKeptWholeUpToTheSystemsLimit)
{
    // 5 + 200 + 1 + 100 + 4 = 310 characters, with neither the directory nor the file name above
    // 204.
    const std::string path = "/tmp/" + std::string(200, 'd') + "/" + std::string(100, 'f') + ".log";
    const std::string tooLong(PATH_MAX + 10, 'p');
    const char* args[] = {"-mat_file_name", path.c_str(), "-act_file_name",
                          tooLong.c_str(),  "-host",      "a-host-name-of-more-than-forty-nine-characters.example.org"};
    CCoachOptions options;
    options.params.ParseArguments(6, args);
    EXPECT_EQ(options.mat_file_name, path);
    // Longer than any path can be: it still cannot name a shorter file.
    EXPECT_GE(options.act_file_name.size(), static_cast<std::size_t>(PATH_MAX));
    // A host is cut to the general text capacity, while file names have the far larger limit
    // checked above.
    EXPECT_EQ(options.host.size(), CCoachOptions::kTextCapacity);

    std::string conf = TempPath("coach_paths.conf");
    // The temporary stream is destroyed at the end of this statement, so the file is complete
    // before it is read.
    std::ofstream(conf) << "act_file_name " << path << "\n";
    CCoachOptions fromFile;
    fromFile.params.ReadSettingsFile(conf);
    EXPECT_EQ(fromFile.act_file_name, path);
}
