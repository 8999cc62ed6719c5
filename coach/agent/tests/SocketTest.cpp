#include "CCoachAgent.h"
#include "Fixtures.h"
#include "TestHost.h"
#include "UdpPeer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

void SpinUntil(const std::function<bool()>& done, int milliseconds = 3000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void Spin(int milliseconds)
{
    SpinUntil([] { return false; }, milliseconds);
}

bool Contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

} // namespace

TEST(CoachSocket, HandshakeTypesAndCommandsAgainstAScriptedServer)
{
    UdpPeer initPort;
    // The coach always joins on port 6002. Tests of this tree that bind it
    // share the CTest lock udp_port_6002, and scripts/test.sh runs them in a
    // network namespace of their own, where nothing else holds the port.
    ASSERT_TRUE(initPort.Bind("127.0.0.1", 6002, std::chrono::seconds(15)))
        << "port 6002 stayed in use by another program for 15 s";
    GameState game;
    RecordingHost host;
    CCoachAgent agent(&host, game);
    agent.init_change_player_type = true;

    agent.ConnectConfigured();
    EXPECT_EQ(agent.connected, 1);
    EXPECT_EQ(host.console,
              (std::vector<std::string>{"creat ok", "connect ok", "t0\tSend:(init Coach(version 7.00))"}));

    auto init = initPort.Receive(3s);
    ASSERT_TRUE(init.has_value());
    const std::string expected("(init Coach(version 7.00))\0", 27);
    EXPECT_EQ(init->bytes, expected); // 26 characters and the trailing zero byte
    const std::uint16_t coachPort = init->fromPort;

    // The server answers from a port of its own, and the coach follows it;
    // the configured port stays for a later connect.
    UdpPeer clientPort;
    ASSERT_TRUE(clientPort.Bind("127.0.0.1", 0));
    clientPort.Send("(init l ok)", coachPort);
    SpinUntil([&] { return host.watchdogStarts == 1; });
    EXPECT_EQ(game.side, 0);
    EXPECT_EQ(ntohs(agent.RemoteAddress().sin_port), clientPort.Port());
    EXPECT_EQ(agent.serverPort, 6002);

    clientPort.Send(fixtures::kServerParamV7, coachPort);
    clientPort.Send(fixtures::kPlayerParamV7, coachPort);
    for (int id = 0; id < 18; ++id)
        clientPort.Send("(player_type " + std::to_string(id) + " 1.05 45 0.4 5 0.006 0.3 0.7 0.1 50 1 0.6)", coachPort);
    SpinUntil([&] { return host.messageLog.size() == 21; });
    EXPECT_EQ(host.messageLog.size(), 21u);
    EXPECT_EQ(host.messageLog[0], "(init l ok)"); // logged without the zero byte
    EXPECT_EQ(host.traffic, 21);

    std::vector<std::string> commands;
    for (int i = 0; i < 9; ++i)
        commands.push_back(clientPort.ReceiveText());
    EXPECT_EQ(commands, (std::vector<std::string>{"(team_names)", "(eye on)", "(change_player_type 1 0)",
                                                  "(change_player_type 2 1)", "(change_player_type 3 2)",
                                                  "(change_player_type 4 3)", "(change_player_type 5 4)",
                                                  "(change_player_type 6 5)", "(change_player_type 7 6)"}));
    EXPECT_FALSE(initPort.Receive(100ms).has_value()); // nothing more to the init port

    // Another address on this machine is not the server: ignored entirely.
    UdpPeer stranger;
    ASSERT_TRUE(stranger.Bind("127.0.0.2", 0));
    stranger.Send("(init r ok)", coachPort);
    stranger.Send("(error forged)", coachPort);
    Spin(300);
    EXPECT_EQ(game.side, 0);
    EXPECT_EQ(ntohs(agent.RemoteAddress().sin_port), clientPort.Port());
    EXPECT_EQ(host.messageLog.size(), 21u);
    EXPECT_FALSE(Contains(host.console, "Unresolved command:error forged"));

    // The longest datagram a server sends (8191 characters and the zero byte)
    // is handled whole; a longer one is dropped.
    const std::string longest = "(error " + std::string(8183, 'x') + ")";
    ASSERT_EQ(longest.size(), 8191u);
    clientPort.Send(longest, coachPort);
    clientPort.Send("(error " + std::string(9000, 'y') + ")", coachPort);
    clientPort.Send("(ok eye on)", coachPort);
    SpinUntil([&] { return host.messageLog.size() == 23; });
    ASSERT_EQ(host.messageLog.size(), 23u);
    EXPECT_EQ(host.messageLog[21], longest);
    EXPECT_EQ(host.messageLog[22], "(ok eye on)");
    EXPECT_EQ(host.console.back(), "Unresolved command:" + longest.substr(1, longest.size() - 2));

    agent.SendLook();
    EXPECT_EQ(clientPort.ReceiveText(), "(look)");
    EXPECT_FALSE(stranger.Receive(100ms).has_value());

    agent.ConnectConfigured(); // already open
    EXPECT_EQ(std::vector<std::string>(host.console.end() - 2, host.console.end()),
              (std::vector<std::string>{"you'v connected!", "connect failed"}));

    agent.SayBye();
    EXPECT_EQ(clientPort.ReceiveText(), "(bye)");
    EXPECT_EQ(host.console.back(), "disconnected");
    EXPECT_EQ(agent.connected, 0);
    EXPECT_FALSE(agent.IsOpen());
}

