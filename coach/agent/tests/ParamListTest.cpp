#include "CCoachOptions.h"
#include "CParamList.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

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
    v.list.ParseParamLine("flag whatever");
    v.list.ParseParamLine("name Blue)");
    EXPECT_EQ(v.count, 42);
    EXPECT_FLOAT_EQ(v.ratio, -7.25f);
    EXPECT_TRUE(v.flag);
    EXPECT_EQ(v.name, "Blue");

    v.list.ParseParamLine("name Rainbows"); // cut to the capacity
    EXPECT_EQ(v.name, "Rainb");
    v.list.ParseParamLine("count x");       // not a number: unchanged
    v.list.ParseParamLine("count 99999999999");
    v.list.ParseParamLine("Count 5");       // names are case-sensitive
    v.list.ParseParamLine("nothing 5");
    v.list.ParseParamLine("");
    EXPECT_EQ(v.count, 42);

    struct SwitchCase {
        const char* line;
        bool value;
    } switches[] = {{"sw on", true}, {"sw off", false}, {"sw", true}, {"sw on)", false}, {"sw ON", false}};
    for (const SwitchCase& c : switches) {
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
        out << "host: 10.0.0.9\n# team_name Hidden\nteam_name Reds\r\ndo_mat_log off\n\n";
    }
    CCoachOptions options;
    std::vector<std::string> args = {"-file", conf, "-host", "192.168.1.5", "-do_mat_log", "on",
                                     "-mat_file_name", "m.log"};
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
    struct Case {
        std::vector<const char*> args;
        bool actLog, offCoach;
        float version;
        std::vector<std::string> ignored;
    } cases[] = {
        {{"-do_act_log", "-off_coach"}, true, true, 7.0f, {}},
        {{"-CoachVersion", "6"}, false, false, 6.0f, {}},
        {{"/CoachVersion", "abc"}, false, false, 0.0f, {}},
        {{"-CoachVersion"}, false, false, 7.0f, {}},                 // key last: nothing set
        {{"-team", "Reds", "-off_coach", "off"}, false, false, 7.0f, {"-team", "Reds"}},
        {{"-do_act_log", "yes", "-file"}, false, false, 7.0f, {}},  // "-file" last: ignored
    };
    for (const Case& c : cases) {
        CCoachOptions options;
        std::vector<std::string> ignored;
        options.params.ParseArguments(static_cast<int>(c.args.size()), c.args.data(), &ignored);
        EXPECT_EQ(options.do_act_log, c.actLog) << c.args[0];
        EXPECT_EQ(options.off_coach, c.offCoach) << c.args[0];
        EXPECT_FLOAT_EQ(options.CoachVersion, c.version) << c.args[0];
        EXPECT_EQ(ignored, c.ignored) << c.args[0];
    }
}

TEST(CoachParamList, SettingsFileLinesAndPieces)
{
    std::string conf = TempPath("coach_b.conf");
    {
        std::ofstream out(conf);
        out << "#host 1.2.3.4\n"
            << "act_file_name C:\\logs\\act.log\n"
            << "mat_file_name: run.log\n"
            << std::string(99, 'x') << "off_coach\n" // a long line: its second piece is a line of its own
            << "CoachVersion 7.5\n";
    }
    CCoachOptions options;
    options.params.ReadSettingsFile(conf);
    options.params.ReadSettingsFile(TempPath("coach_missing.conf")); // skipped silently
    EXPECT_EQ(options.host, "127.0.0.1");
    EXPECT_EQ(options.act_file_name, "C:\\logs\\act.log");
    EXPECT_EQ(options.mat_file_name, "run.log");
    EXPECT_TRUE(options.off_coach);
    EXPECT_FLOAT_EQ(options.CoachVersion, 7.5f);
}
