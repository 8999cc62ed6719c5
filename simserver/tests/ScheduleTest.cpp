// The event schedule (cycle steps and visual ticks) and fast mode's waiting.

#include <gtest/gtest.h>

#include "ServerHarness.h"

namespace {

TEST(SimServerSchedule, StepsEvery100MsAndSeesEvery150Ms)
{
    ServerHarness h;
    const int ch = h.Player(1, "(init Reds (version 5))");
    std::vector<long> at;
    std::vector<std::string> kinds;
    for (int i = 0; i < 12; ++i) {
        at.push_back(h.server.NextEventMs());
        kinds.push_back(h.server.NextIsStep() ? "step" : "tick");
        h.server.RunNextEvent();
    }
    const std::vector<long> expected = {40, 80, 100, 120, 150, 190, 200, 230, 270, 300, 300, 340};
    EXPECT_EQ(at, expected);
    EXPECT_EQ(kinds[2], "step");
    EXPECT_EQ(kinds[9], "step"); // at 300 the step comes before the tick
    EXPECT_EQ(kinds[10], "tick");
    // Normal width, high quality: a see every fourth tick (150 ms).
    EXPECT_EQ(h.transport.With(ch, "(see ").size(), 2u);
    EXPECT_EQ(h.transport.With(ch, "(sense_body ").size(), 3u);
    // Narrow: every second tick; low quality halves the interval again.
    h.Say(ch, "(change_view narrow low)");
    const std::size_t before = h.transport.With(ch, "(see ").size();
    for (int i = 0; i < 8; ++i)
        h.server.RunNextEvent();
    EXPECT_GE(h.transport.With(ch, "(see ").size() - before, 5u);
}

TEST(SimServerSchedule, FastModeWaitsForPlayersThatAnswer)
{
    sim::Settings s = ServerHarness::Quiet();
    s.server.fast_mode = true;
    ServerHarness h(s);
    const int a = h.Player(1, "(init Reds (version 5))");
    const int b = h.Player(2, "(init Blues (version 5))");
    EXPECT_FALSE(h.server.FastPacing()); // real time until the first kick-off
    h.server.GetMatch().KickOff('l');
    EXPECT_TRUE(h.server.FastPacing());
    auto untilSee = [&] {
        const std::size_t n = h.transport.With(a, "(see ").size();
        while (h.transport.With(a, "(see ").size() == n)
            h.server.RunNextEvent();
    };
    untilSee();
    EXPECT_TRUE(h.server.AwaitingAnswers());
    h.Say(a, "(turn 10)");
    EXPECT_TRUE(h.server.AwaitingAnswers()); // b has not answered yet
    h.Say(b, "(dash 10)");
    EXPECT_FALSE(h.server.AwaitingAnswers());
    // b stays silent: it is waited for once, then no more until it speaks.
    untilSee();
    h.Say(a, "(turn 10)");
    EXPECT_TRUE(h.server.AwaitingAnswers());
    untilSee();
    h.Say(a, "(turn 10)");
    EXPECT_FALSE(h.server.AwaitingAnswers());
    h.Say(b, "(turn 10)");
    untilSee();
    h.Say(a, "(turn 10)");
    EXPECT_TRUE(h.server.AwaitingAnswers()); // b answered again: waited for again
}

} // namespace
