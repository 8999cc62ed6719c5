// Monitors on a fake transport: the init and its parameter messages in the
// real named form, one show per cycle in the version's spelling with all 22
// slots, dispstart, dispbye, errors, failed sockets, several monitors.

#include <gtest/gtest.h>

#include "CaptureFiles.h"
#include "RealFormReader.h"
#include "ServerHarness.h"

namespace {

// One player_type message per type follows server_param and player_param, so an accepted monitor
// starts with 2 + 18 = 20 messages.
constexpr int kTypes = 18;

// Monitors register on the port that players use, so Monitor passes its text to Player unchanged.
// It returns the new channel, or -1 when no new one was opened. Shows picks the show messages out
// of what a channel was sent, which keeps the 20 parameter messages out of the counts below.
struct MonitorHarness : ServerHarness {
    int Monitor(int n, const std::string& init) { return Player(n, init); }
    std::vector<std::string> Shows(int channel) { return transport.With(channel, "(show "); }
};

TEST(SimServerMonitor, InitGetsTheNamedParametersThenAShowEveryCycle)
{
    MonitorHarness h;
    h.Player(1, "(init Reds (version 5))");
    const int m = h.Monitor(9, std::string("(dispinit version 5)") + '\0');
    ASSERT_GT(m, 0);
    const auto& sent = h.Sent(m);
    ASSERT_EQ(sent.size(), 2u + kTypes);
    // The same groups, in the same order, as the real server's.
    const auto real = captures::MonitorDatagrams("monitor-v5.txt");
    const char* heads[] = {"server_param", "player_param"};
    for (std::size_t i = 0; i < 2u + kTypes; ++i) {
        std::vector<std::string> ours, theirs;
        std::string error;
        // The first two messages have a head each; indexes 2 to 19 are player types 0 to 17.
        const std::string head = i < 2 ? heads[i] : "player_type";
        ASSERT_TRUE(realform::Params(sent[i], head, &ours, &error)) << error;
        ASSERT_TRUE(realform::Params(real[i], head, &theirs, &error)) << error;
        // Comparing vectors also compares order and length, so an entry that is missing, added or
        // swapped fails here.
        EXPECT_EQ(ours, theirs) << head;
    }
    EXPECT_EQ(sent[2].rfind("(player_type (id 0)(player_speed_max 1.05)", 0), 0u);
    EXPECT_EQ(sent[19].rfind("(player_type (id 17)", 0), 0u);

    h.Cycles(3);
    const auto shows = h.Shows(m);
    ASSERT_EQ(shows.size(), 3u);
    for (const auto& s : shows) {
        std::string error;
        EXPECT_TRUE(realform::Show(s, realform::Spelling::Monitor(5), true, &error)) << error << "\n" << s;
    }
    // Before the kick-off the time stays 0; an empty side is null.
    EXPECT_EQ(shows[2].rfind("(show 0 (pm 1) (tm Reds null 0 0) ((b) 0 0 0 0) ((l 1) 0 0x1 -3 -37 ", 0), 0u)
        << shows[2];
    // The parameters went out on the monitor's own channel. The init port answers for itself when
    // an init is refused.
    EXPECT_TRUE(h.transport.initReplies.empty());
}

TEST(SimServerMonitor, EachVersionGetsItsOwnSpelling)
{
    MonitorHarness h;
    h.Player(1, "(init Reds (version 5) (goalie))");
    const int v3 = h.Monitor(7, "(dispinit version 3)");
    const int v4 = h.Monitor(8, "(dispinit version 4)");
    const int v5 = h.Monitor(9, "(dispinit version 5)");
    // Starts the match directly, without a dispstart, so that one cycle is enough for the shows to
    // have time 1 and pm 4.
    h.server.GetMatch().KickOff('l');
    h.Cycles(1);
    for (auto [channel, version] : {std::pair{v3, 3}, std::pair{v4, 4}, std::pair{v5, 5}}) {
        const auto shows = h.Shows(channel);
        ASSERT_EQ(shows.size(), 1u);
        std::string error;
        EXPECT_TRUE(realform::Show(shows[0], realform::Spelling::Monitor(version), true, &error))
            << "version " << version << ": " << error;
        EXPECT_EQ(shows[0].rfind("(show 1 (pm 4) (tm Reds null 0 0) ", 0), 0u) << shows[0];
    }
    // The captures' own shows read as their versions, and not as the others.
    for (int version : {4, 5}) {
        const auto real = captures::MonitorDatagrams("monitor-v" + std::to_string(version) + ".txt");
        EXPECT_TRUE(realform::Show(real.back(), realform::Spelling::Monitor(version), true));
        // 9 - version swaps the two: 4 is read as 5 and 5 as 4. The refusal proves that the reader
        // tells the spellings apart; if it took both, the checks above would say little.
        EXPECT_FALSE(realform::Show(real.back(), realform::Spelling::Monitor(9 - version), true));
    }
}

TEST(SimServerMonitor, DispstartKicksOffWhenTheMatchWaitsAndDispbyeLeaves)
{
    MonitorHarness h;
    h.Player(1, "(init Reds (version 5))");
    const int m = h.Monitor(9, "(dispinit version 5)");
    h.Cycles(2);
    EXPECT_EQ(h.server.GetMatch().Mode(), sim::PlayMode::BeforeKickOff);
    h.Say(m, std::string("(dispstart)") + '\0');
    // The mode changes while the datagram is handled, before a cycle runs. The next cycle then
    // shows it as time 1 with pm 4.
    EXPECT_EQ(h.server.GetMatch().Mode(), sim::PlayMode::KickOffL);
    h.Cycles(1);
    EXPECT_EQ(h.Shows(m).back().rfind("(show 1 (pm 4) ", 0), 0u);
    // Not waiting for a kick-off: nothing happens.
    h.Say(m, "(dispstart)");
    EXPECT_EQ(h.server.GetMatch().Mode(), sim::PlayMode::KickOffL);

    h.Say(m, "(dispbye)");
    EXPECT_EQ(h.transport.peers.count(m), 0u); // its socket is closed
    EXPECT_EQ(h.server.MonitorCount(), 0);
    // The record of sent messages outlives the socket, so its length can be compared after two
    // more cycles.
    const std::size_t before = h.Sent(m).size();
    h.Cycles(2);
    EXPECT_EQ(h.Sent(m).size(), before);
}

TEST(SimServerMonitor, DispstartStartsTheSecondHalf)
{
    sim::Settings s = ServerHarness::Quiet();
    s.server.half_time = 0.3; // three cycles
    ServerHarness h(s);
    h.Player(1, "(init Reds (version 5))");
    const int m = h.Player(9, "(dispinit version 5)");
    h.Say(m, "(dispstart)");
    // Three cycles play the half and three are to spare. The time stands at 3 afterwards because
    // the clock does not run on while the match waits for the second kick-off.
    h.Cycles(6);
    ASSERT_EQ(h.server.GetMatch().Mode(), sim::PlayMode::BeforeKickOff);
    EXPECT_EQ(h.server.GetMatch().Time(), 3);
    h.Say(m, "(dispstart)");
    // The right side starts this half, as the left started the first.
    EXPECT_EQ(h.server.GetMatch().Mode(), sim::PlayMode::KickOffR);
}

TEST(SimServerMonitor, BadCommandsGetTheErrorAndChangeNothing)
{
    MonitorHarness h;
    const int player = h.Player(1, "(init Reds (version 5))");
    const int m = h.Monitor(9, "(dispinit version 5)");
    struct Case {
        std::string text;
        std::string reply;
    };
    // A closed bracket form with an unexpected name or argument is an unknown command, even dash,
    // which players may send. Text without its opening or closing bracket has an illegal form, and
    // so have 5000 open brackets.
    const Case cases[] = {
        {"(dispfoo)", "(error unknown_command)"},       {"(dash 100)", "(error unknown_command)"},
        {"(dispstart now)", "(error unknown_command)"}, {"(dispstart", "(error illegal_command_form)"},
        {"dispstart", "(error illegal_command_form)"},  {std::string(5000, '('), "(error illegal_command_form)"},
    };
    for (const Case& c : cases) {
        h.Say(m, c.text);
        // Cut to 20 characters so that a failure of the 5000 character case stays readable.
        EXPECT_EQ(h.Last(m), c.reply) << c.text.substr(0, 20);
    }
    // A forged dispstart from another address on the monitor's socket.
    h.server.OnChannelDatagram(m, ServerHarness::Peer(77), "(dispstart)");
    h.Cycles(2);
    EXPECT_EQ(h.server.GetMatch().Mode(), sim::PlayMode::BeforeKickOff);
    // Still at its starting place: the dash sent on the monitor's channel did not reach the
    // player.
    EXPECT_EQ(h.server.GetMatch().Player('l', 1).pos.x, -3.0);
    EXPECT_TRUE(h.server.IsConnected('l', 1));
    EXPECT_EQ(h.transport.With(player, "(error").size(), 0u);
    EXPECT_EQ(h.server.MonitorCount(), 1);
}

TEST(SimServerMonitor, InitErrorsComeFromThePlayerPort)
{
    struct Case {
        std::string init;
        std::string reply;
    };
    // The accepted versions are 3, 4 and 5. Other numbers, and a dispinit with no version, get the
    // version error; 4.5 is not rounded to a neighbour. A version that is no number, or a missing
    // bracket, is an error of form.
    const Case cases[] = {
        {"(dispinit)", "(error illegal_client_version)"},
        {"(dispinit version 2)", "(error illegal_client_version)"},
        {"(dispinit version 6)", "(error illegal_client_version)"},
        {"(dispinit version 4.5)", "(error illegal_client_version)"},
        {"(dispinit version 5", "(error illegal_command_form)"},
        {"(dispinit version five)", "(error illegal_command_form)"},
        {"(dispinitx)", "(error illegal_command_form)"},
    };
    for (const Case& c : cases) {
        // A new server for each case, so LastInitReply cannot return the answer to an earlier
        // text.
        MonitorHarness h;
        EXPECT_EQ(h.Monitor(9, c.init), -1) << c.init;
        EXPECT_EQ(h.transport.LastInitReply(), c.reply) << c.init;
    }
    MonitorHarness h;
    h.transport.failOpen = true;
    EXPECT_EQ(h.Monitor(9, "(dispinit version 5)"), -1);
    EXPECT_EQ(h.transport.LastInitReply(), "(error connection_failed)");
}

TEST(SimServerMonitor, ManyMonitorsWatchAndOneWhoseSocketFailsIsDropped)
{
    MonitorHarness h;
    std::vector<int> channels;
    // The versions run 3, 4, 5, 3, 4, 5, 3, 4, so the eight monitors mix all three spellings in
    // the same cycle.
    for (int i = 0; i < 8; ++i)
        channels.push_back(h.Monitor(20 + i, "(dispinit version " + std::to_string(3 + i % 3) + ")"));
    // A repeated init answers on the socket the monitor has.
    EXPECT_EQ(h.Monitor(20, "(dispinit version 5)"), -1);
    // The 20 messages of the first init and 20 more for the repeat. The -1 above means that no new
    // channel was opened, not that the monitor was refused, and the count stays at 8.
    EXPECT_EQ(h.Sent(channels[0]).size(), 2u * (2 + kTypes));
    EXPECT_EQ(h.server.MonitorCount(), 8);
    h.Cycles(2);
    for (int c : channels)
        EXPECT_EQ(h.Shows(c).size(), 2u);
    // The channel is marked as failed between cycles, so the server has to find this out while it
    // runs the next ones.
    h.transport.failed.insert(channels[3]);
    h.Cycles(2);
    EXPECT_EQ(h.server.MonitorCount(), 7);
    EXPECT_EQ(h.transport.peers.count(channels[3]), 0u);
    // This monitor joined right after the one that was dropped. Two shows before and two after
    // make 4, so removing its neighbour did not make the server pass it over.
    EXPECT_EQ(h.Shows(channels[4]).size(), 4u);
}

TEST(SimServerMonitor, MaxMonitorsRefusesTheOneTooMany)
{
    sim::Settings s = ServerHarness::Quiet();
    s.server.max_monitors = 1;
    ServerHarness h(s);
    EXPECT_GT(h.Player(1, "(dispinit version 5)"), 0);
    EXPECT_EQ(h.Player(2, "(dispinit version 5)"), -1);
    EXPECT_EQ(h.transport.LastInitReply(), "(error no_more_monitor)");
}

} // namespace