// Coaches of several matches on one machine each need a port of their own
// (a shared one would cut one of them off from its server); 800 sockets
// would all but surely share one if the system could hand a port out twice.
TEST(CoachSocket, EveryCoachSocketHasAPortOfItsOwn)
{
    GameState game;
    RecordingHost host;
    std::vector<std::unique_ptr<CCoachAgent>> agents;
    std::vector<std::uint16_t> ports;
    for (int i = 0; i < 800; ++i) {
        agents.push_back(std::make_unique<CCoachAgent>(&host, game));
        ASSERT_EQ(agents.back()->OpenSocket(9, "127.0.0.1"), 1) << i;
        ports.push_back(agents.back()->LocalPort());
    }
    std::sort(ports.begin(), ports.end());
    EXPECT_EQ(std::adjacent_find(ports.begin(), ports.end()), ports.end());
}

TEST(CoachSocket, UnresolvableHostFailsTheConnect)
{
    GameState game;
    RecordingHost host;
    CCoachAgent agent(&host, game);
    agent.host = "";
    agent.ConnectConfigured();
    EXPECT_EQ(host.console, (std::vector<std::string>{"creat ok", "bind failed", "connect failed"}));
    EXPECT_EQ(agent.connected, 0);
    EXPECT_FALSE(agent.IsOpen());

    agent.SayBye(); // while closed: echoed, the send fails silently
    EXPECT_EQ(host.console.back(), "disconnected");
}

TEST(CoachSocket, ATeamNameThatIsNotOneWordIsNotSent)
{
    for (const char* name : {"Two Words", "", "Re(ds"}) {
        SCOPED_TRACE(name);
        GameState game;
        RecordingHost host;
        CCoachAgent agent(&host, game);
        agent.team_name = name;
        agent.ConnectConfigured();
        EXPECT_EQ(host.console,
                  (std::vector<std::string>{"the team name \"" + std::string(name) +
                                                "\" is not one word (letters, digits and signs, no blanks)",
                                            "connect failed"}));
        EXPECT_EQ(agent.connected, 0);
        EXPECT_FALSE(agent.IsOpen());
    }
}

