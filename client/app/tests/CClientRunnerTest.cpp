// Start, Stop and Restart of the selected player against a scripted server,
// with the status texts and the title a window or the terminal shows.

#include "CClientRunner.h"
#include "CScriptedServer.h"

#include <gtest/gtest.h>

namespace {

// Statuses and cycles keep each report in order, so a report made twice shows up as an extra
// entry; title keeps only the latest.
struct Recorded {
    std::vector<std::string> statuses;
    std::string title;
    std::vector<int> cycles;
};

// The callbacks hold a reference to r, so r has to stay in place while the runner can still call
// them. The ended callback is left unset; a test that needs it adds its own.
CClientRunner::Listener Listen(Recorded& r)
{
    CClientRunner::Listener l;
    l.status = [&r](const std::string& s) { r.statuses.push_back(s); };
    l.title = [&r](const std::string& t) { r.title = t; };
    l.cycle = [&r](int c) { r.cycles.push_back(c); };
    return l;
}

// Stands in for the timer: each round ticks first and checks done afterwards, so the condition
// sees the state the tick left. Nothing is returned, so the expectations after a call must show
// that the condition was met.
void TickUntil(CClientRunner& runner, const std::function<bool()>& done)
{
    SpinUntil([&] {
        runner.Tick();
        return done();
    });
}

// One button drives the whole round: PressStart starts, stops or restarts according to the state
// the runner is in. The datagrams are checked by position: init, move, bye, reconnect.
TEST(PlayerRunner, StartConnectsStopOffersRestartAndRestartReconnects)
{
    CScriptedServer server;
    // The see message follows the init reply, so reaching cycle 17 shows that the runner also
    // takes in what comes after the reply.
    server.Script("(init ", {"(init l 1 before_kick_off)", "(see 17 ((ball) 5 0))"});
    server.Script("(reconnect ", {"(reconnect l before_kick_off)"});
    CClientRunner runner;
    Recorded r;
    runner.SetListener(Listen(r));
    runner.settings.teamName = "teamName";
    runner.settings.host = "127.0.0.1";
    runner.settings.port = std::to_string(server.Port());
    runner.settings.roleIndex = 0;
    EXPECT_EQ(runner.Status(), "Ready");

    runner.PressStart();
    EXPECT_EQ(runner.State(), CClientRunner::RunState::Running);
    EXPECT_STREQ(CClientRunner::ButtonText(runner.State()), "Stop");
    EXPECT_EQ(r.title, "teamName's Goalie");
    // Both conditions are needed: the reply and the see message are separate datagrams and may be
    // taken in by different ticks.
    TickUntil(runner, [&] { return runner.ConnectedShown() && runner.Cycle() == 17; });
    EXPECT_EQ(r.title, "teamName's Goalie #1");
    EXPECT_EQ(r.statuses, (std::vector<std::string>{"Connecting to Server...", "Connected"}));
    // One entry, although TickUntil may tick many times: the cycle is reported when it changes,
    // not on each tick.
    EXPECT_EQ(r.cycles, std::vector<int>{17});
    ASSERT_TRUE(server.WaitForDatagrams(2)); // init and the goalie's move
    EXPECT_EQ(server.received[0].text, "(init teamName (version 5.00) (goalie))");

    runner.PressStart(); // Stop
    EXPECT_STREQ(CClientRunner::ButtonText(runner.State()), "Restart");
    EXPECT_EQ(runner.Status(), "Not connected");
    ASSERT_TRUE(server.WaitForDatagrams(3));
    EXPECT_EQ(server.received[2].text, "(bye)");

    runner.PressStart(); // Restart
    EXPECT_EQ(runner.Status(), "Reconnecting to Server...");
    ASSERT_TRUE(server.WaitForDatagrams(4));
    // The 1 comes from the earlier reply "(init l 1 ...)"; the runner keeps it over the stop.
    EXPECT_EQ(server.received[3].text, "(reconnect teamName 1)");
    // Waits for the player's own flag, because the status text does not change on a reconnect and
    // would give nothing to wait for.
    TickUntil(runner, [&] { return runner.Selected().connected; });
    // One more tick with the flag already set gives the runner its chance to change the status,
    // which must stay as it is.
    runner.Tick();
    // The connection is shown once only.
    EXPECT_EQ(runner.Status(), "Reconnecting to Server...");
    EXPECT_EQ(r.title, "teamName's Goalie #1");
}

// Without a reply there is no player number to reconnect with, so the stop leads to Idle and not
// to the Restart state. The bye is sent all the same.
TEST(PlayerRunner, StopBeforeTheReplyGoesBackToStart)
{
    CScriptedServer server; // never answers
    CClientRunner runner;
    runner.settings.host = "127.0.0.1";
    runner.settings.port = std::to_string(server.Port());
    runner.PressStart();
    runner.Tick();
    EXPECT_EQ(runner.Status(), "Connecting to Server...");
    runner.PressStart();
    EXPECT_EQ(runner.State(), CClientRunner::RunState::Idle);
    EXPECT_EQ(runner.Status(), "Not connected");
    ASSERT_TRUE(server.WaitForDatagrams(2));
    // No team name was set, so "teamName" is the runner's default. For a player who is not the
    // goalie the blank before the last bracket stays.
    EXPECT_EQ(server.received[0].text, "(init teamName (version 5.00) )");
    EXPECT_EQ(server.received[1].text, "(bye)");
}

TEST(PlayerRunner, AStartThatCannotConnectSaysWhyAndStaysIdle)
{
    // In the second row host and port are both empty, and the host is the one reported.
    struct Case {
        const char* team;
        const char* host;
        const char* port;
        const char* reason;
    } cases[] = {
        {"teamName", "no.such.host.invalid", "6000", "the server host \"no.such.host.invalid\" cannot be found"},
        {"teamName", "", "", "no server host was given"},
        {"teamName", "127.0.0.1", "abc", "the server port \"abc\" is not a number from 1 to 65535"},
        {"two words", "127.0.0.1", "6000", "the team name \"two words\" is not one word of letters, digits and signs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // A new runner for each row, so that no reason or state is carried over from the row
        // before.
        CClientRunner runner;
        runner.settings.teamName = c.team;
        runner.settings.host = c.host;
        runner.settings.port = c.port;
        runner.PressStart();
        EXPECT_EQ(runner.Status(), "Could not connect to Server.");
        EXPECT_EQ(runner.State(), CClientRunner::RunState::Idle);
        // The status is the same for each row; only the reason tells the causes apart.
        EXPECT_EQ(runner.FailureReason(), c.reason);
        // Empty means that the start failed before an init was recorded as sent.
        EXPECT_EQ(runner.Selected().lastSent, "");
    }
}

// The socket opens within PressStart, so no tick and no server reply are needed before looking at
// the five players.
TEST(PlayerRunner, OnlyTheSelectedRoleConnects)
{
    CScriptedServer server;
    CClientRunner runner;
    runner.settings.host = "127.0.0.1";
    runner.settings.port = std::to_string(server.Port());
    runner.settings.roleIndex = 3;
    runner.PressStart();
    for (int role = 0; role < 5; ++role)
        EXPECT_EQ(runner.Player(role).network.IsOpen(), role == 3);
}

} // namespace

namespace {

TEST(PlayerRunner, ARefusedRestartSaysWhyAndOffersRestartAgain)
{
    CScriptedServer server;
    server.Script("(init ", {"(init r 6 before_kick_off)"});
    CClientRunner runner;
    Recorded r;
    runner.SetListener(Listen(r));
    std::vector<CClientRunner::End> ends;
    // Takes the place of the listener set above: the same records, and the ends as well.
    CClientRunner::Listener listener = Listen(r);
    listener.ended = [&](CClientRunner::End end) { ends.push_back(end); };
    runner.SetListener(listener);
    runner.settings.host = "127.0.0.1";
    runner.settings.port = std::to_string(server.Port());
    runner.PressStart();
    TickUntil(runner, [&] { return runner.ConnectedShown(); });
    runner.PressStart(); // Stop
    runner.PressStart(); // Restart: refused during play on, from the init port
    ASSERT_TRUE(server.WaitForDatagrams(3));
    // No answer to reconnect is scripted yet, so the refusal is sent by hand once the datagrams
    // are in.
    server.Send("(error cannot_reconnect_while_playon)", false);
    TickUntil(runner, [&] { return !ends.empty(); });
    EXPECT_EQ(ends, std::vector<CClientRunner::End>{CClientRunner::End::Refused});
    // The status carries only the word inside the error message, while the reason quotes the whole
    // message.
    EXPECT_EQ(runner.Status(), "the server refused: cannot_reconnect_while_playon");
    EXPECT_EQ(runner.FailureReason(), "the server answered (error cannot_reconnect_while_playon)");
    EXPECT_STREQ(CClientRunner::ButtonText(runner.State()), "Restart");
    // The refusal closes the socket but keeps the player number, which is why the button offers
    // Restart and not Start.
    EXPECT_FALSE(runner.Selected().network.IsOpen());

    // Restart again, once the server lets it.
    server.Script("(reconnect ", {"(reconnect r before_kick_off)"});
    runner.PressStart();
    EXPECT_EQ(runner.Status(), "Reconnecting to Server...");
    // A new press clears the reason of the failed try.
    EXPECT_EQ(runner.FailureReason(), "");
    TickUntil(runner, [&] { return runner.Selected().connected; });
    // Still number 6, from the first init reply; the refusal did not lose it.
    EXPECT_EQ(server.received.back().text, "(reconnect teamName 6)");
    EXPECT_EQ(runner.State(), CClientRunner::RunState::Running);
}

TEST(PlayerRunner, NoAnswerAndSilenceAreReportedOnceAndSilenceEndsWhenTheServerSpeaks)
{
    CScriptedServer server;
    CClientRunner runner;
    CClientRunner::Clock::time_point clock = CClientRunner::Clock::now();
    // The runner reads its time through this function, so moving clock moves its time and the test
    // need not wait. Between the steps the time stands still, however long TickUntil takes.
    runner.now = [&] { return clock; };
    std::vector<CClientRunner::End> ends;
    Recorded r;
    CClientRunner::Listener listener = Listen(r);
    listener.ended = [&](CClientRunner::End end) { ends.push_back(end); };
    runner.SetListener(listener);
    runner.settings.host = "127.0.0.1";
    runner.settings.port = std::to_string(server.Port());
    runner.PressStart();
    // 4900 ms is just under the limit of 5 s; the 100 ms added below reach it exactly, and that
    // already counts as no answer.
    clock += std::chrono::milliseconds(4900);
    runner.Tick();
    EXPECT_TRUE(ends.empty());
    clock += std::chrono::milliseconds(100);
    runner.Tick();
    // A second tick at the same time must not report the end again.
    runner.Tick();
    EXPECT_EQ(ends, std::vector<CClientRunner::End>{CClientRunner::End::NoAnswer});
    EXPECT_EQ(runner.Status(), "no answer from 127.0.0.1:" + runner.settings.port);
    EXPECT_EQ(runner.State(), CClientRunner::RunState::Running); // a window keeps waiting

    // A late answer still connects.
    ASSERT_TRUE(server.WaitForDatagrams(1));
    server.Send("(init l 2 before_kick_off)");
    TickUntil(runner, [&] { return runner.ConnectedShown(); });
    EXPECT_EQ(runner.Status(), "Connected");
    // Silence counts from the last message, not from the start: the answer came at 5 s on the
    // test's clock, so the limit is reached at 10 s.
    clock += std::chrono::seconds(5);
    runner.Tick();
    EXPECT_EQ(ends.back(), CClientRunner::End::Silent);
    EXPECT_EQ(runner.Status(), "the server has been silent for 5 s");
    server.Send("(see 9 ((ball) 5 0))");
    TickUntil(runner, [&] { return runner.Status() == "Connected"; });
    // Still two, NoAnswer and Silent: the server speaking again restores the status and clears the
    // reason, but is not itself reported as an end.
    EXPECT_EQ(ends.size(), 2u);
    EXPECT_EQ(runner.FailureReason(), "");

    // 0 waits for ever.
    runner.serverWaitSeconds = 0;
    clock += std::chrono::hours(1);
    runner.Tick();
    EXPECT_EQ(ends.size(), 2u);
}

} // namespace
