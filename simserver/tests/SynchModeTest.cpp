// Synch mode: the turn of (think) and (done), its pace over wall time, the
// fixed order in which a turn's commands run, and the held first cycle.

#include <gtest/gtest.h>

#include "ServerHarness.h"
#include "SynchPacer.h"

namespace {

sim::Settings Synch()
{
    sim::Settings s = ServerHarness::Quiet();
    s.server.synch_mode = true;
    return s;
}

// Everything a channel got, from message `from` on, cut to its first word.
std::vector<std::string> Kinds(ServerHarness& h, int channel, std::size_t from = 0)
{
    std::vector<std::string> out;
    const auto& sent = h.Sent(channel);
    for (std::size_t i = from; i < sent.size(); ++i)
        out.push_back(sent[i].substr(0, sent[i].find(' ')));
    return out;
}

TEST(SimServerSynchMode, ThinkComesAfterTheCycleMessagesAndTheNextCycleWaitsForEveryDone)
{
    ServerHarness h(Synch());
    const int a = h.Player(1, "(init Reds (version 5))");
    const int b = h.Player(2, "(init Blues (version 5))");
    const int coach = h.Coach(3, "(init Reds (version 7))");
    const int idle = h.Coach(4, "(init Blues (version 7))"); // no (eye on): never waited for
    h.Say(coach, "(eye on)");
    sim::SynchPacer pacer(h.server);
    const std::size_t before = h.Sent(a).size();
    // The time is 0: the think comes 50 ms after the cycle's messages.
    EXPECT_EQ(pacer.Advance(0.0), 50.0);
    EXPECT_EQ(h.server.GetMatch().Steps(), 1);
    const std::vector<std::string> cycle = Kinds(h, a, before);
    EXPECT_EQ(cycle.front(), "(sense_body");
    EXPECT_TRUE(std::find(cycle.begin(), cycle.end(), "(think)") == cycle.end());
    EXPECT_EQ(pacer.Advance(50.0), 50.0 + sim::SynchPacer::kWaitLimitMs);
    for (int ch : {a, b, coach})
        EXPECT_EQ(h.Last(ch), "(think)");
    EXPECT_NE(h.Last(idle), "(think)");
    // The (eye on) sent before the first cycle ran at its start.
    EXPECT_EQ(h.transport.With(coach, "(ok eye on)").size(), 1u);

    h.Say(a, "(done)");
    h.Say(coach, "(done)");
    EXPECT_TRUE(h.server.AwaitingDone());
    EXPECT_EQ(pacer.Advance(60.0), 50.0 + sim::SynchPacer::kWaitLimitMs); // b is still thinking
    h.Say(b, "(done)");
    EXPECT_FALSE(h.server.AwaitingDone());
    EXPECT_EQ(pacer.Advance(61.0), 61.0); // the next cycle at once
    pacer.Advance(61.0);
    EXPECT_EQ(h.server.GetMatch().Steps(), 2);
    EXPECT_EQ(pacer.Misses(), 0);

    // After kick-off the think follows the cycle's messages at once.
    h.server.GetMatch().KickOff('l');
    for (int ch : {a, b, coach})
        h.Say(ch, "(done)");
    pacer.Advance(200.0);
    pacer.Advance(200.0);
    EXPECT_EQ(h.Last(a), "(think)");
}

TEST(SimServerSynchMode, AMissingDoneEndsTheTurnAfterTheWaitAndTwentyMissesGiveUp)
{
    ServerHarness h(Synch());
    const int a = h.Player(1, "(init Reds (version 5))");
    h.Player(2, "(init Blues (version 5))"); // never answers
    h.server.GetMatch().KickOff('l');
    sim::SynchPacer pacer(h.server);
    double now = 0.0;
    for (int turn = 1; turn <= sim::SynchPacer::kMissesToGiveUp; ++turn) {
        const double limit = pacer.Advance(now);
        EXPECT_EQ(limit, now + sim::SynchPacer::kWaitLimitMs);
        h.Say(a, "(done)");
        EXPECT_EQ(pacer.Advance(limit - 1.0), limit);
        now = limit;
        const double next = pacer.Advance(now);
        EXPECT_EQ(pacer.Misses(), turn);
        if (turn < sim::SynchPacer::kMissesToGiveUp)
            EXPECT_EQ(next, now);
        else
            EXPECT_EQ(next, sim::SynchPacer::kNever);
    }
    EXPECT_TRUE(pacer.GaveUp());
}

TEST(SimServerSynchMode, ATurnsCommandsRunAtItsEndBySideAndNumberNotByArrival)
{
    // Two teammates speak in one turn: an opponent hears only the first of
    // them in full. Which one must not depend on the order of arrival.
    for (bool secondFirst : {false, true}) {
        SCOPED_TRACE(secondFirst ? "number 2 arrives first" : "number 1 arrives first");
        ServerHarness h(Synch());
        const int one = h.Player(1, "(init Reds (version 5))");
        const int two = h.Player(2, "(init Reds (version 5))");
        const int opp = h.Player(3, "(init Blues (version 5))");
        sim::SynchPacer pacer(h.server);
        pacer.Advance(0.0);
        pacer.Advance(50.0);
        h.Say(secondFirst ? two : one, secondFirst ? "(say from_two)" : "(say from_one)");
        h.Say(secondFirst ? one : two, secondFirst ? "(say from_one)" : "(say from_two)");
        // Nothing runs before the turn ends; a reply comes after the (done).
        h.Say(one, "(score)(done)");
        h.Say(two, "(done)");
        EXPECT_TRUE(h.transport.With(one, "(score ").empty());
        h.Say(opp, "(done)");
        EXPECT_EQ(pacer.Advance(51.0), 51.0); // the turn is over: the next cycle is due at once
        pacer.Advance(51.0);
        EXPECT_EQ(h.transport.With(one, "(score ").size(), 1u);
        const std::vector<std::string> heard = h.transport.With(opp, "(hear 0 ");
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_NE(heard[0].find("from_one"), std::string::npos) << heard[0];
        // (done) is the end of a turn, not a command of the player.
        EXPECT_EQ(h.server.Stats('l', 1).received, 2);
        EXPECT_EQ(h.server.Stats('r', 1).received, 0);
    }
}

TEST(SimServerSynchMode, TheFirstCycleWaitsForTheClientsItWasToldToWaitForAndTheirDone)
{
    sim::Settings s = Synch();
    s.server.start_clients = 3;
    ServerHarness h(s);
    const int a = h.Player(1, "(init Reds (version 5))");
    const int b = h.Player(2, "(init Reds (version 5))");
    EXPECT_FALSE(h.server.Started());
    // While the first cycle is held, each client's init messages end with a
    // (think), so what it answers to them runs before that cycle.
    EXPECT_EQ(h.Last(a), "(think)");
    h.Say(a, "(move -10 0)");
    h.Say(a, "(done)");
    const int c = h.Coach(3, "(init Reds (version 7))");
    EXPECT_EQ(h.Last(c), "(think)");
    EXPECT_FALSE(h.server.Started()); // b and the coach have not answered
    h.Say(b, "(done)");
    h.Say(c, "(done)");
    EXPECT_TRUE(h.server.Started());
    EXPECT_EQ(h.server.GetMatch().Player('l', 1).counts.move, 0); // kept for the first turn's start
    sim::SynchPacer pacer(h.server);
    pacer.Advance(0.0);
    EXPECT_EQ(h.server.GetMatch().Player('l', 1).counts.move, 1);
    // Once started it stays started; a later client gets no early (think).
    const int late = h.Player(4, "(init Blues (version 5))");
    EXPECT_TRUE(h.server.Started());
    EXPECT_NE(h.Last(late), "(think)");
    EXPECT_TRUE(ServerHarness().server.Started()); // 0: at once
}

} // namespace