namespace {

// The sender rule on the coach's side: servers of this machine that answer
// from another address than the one given (127.0.1.1 is Debian's name for
// the host; replies come from 127.0.0.1), servers bound to any address, and
// forgers on the server's own address at another port.
struct CoachSenderCase {
    const char* given;          // -host
    const char* initAddress;    // where the coach port 6002 listens
    const char* sessionAddress; // where the replies come from
};

TEST(CoachSocket, TheServerMayAnswerFromAnyAddressOfItsMachineThenOnlyThatReplyCounts)
{
    const CoachSenderCase cases[] = {
        {"127.0.1.1", "127.0.1.1", "127.0.0.1"},
        {"127.0.1.1", "0.0.0.0", "0.0.0.0"},
        {"0.0.0.0", "0.0.0.0", "127.0.0.1"},
        {"localhost", "127.0.0.1", "127.0.0.1"},
    };
    for (const CoachSenderCase& c : cases) {
        SCOPED_TRACE(std::string(c.given) + " via " + c.initAddress + "/" + c.sessionAddress);
        UdpPeer initPort;
        ASSERT_TRUE(initPort.Bind(c.initAddress, 6002, std::chrono::seconds(15)));
        GameState game;
        RecordingHost host;
        CCoachAgent agent(&host, game);
        agent.host = c.given;
        agent.ConnectConfigured();
        auto init = initPort.Receive(3s);
        ASSERT_TRUE(init.has_value());
        const std::uint16_t coachPort = init->fromPort;

        // Before the init reply only a reply counts, even from the server's address.
        UdpPeer early;
        ASSERT_TRUE(early.Bind("127.0.0.1", 0));
        early.Send("(see_global 3 ((b) 0 0 0 0))", coachPort);
        Spin(100);
        EXPECT_TRUE(host.messageLog.empty());

        UdpPeer session;
        ASSERT_TRUE(session.Bind(c.sessionAddress, 0));
        session.Send("(init l ok)", coachPort);
        SpinUntil([&] { return host.watchdogStarts == 1; });
        ASSERT_EQ(host.messageLog, std::vector<std::string>{"(init l ok)"});

        // A forger on the same address at another port, after the reply:
        // neither its init reply, its see nor its flood counts, and the
        // coach's commands keep going to the server.
        UdpPeer forger;
        ASSERT_TRUE(forger.Bind("127.0.0.1", 0));
        forger.Send("(init r ok)", coachPort);
        for (int i = 0; i < 20; ++i)
            forger.Send("(see_global " + std::to_string(10 + i) + " ((b) 0 0 0 0))", coachPort);
        Spin(200);
        EXPECT_EQ(game.side, 0);
        EXPECT_EQ(host.messageLog.size(), 1u);
        agent.SendLook();
        EXPECT_EQ(session.ReceiveText(), "(look)");
        EXPECT_FALSE(forger.Receive(100ms).has_value());
        EXPECT_FALSE(initPort.Receive(50ms).has_value());
        session.Send("(ok look 4 ((b) 0 0 0 0))", coachPort);
        SpinUntil([&] { return host.messageLog.size() == 2; });
        EXPECT_EQ(game.time, 4);
    }
}

TEST(CoachSocket, ARefusalFromTheCoachPortCountsBeforeTheReply)
{
    UdpPeer initPort;
    ASSERT_TRUE(initPort.Bind("0.0.0.0", 6002, std::chrono::seconds(15)));
    GameState game;
    RecordingHost host;
    CCoachAgent agent(&host, game);
    agent.host = "127.0.1.1";
    agent.ConnectConfigured();
    auto init = initPort.Receive(3s);
    ASSERT_TRUE(init.has_value());
    initPort.Send("(error no_such_team)", init->fromPort);
    SpinUntil([&] { return !host.messageLog.empty(); });
    EXPECT_EQ(host.messageLog, std::vector<std::string>{"(error no_such_team)"});
    EXPECT_TRUE(Contains(host.console, "Unresolved command:error no_such_team"));
    EXPECT_FALSE(agent.PeerRule().Locked());
}

} // namespace

TEST(CoachSocket, SynchModeAnswersEachThinkWithOneDoneAfterTheCommandsBeforeIt)
{
    for (bool synch : {true, false}) {
        SCOPED_TRACE(synch ? "-synch on" : "-synch off");
        UdpPeer initPort;
        ASSERT_TRUE(initPort.Bind("127.0.0.1", 6002, std::chrono::seconds(15)));
        GameState game;
        RecordingHost host;
        CCoachAgent agent(&host, game);
        agent.init_change_player_type = true;
        agent.synch = synch;
        agent.ConnectConfigured();
        auto init = initPort.Receive(3s);
        ASSERT_TRUE(init.has_value());
        const std::uint16_t coachPort = init->fromPort;
        UdpPeer clientPort;
        ASSERT_TRUE(clientPort.Bind("127.0.0.1", 0));
        // The captured order of a synch-mode server: the handshake, then each
        // turn's messages closed by (think).
        clientPort.Send("(init l ok)", coachPort);
        clientPort.Send(fixtures::kServerParamV7, coachPort);
        clientPort.Send(fixtures::kPlayerParamV7, coachPort);
        for (int id = 0; id < 7; ++id)
            clientPort.Send("(player_type " + std::to_string(id) + " 1.05 45 0.4 5 0.006 0.3 0.7 0.1 50 1 0.6)",
                            coachPort);
        clientPort.Send("(think)", coachPort);
        clientPort.Send("(think)", coachPort);
        SpinUntil([&] { return host.messageLog.size() == 12; });
        Spin(50);
        std::vector<std::string> got;
        for (int i = 0; i < 9; ++i)
            got.push_back(clientPort.ReceiveText());
        EXPECT_EQ(got.front(), "(team_names)");
        EXPECT_EQ(got.back(), "(change_player_type 7 6)");
        if (synch) {
            EXPECT_EQ(clientPort.ReceiveText(), "(done)");
            EXPECT_EQ(clientPort.ReceiveText(), "(done)");
        }
        EXPECT_FALSE(clientPort.Receive(150ms).has_value()); // one answer per think, nothing more
        // The answer is not echoed on the console; without synch mode the
        // think stays an unresolved message.
        EXPECT_FALSE(Contains(host.console, "t0\tSend:(done)"));
        EXPECT_EQ(Contains(host.console, "Unresolved command:think"), !synch);
        agent.Disconnect();
    }
}
