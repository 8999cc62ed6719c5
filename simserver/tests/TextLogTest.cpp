// The text log of a short match: every command of players and coaches as
// received, the referee's messages, each with the cycle and the step of
// stopped time, in the real server's line form.

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <unistd.h>

#include "CaptureFiles.h"
#include "ServerHarness.h"

namespace {

// T,S<TAB>Recv TEAM_WHO: COMMAND  or  T,S<TAB>(referee MODE)
const std::regex kLine(R"(^\d+,\d+\t(Recv [A-Za-z0-9_+\-]+_(\d+|Coach): .+|\(referee [a-z_0-9]+\))$)");

TEST(SimServerTextLog, TheLineFormReadsTheRealServersLog)
{
    const auto lines = captures::Body("real-server-text-log.rcl");
    ASSERT_GT(lines.size(), 100u);
    for (const auto& l : lines)
        EXPECT_TRUE(std::regex_match(l, kLine)) << l;
}

TEST(SimServerTextLog, ShortMatchLogsCommandsAndRefereeWithStoppedSteps)
{
    char path[] = "/tmp/simserver-rcl-XXXXXX";
    const int fd = ::mkstemp(path);
    ASSERT_GE(fd, 0);
    ::close(fd);
    {
        ServerHarness h;
        sim::TextLogWriter log;
        std::string error;
        ASSERT_TRUE(log.Open(path, error)) << error;
        h.server.SetTextLog(&log);
        h.Cycles(2);
        const int g = h.Player(1, std::string("(init Reds (version 5.00) (goalie))") + '\0');
        h.Say(g, "(move -50 0)");
        const int b = h.Player(2, "(init Blues (version 5.00) )");
        h.Cycles(3);
        const int coach = h.Coach(3, "(init Reds(version 7.00))");
        h.Say(coach, "(eye on)");
        h.Player(4, "(init Nobody (version 1))"); // refused: not logged
        h.Say(b, "(dash 100)\n(turn 10)");        // a line break cannot forge a line
        h.server.GetMatch().KickOff('l');
        h.Cycles(2);
        h.Say(g, "(turn 30)");
        h.server.OnInitDatagram(sim::InitPort::Player, ServerHarness::Peer(1), "(dash 10)");
        log.Close();
    }
    const auto lines = captures::Lines(path);
    std::remove(path);
    for (const auto& l : lines)
        EXPECT_TRUE(std::regex_match(l, kLine)) << l;
    const std::vector<std::string> expected = {
        "0,2\tRecv Reds_1: (init Reds (version 5.00) (goalie))",
        "0,2\tRecv Reds_1: (move -50 0)",
        "0,2\tRecv Blues_1: (init Blues (version 5.00) )",
        "0,5\tRecv Reds_Coach: (init Reds(version 7.00))",
        "0,5\tRecv Reds_Coach: (eye on)",
        "0,5\tRecv Blues_1: (dash 100) (turn 10)",
        "0,5\t(referee kick_off_l)",
        "2,0\tRecv Reds_1: (turn 30)",
        "2,0\tRecv Reds_1: (dash 10)",
    };
    EXPECT_EQ(lines, expected);
}

} // namespace
