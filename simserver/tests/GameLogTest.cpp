// The game log: header, parameter lines and one show line per cycle.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "ServerHarness.h"

namespace {

TEST(SimServerGameLog, HeaderParametersAndOneShowLinePerCycle) {
    char path[] = "/tmp/simserver-log-XXXXXX";
    const int fd = ::mkstemp(path);
    ASSERT_GE(fd, 0);
    ::close(fd);
    {
        ServerHarness h;
        sim::GameLogWriter log;
        std::string error;
        ASSERT_TRUE(log.Open(path, error)) << error;
        h.server.SetLog(&log);
        h.Player(1, "(init Reds (version 5) (goalie))");
        h.Player(2, "(init Blues (version 5))");
        h.server.GetMatch().KickOff('l');
        h.Cycles(3);
        log.Close();
    }
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::remove(path);
    ASSERT_GE(lines.size(), 1u + 2u + 18u + 5u);
    EXPECT_EQ(lines[0], "ULG5");
    EXPECT_EQ(lines[1].rfind("(server_param (goal_width 14.02) ", 0), 0u);
    EXPECT_EQ(lines[2].rfind("(player_param (player_types 18) ", 0), 0u);
    EXPECT_EQ(lines[3].rfind("(player_type (id 0) (player_speed_max 1.05) ", 0), 0u);
    EXPECT_EQ(lines[20].rfind("(player_type (id 17) ", 0), 0u);
    EXPECT_EQ(lines[21], "(playmode 1 kick_off_l)");
    EXPECT_EQ(lines[22], "(team 1 Reds Blues 0 0)");
    EXPECT_EQ(lines[23].rfind("(show 1 ((b) 0 0 0 0) ((l 1) 0 0x9 -3 -37 0 0 0 0 (v h 90) (s 8000 1 1 130600) (c ", 0),
              0u)
        << lines[23];
    EXPECT_NE(lines[23].find(" ((r 1) "), std::string::npos);
    int shows = 0;
    for (const auto& l : lines) shows += l.rfind("(show ", 0) == 0;
    EXPECT_EQ(shows, 3);
}

}  // namespace
