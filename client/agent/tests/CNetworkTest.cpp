// The transport against a scripted server on loopback: handshake bytes,
// where commands go, and what the player survives from the server's address
// and ignores from anywhere else.

#include "CScriptedServer.h"
#include "RecordingPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr const char* kInitReply = "(init l 3 before_kick_off)";

struct HandshakeCase {
    bool isGoalie;
    const char* init;
};

TEST(PlayerNetwork, HandshakeTextsGoOutByteForByte)
{
    const HandshakeCase cases[] = {
        {false, "(init teamName (version 5.00) )"},
        {true, "(init teamName (version 5.00) (goalie))"},
    };
    for (const HandshakeCase& c : cases) {
        SCOPED_TRACE(c.init);
        CScriptedServer server;
        server.Script("(init ", {kInitReply});
        CRecordingPlayer player;
        ASSERT_TRUE(player.Init("127.0.0.1", server.Port(), "teamName", c.isGoalie));
        ASSERT_TRUE(server.WaitForDatagrams(1));
        EXPECT_EQ(server.received[0].text, c.init); // no NUL, no line end
        EXPECT_TRUE(server.received[0].atInitPort);
        EXPECT_EQ(player.lastSent, c.init);
        EXPECT_EQ(player.world.game.teamName, "teamName");
        ASSERT_TRUE(SpinUntil([&] { return player.connected; }));
        EXPECT_EQ(player.world.game.uniformNumber, "3");

        // The reply came from the session port; commands keep going to the
        // port given at start.
        player.Dash(100);
        player.Bye();
        EXPECT_FALSE(player.connected);
        EXPECT_FALSE(player.network.IsOpen());
        ASSERT_TRUE(server.WaitForDatagrams(3));
        EXPECT_EQ(server.received[1].text, "(dash 100.000000)");
        EXPECT_EQ(server.received[2].text, "(bye)");
        EXPECT_TRUE(server.received[1].atInitPort && server.received[2].atInitPort);
        EXPECT_EQ(player.network.serverHost, "127.0.0.1");

        // Nothing is handled once the socket is closed.
        server.Send("(see 9 ((ball) 1 0))");
        SpinFor(30);
        EXPECT_EQ(player.world.game.seeTime, 0);
    }
}

// Many players on one machine each need a port of their own: were two to
// share one, the server's replies would reach only one of them. With 800
// sockets a shared port would be all but certain if the system could hand
// one out twice (as it does for sockets that ask for address reuse).
TEST(PlayerNetwork, EveryPlayerSocketHasAPortOfItsOwn)
{
    std::vector<std::unique_ptr<CNetwork>> sockets;
    std::vector<std::uint16_t> ports;
    for (int i = 0; i < 800; ++i) {
        sockets.push_back(std::make_unique<CNetwork>());
        ASSERT_TRUE(sockets.back()->Open("127.0.0.1", 9, nullptr)) << i;
        ports.push_back(sockets.back()->LocalPort());
    }
    std::sort(ports.begin(), ports.end());
    EXPECT_EQ(std::adjacent_find(ports.begin(), ports.end()), ports.end());
}

TEST(PlayerNetwork, ReconnectSendsTheStoredUniformNumberOnAFreshSocket)
{
    CScriptedServer server;
    server.Script("(init ", {kInitReply});
    server.Script("(reconnect ", {"(reconnect r play_on)"});
    CRecordingPlayer player;
    ASSERT_TRUE(player.Init("localhost", server.Port(), "teamName", false));
    ASSERT_TRUE(SpinUntil([&] { return player.connected; }));
    std::uint16_t firstPort = player.network.LocalPort();
    player.Dash(50);
    player.Bye();

    ASSERT_TRUE(player.Reconnect("localhost", server.Port(), "teamName"));
    EXPECT_NE(player.network.LocalPort(), firstPort);
    ASSERT_TRUE(SpinUntil([&] { return player.connected; }));
    ASSERT_TRUE(server.WaitForDatagrams(4));
    EXPECT_EQ(server.received[3].text, "(reconnect teamName 3)");
    EXPECT_EQ(player.world.game.side, 'r');
    EXPECT_EQ(player.world.game.playMode, "play_on");
    EXPECT_EQ(player.world.game.uniformNumber, "3");
    EXPECT_EQ(player.dashCount, 1); // a reconnect reply zeroes nothing
}

