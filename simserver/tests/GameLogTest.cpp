// The game log as the field's tools read it: the real line forms (checked
// by a strict reader that accepts the real server's own logs), all 22 slots
// on every show line, versions 5 and 6, and the real naming.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "CaptureFiles.h"
#include "MatchLogNames.h"
#include "RealFormReader.h"
#include "ServerHarness.h"

namespace {

// Makes an empty file with a unique name and returns its path; the caller removes it. mkstemp
// writes the name over the X's, so the template has to be a local array and not a string literal.
std::string TempPath()
{
    char path[] = "/tmp/simserver-log-XXXXXX";
    const int fd = ::mkstemp(path);
    if (fd >= 0)
        ::close(fd);
    return path;
}

// A short match: two players each side, moves, a kick-off, a kick, dashes,
// turns and a change of view, then the log's lines.
std::vector<std::string> PlayAndLog(int version)
{
    const std::string path = TempPath();
    {
        sim::Settings s = ServerHarness::Quiet();
        s.server.game_log_version = version;
        ServerHarness h(s);
        sim::GameLogWriter log;
        std::string error;
        EXPECT_TRUE(log.Open(path, error)) << error;
        // Attached before the players join and before the kick-off, so the writer is in place when
        // the logged part of the match starts.
        h.server.SetLog(&log);
        const int l1 = h.Player(1, "(init Reds (version 5) (goalie))");
        const int l2 = h.Player(2, "(init Reds (version 5))");
        const int r1 = h.Player(3, "(init Blues (version 5) (goalie))");
        const int r2 = h.Player(4, "(init Blues (version 5))");
        h.Say(l1, "(move -50 0)");
        h.Say(l2, "(move -0.5 0)");
        h.Say(r1, "(move -50 0)");
        h.Say(r2, "(move -20 10)");
        h.Cycles(2); // before the kick-off: not logged
        h.server.GetMatch().KickOff('l');
        for (int i = 0; i < 8; ++i) {
            // The first cycle's turn by 0 leaves the kick-off untaken, so the first show line
            // still belongs to kick_off_l. The kick in the second cycle starts play_on, and six
            // dashes fill the eight cycles.
            h.Say(l2, i == 0 ? "(turn 0)" : i == 1 ? "(kick 50 0)" : "(dash 80)");
            h.Say(r2, "(turn 30)");
            h.Say(r1, "(change_view wide low)");
            h.Cycles(1);
        }
        // Closed before the file is read back, so that the lines are complete on disk.
        log.Close();
    }
    auto lines = captures::Lines(path);
    std::remove(path.c_str());
    return lines;
}

// Tests the reader itself, since the other tests rely on its verdict: it has to count the 38 show
// lines of a real log and refuse a damaged one.
TEST(SimServerGameLog, TheStrictReaderTakesTheRealServersLog)
{
    const auto lines = captures::Body("real-server-game-log-head.rcg");
    std::string error;
    EXPECT_EQ(realform::GameLog(lines, &error), 38) << error;
    // ... and rejects a show line that lists only the connected players.
    auto shortened = lines;
    const std::size_t at = shortened[24].find(" ((l 6) ");
    shortened[24] = shortened[24].substr(0, at) + ")";
    EXPECT_EQ(realform::GameLog(shortened, &error), -1);
    EXPECT_NE(error.find("line 25"), std::string::npos) << error;
}

TEST(SimServerGameLog, EveryLineReadsBackInTheRealFormsOfVersions5And6)
{
    for (int version : {6, 5}) {
        SCOPED_TRACE("game_log_version " + std::to_string(version));
        const auto lines = PlayAndLog(version);
        std::string error;
        const long shows = realform::GameLog(lines, &error);
        // One show line for each of the eight cycles played after the kick-off.
        EXPECT_EQ(shows, 8) << error;
        ASSERT_GE(lines.size(), 24u);
        EXPECT_EQ(lines[0], "ULG" + std::to_string(version));
        EXPECT_EQ(lines[21], "(playmode 1 kick_off_l)");
        EXPECT_EQ(lines[22], "(team 1 Reds Blues 0 0)");
        const std::string& first = lines[23];
        // Goalies, the kicker, the waiting slots at the real spots.
        EXPECT_NE(first.find("((l 1) 0 0x9 -50 0 "), std::string::npos) << first;
        EXPECT_NE(first.find("((l 2) 1 0x1 "), std::string::npos) << first;
        EXPECT_EQ(lines[24], "(playmode 2 play_on)");
        // The kicker's state goes from 0x1 to 0x3 in the cycle of its kick: 0x2 is the kick bit.
        EXPECT_NE(lines[25].find("((l 2) 1 0x3 "), std::string::npos) << lines[25];
        // A slot nobody has joined has type 0 and state 0. Its x is three times its number,
        // negative on the left: -9 for left 3 and 33 for right 11.
        EXPECT_NE(first.find(" ((l 3) 0 0 -9 -37 0 0 0 0 (v h 90) "), std::string::npos) << first;
        EXPECT_NE(first.find(" ((r 11) 0 0 33 -37 0 0 0 0 (v h 90) "), std::string::npos) << first;
        // From the right goalie's change_view, sent before the first cycle ran, so the first show
        // line already has the low quality and the wide angle.
        EXPECT_NE(first.find("(v l 180)"), std::string::npos) << first;
        // Compares two truth values, so the focus point has to be there in version 6 and has to be
        // missing in version 5.
        EXPECT_EQ(first.find("(fp ") != std::string::npos, version == 6);
    }
}

TEST(SimServerGameLog, ParameterLinesNameWhatTheRealServerNamesInItsOrder)
{
    const auto real = captures::Body("real-server-game-log-head.rcg");
    const auto ours = PlayAndLog(6);
    ASSERT_GE(ours.size(), 21u);
    for (int i = 1; i <= 20; ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        const std::string head = i == 1 ? "server_param" : i == 2 ? "player_param" : "player_type";
        std::vector<std::string> realNames, ourNames;
        std::string error;
        ASSERT_TRUE(realform::Params(real[static_cast<std::size_t>(i)], head, &realNames, &error)) << error;
        ASSERT_TRUE(realform::Params(ours[static_cast<std::size_t>(i)], head, &ourNames, &error)) << error;
        // The names and their order have to match; the values may differ from the real server's.
        EXPECT_EQ(ourNames, realNames);
    }
    EXPECT_NE(ours[1].find("(game_log_version 6)(game_logging 0)"), std::string::npos);
    EXPECT_NE(ours[1].find("(half_time 300)"), std::string::npos);
    // rfind from position 0 gives 0 only when the line starts with this text.
    EXPECT_EQ(ours[3].rfind("(player_type (id 0)(player_speed_max 1.05)(stamina_inc_max 45)(player_decay 0.4)", 0), 0u);
}

// The dated names carry the stamp, and at the end the teams with their scores; a stopped match
// gets an extra mark. A fixed name has none of these and stays the same from start to end.
TEST(SimServerGameLog, NamesAsTheRealServerGivesThem)
{
    ServerHarness h;
    h.Player(1, "(init Reds (version 5))");
    h.Player(2, "(init Blues (version 5))");
    sim::ServerParams sp;
    sp.game_log_dir = "/logs";
    const sim::LogNaming dated = sim::LogNaming::GameLog(sp);
    EXPECT_EQ(dated.Running("20261219031557"), "/logs/20261219031557-incomplete.rcg");
    EXPECT_EQ(dated.Running("20261219031557", "4711"), "/logs/20261219031557-incomplete-4711.rcg");
    EXPECT_EQ(dated.Final("20261219031557", h.server.GetMatch(), false), "/logs/20261219031557-Reds_0-vs-Blues_0.rcg");
    EXPECT_EQ(dated.Final("20261219031557", h.server.GetMatch(), true),
              "/logs/20261219031557-Reds_0-vs-Blues_0-stopped.rcg");
    sp.text_log_dir = "";
    sp.text_log_fixed_name = "match";
    const sim::LogNaming fixed = sim::LogNaming::TextLog(sp);
    EXPECT_EQ(fixed.Running("x"), "./match.rcl");
    EXPECT_EQ(fixed.Final("x", h.server.GetMatch(), true), "./match.rcl");
    sp.game_log_fixed = true;
    EXPECT_EQ(sim::LogNaming::GameLog(sp).Running("x"), "/logs/simserver.rcg");
    // The name already ends in .rcg, so the extension is not added twice, while "match" above gets
    // its .rcl.
    sp.game_log_fixed_name = "final.rcg";
    EXPECT_EQ(sim::LogNaming::GameLog(sp).Running("x"), "/logs/final.rcg");
}

// Each file is created for real, since Unused goes by what is on disk. A free name comes back
// unchanged; a taken one gets -2 before the extension, then -3 when that is taken as well.
TEST(SimServerGameLog, ASecondMatchOfTheSameNameOverwritesNothing)
{
    char dir[] = "/tmp/simserver-names-XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    const std::string first = std::string(dir) + "/1-Reds_0-vs-Blues_0.rcg";
    EXPECT_EQ(sim::LogNaming::Unused(first), first);
    std::fclose(std::fopen(first.c_str(), "w"));
    EXPECT_EQ(sim::LogNaming::Unused(first), std::string(dir) + "/1-Reds_0-vs-Blues_0-2.rcg");
    std::fclose(std::fopen((std::string(dir) + "/1-Reds_0-vs-Blues_0-2.rcg").c_str(), "w"));
    EXPECT_EQ(sim::LogNaming::Unused(first), std::string(dir) + "/1-Reds_0-vs-Blues_0-3.rcg");
    std::filesystem::remove_all(dir);
}

} // namespace