struct OpenCase {
    const char* host;
    int port;
    const char* team;
};

TEST(PlayerNetwork, ATransportThatCannotOpenSendsNothing)
{
    CScriptedServer server;
    const OpenCase cases[] = {
        {"no.such.host.invalid", server.Port(), "teamName"},
        {"", server.Port(), "teamName"},
        {"127.0.0.1", 0, "teamName"},
        {"127.0.0.1", 70000, "teamName"},
        {"127.0.0.1", server.Port(), "two words"},
        {"127.0.0.1", server.Port(), "a)(move 0 0"},
        {"127.0.0.1", server.Port(), ""},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(std::string(c.host) + ":" + std::to_string(c.port) + " " + c.team);
        CRecordingPlayer player;
        EXPECT_FALSE(player.Init(c.host, c.port, c.team, false));
        EXPECT_FALSE(player.network.IsOpen());
        EXPECT_EQ(player.lastSent, "");
        EXPECT_FALSE(player.Reconnect(c.host, c.port, c.team));
    }
    SpinFor(30);
    EXPECT_TRUE(server.received.empty());
}

// The sender rule against servers of this machine that answer from another
// address than the one the player was given (Debian names the host 127.0.1.1,
// replies come from 127.0.0.1; a server bound to any address), and forgers
// on the server's own address at another port or on another local address.
struct SenderCase {
    const char* given;          // the host on the player's command line
    const char* initAddress;    // where the server listens for the init
    const char* sessionAddress; // where its replies come from
    const char* repliesFrom;    // the address the player then sees
};

TEST(PlayerNetwork, TheServerMayAnswerFromAnyAddressOfItsMachineThenOnlyThatReplyCounts)
{
    const SenderCase cases[] = {
        {"127.0.1.1", "0.0.0.0", "127.0.0.1", "127.0.0.1"}, {"127.0.1.1", "0.0.0.0", "0.0.0.0", "127.0.0.1"},
        {"127.0.0.1", "0.0.0.0", "0.0.0.0", "127.0.0.1"},   {"localhost", "127.0.0.1", "127.0.0.1", "127.0.0.1"},
        {"0.0.0.0", "0.0.0.0", "127.0.0.1", "127.0.0.1"},
    };
    for (const SenderCase& c : cases) {
        SCOPED_TRACE(std::string(c.given) + " via " + c.initAddress + "/" + c.sessionAddress);
        CScriptedServer server(c.initAddress, c.sessionAddress);
        CRecordingPlayer player;
        ASSERT_TRUE(player.Init(c.given, server.Port(), "teamName", false));
        ASSERT_TRUE(server.WaitForDatagrams(1));
        sockaddr_in playerAddress{};
        playerAddress.sin_family = AF_INET;
        playerAddress.sin_port = htons(player.network.LocalPort());
        inet_pton(AF_INET, "127.0.0.1", &playerAddress.sin_addr);

        // Before the init reply, nothing but a reply counts, even from the
        // server's own address.
        CAsyncSocket early;
        ASSERT_TRUE(early.Create() && early.Bind(c.repliesFrom, 0));
        for (const char* text : {"(see 5 ((ball) 1 0))", "(hear 0 referee goal_l_1)"})
            early.SendTo(text, std::strlen(text) + 1, playerAddress);
        ASSERT_TRUE(SpinUntil([&] { return player.network.foreignDropped == 2; }));

        server.Send(kInitReply);
        ASSERT_TRUE(SpinUntil([&] { return player.connected; }));
        EXPECT_EQ(player.network.serverHost, c.repliesFrom);

        // From the reply on, only its address and port: a forger on the same
        // address and one on another local address change nothing.
        CAsyncSocket sameAddress;
        CAsyncSocket otherAddress;
        ASSERT_TRUE(sameAddress.Create() && sameAddress.Bind(c.repliesFrom, 0));
        ASSERT_TRUE(otherAddress.Create() && otherAddress.Bind("127.0.0.2", 0));
        std::uint64_t before = player.network.foreignDropped;
        for (CAsyncSocket* forger : {&sameAddress, &otherAddress}) {
            for (const std::string& text :
                 {std::string("(init r 9 play_on)"), std::string("(hear 0 referee goal_l_1)"),
                  std::string("(see 5 ((ball) 1 0))"), std::string(9000, 'x'), std::string()}) {
                std::string framed = text + '\0';
                forger->SendTo(framed.data(), framed.size(), playerAddress);
            }
        }
        ASSERT_TRUE(SpinUntil([&] { return player.network.foreignDropped == before + 10; }));
        EXPECT_EQ(player.world.game.side, 'l');
        EXPECT_EQ(player.world.game.uniformNumber, "3");
        EXPECT_EQ(player.hooks, std::vector<std::string>{"OnInitReply"});
        EXPECT_EQ(player.world.game.seeTime, 0);

        // The server itself still counts, and commands go to the reply's
        // address at the port given at start.
        server.Send("(see 7 ((ball) 1 0))");
        ASSERT_TRUE(SpinUntil([&] { return player.world.game.seeTime == 7; }));
        player.Turn(30);
        ASSERT_TRUE(server.WaitForDatagrams(2));
        EXPECT_EQ(server.received[1].text, "(turn 30.000000)");
        EXPECT_TRUE(server.received[1].atInitPort);
    }
}

TEST(PlayerNetwork, ARefusalCountsBeforeTheReplyAndAReconnectStartsTheRuleAgain)
{
    CScriptedServer server("0.0.0.0", "127.0.0.1");
    CRecordingPlayer player;
    CMessageLog messages(player);
    ASSERT_TRUE(player.Init("127.0.1.1", server.Port(), "teamName", false));
    ASSERT_TRUE(server.WaitForDatagrams(1));
    // Refusals come from the init port itself.
    server.Send("(error no_more_team_or_player_or_goalie)", false);
    ASSERT_TRUE(SpinUntil([&] { return messages.texts.size() == 1; }));
    EXPECT_FALSE(player.connected);
    server.Send(kInitReply);
    ASSERT_TRUE(SpinUntil([&] { return player.connected; }));
    player.Bye();

    // A new socket and a new rule: the reconnect reply from yet another
    // port locks it again; the earlier session port no longer counts.
    CScriptedServer second("0.0.0.0", "127.0.0.1");
    ASSERT_TRUE(player.Reconnect("127.0.1.1", second.Port(), "teamName"));
    ASSERT_TRUE(second.WaitForDatagrams(1));
    EXPECT_EQ(second.received[0].text, "(reconnect teamName 3)");
    second.Send("(reconnect r play_on)");
    ASSERT_TRUE(SpinUntil([&] { return player.connected; }));
    EXPECT_EQ(player.world.game.side, 'r');
    std::uint64_t before = player.network.foreignDropped;
    second.Send("(see 9 ((ball) 1 0))", false); // the same address, not the reply's port
    ASSERT_TRUE(SpinUntil([&] { return player.network.foreignDropped == before + 1; }));
    EXPECT_EQ(player.world.game.seeTime, 0);
}

// A see message of exactly `length` characters (before the NUL).
std::string SeeOfLength(std::size_t length, int time = 21)
{
    std::string text = "(see " + std::to_string(time);
    while (text.size() + 40 < length)
        text += " ((flag c) 11.1 -36 -0.222 -0.9)";
    text += " ((ball) 11 -3)";
    text.append(length - text.size() - 1, ' ');
    text += ')';
    return text;
}

TEST(PlayerNetwork, EverythingTheServerSendsIsSurvivedAndLongMessagesArrive)
{
    CScriptedServer server;
    server.Script("(init ", {kInitReply});
    CRecordingPlayer player;
    ASSERT_TRUE(player.Init("127.0.0.1", server.Port(), "teamName", false));
    ASSERT_TRUE(SpinUntil([&] { return player.connected; }));

    // The longest datagram a server sends: 8191 characters and the NUL.
    ASSERT_TRUE(server.Send(SeeOfLength(8191)));
    ASSERT_TRUE(SpinUntil([&] { return player.world.game.seeTime == 21; }));
    EXPECT_TRUE(player.world.ball.seen);

    // One byte more is dropped; the next message is handled.
    std::size_t seesBefore = player.hooks.size();
    ASSERT_TRUE(server.Send(SeeOfLength(8192, 35)));
    ASSERT_TRUE(server.Send(SeeOfLength(1600, 36)));
    ASSERT_TRUE(SpinUntil([&] { return player.world.game.seeTime == 36; }));
    EXPECT_EQ(player.hooks.size(), seesBefore + 1);

    std::string binary;
    for (int i = 0; i < 256; ++i)
        binary.push_back(static_cast<char>(i));
    const std::string hostile[] = {
        std::string(),         // empty datagram
        std::string(10, '\0'), // only NULs
        std::string("\0(see 30 ((ball) 1 0))", 22),
        SeeOfLength(8192), // one byte too long with its NUL
        std::string(20000, '('),
        std::string(5000, ')'),
        binary,
        "(see 31 ((ball) 1e999 nan) ((flag r 0) -inf 1e308) ((line r) nan 1e-320) ((player a b c d e f g h) 1 2 3 4 5 "
        "6 7))",
        "(sense_body 32 (view_mode high normal) (stamina 99999999999999999999 nan) (speed -1e400) (head_angle nan) "
        "(kick 1) (dash 2) (turn 3) (say 0) (turn_neck 0))",
        "(hear 33 referee goal_x)",
        "(init x 99999999999999999999 y)",
    };
    for (const std::string& bytes : hostile)
        ASSERT_TRUE(server.SendRaw(bytes));
    server.Send("(see 40 ((ball) 1 0))");
    ASSERT_TRUE(SpinUntil([&] { return player.world.game.seeTime == 40; }));
    EXPECT_TRUE(player.connected);
    EXPECT_EQ(player.network.foreignDropped, 0u);
}

} // namespace

namespace {

// A player that answers every see with one dash, as the roles do.
class CDashingPlayer : public CRecordingPlayer {
public:
    void OnSee() override
    {
        CRecordingPlayer::OnSee();
        Dash(100);
    }
};

// One turn of a synch-mode server in the captured order and bytes:
// sense_body, see, then (think), each with its trailing NUL.
void SendTurn(CScriptedServer& server, int time)
{
    const std::string t = std::to_string(time);
    server.Send("(sense_body " + t +
                " (view_mode high normal) (stamina 8000 1) (speed 0) (kick 0) (dash 0) (turn 0) (say 0))");
    server.Send("(see " + t + " ((goal r) 53 0) ((ball) 10 0))");
    server.Send("(think)");
}

} // namespace

TEST(PlayerSynchMode, EachThinkIsAnsweredWithOneDoneAfterTheCommandsOfThatTurn)
{
    CScriptedServer server;
    server.Script("(init ", {kInitReply});
    CDashingPlayer player;
    player.synchMode = true;
    ASSERT_TRUE(player.Init("127.0.0.1", server.Port(), "teamName", false));
    ASSERT_TRUE(SpinUntil([&] { return player.connected; }));
    for (int time = 1; time <= 3; ++time)
        SendTurn(server, time);
    ASSERT_TRUE(server.WaitForDatagrams(7));
    SpinFor(30);
    const std::vector<std::string> expected{
        "(init teamName (version 5.00) )",
        "(dash 100.000000)",
        "(done)",
        "(dash 100.000000)",
        "(done)",
        "(dash 100.000000)",
        "(done)",
    };
    EXPECT_EQ(server.Texts(), expected);
    // The answer is no command of the role: the last command stays the dash,
    // and a think is never taken for an init reply.
    EXPECT_EQ(player.lastSent, "(dash 100.000000)");
    EXPECT_EQ(std::count(player.hooks.begin(), player.hooks.end(), "OnInitReply"), 1);
}

TEST(PlayerSynchMode, WithoutItAThinkIsLeftUnansweredAndChangesNothing)
{
    CScriptedServer server;
    server.Script("(init ", {kInitReply});
    CDashingPlayer player;
    ASSERT_TRUE(player.Init("127.0.0.1", server.Port(), "teamName", false));
    ASSERT_TRUE(SpinUntil([&] { return player.connected; }));
    player.Kick(10, 0);
    ASSERT_TRUE(server.WaitForDatagrams(2));
    SendTurn(server, 1);
    ASSERT_TRUE(server.WaitForDatagrams(3));
    SpinFor(50);
    EXPECT_EQ(server.Texts(), (std::vector<std::string>{"(init teamName (version 5.00) )", "(kick 10.000000 0.000000)",
                                                        "(dash 100.000000)"}));
    EXPECT_EQ(player.kickCount, 1); // no init reply handling: counters kept
    EXPECT_EQ(std::count(player.hooks.begin(), player.hooks.end(), "OnInitReply"), 1);
}
