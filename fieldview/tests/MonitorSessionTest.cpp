// The monitor's conversation without sockets: the handshake, the fallback to
// version 4, the server's own port, dispstart, the silence and the reconnect.

#include <gtest/gtest.h>

#include "MonitorSession.h"
#include "PlayModeTable.h"
#include "TestData.h"

using namespace fv;
using Phase = MonitorSession::Phase;
using Received = MonitorSession::Received;

namespace {

constexpr std::uint16_t kServerPort = 47277;

// Feeds the capture's datagrams from `port` at the capture's times after `start`.
void Replay(MonitorSession& s, int version, std::uint16_t port, std::int64_t start)
{
    for (const auto& d : fvtest::MonitorCapture(version))
        s.OnDatagram(d.text + std::string(1, '\0'), port, start + static_cast<std::int64_t>(d.seconds * 1000));
}

} // namespace

TEST(MonitorSession, HandshakeParametersShowsAndKickOff)
{
    MonitorSession s;
    MonitorSession::Send send;
    EXPECT_FALSE(s.KickOff(send)); // nobody to send it to yet
    send = s.Start(0);
    EXPECT_EQ(send.text, "(dispinit version 5)");
    EXPECT_TRUE(send.toInitPort);
    EXPECT_EQ(s.GetPhase(), Phase::Connecting);
    EXPECT_EQ(s.StatusText("localhost:6000"), "Connecting to localhost:6000 (monitor protocol 5)...");

    const auto capture = fvtest::MonitorCapture(5);
    EXPECT_EQ(s.OnDatagram(capture[0].text, kServerPort, 9), Received::Parameters);
    EXPECT_EQ(s.GetPhase(), Phase::Connected);
    EXPECT_EQ(s.ServerPort(), kServerPort);
    EXPECT_EQ(s.AnsweredVersion(), 5);
    EXPECT_FALSE(s.WaitsForKickOff()); // no show yet
    Replay(s, 5, kServerPort, 0);
    EXPECT_TRUE(s.HaveShow());
    EXPECT_EQ(s.State().time, 0);
    EXPECT_EQ(s.State().step, 3); // four shows at time 0
    EXPECT_EQ(s.State().team.left, "Reds");
    EXPECT_TRUE(s.WaitsForKickOff());
    EXPECT_EQ(s.StatusText("localhost:6000"), "Connected to localhost:6000 (monitor protocol 5)");

    ASSERT_TRUE(s.KickOff(send));
    EXPECT_EQ(send.text, "(dispstart)");
    EXPECT_FALSE(send.toInitPort);
    ASSERT_TRUE(s.Bye(send));
    EXPECT_EQ(send.text, "(dispbye)");
    EXPECT_FALSE(send.toInitPort);
}

TEST(MonitorSession, OnlyTheServersOwnPortIsHeardOnceConnected)
{
    MonitorSession s;
    s.Start(0);
    Replay(s, 5, kServerPort, 0);
    const int step = s.State().step;
    EXPECT_EQ(s.OnDatagram("(show 99 ((b) 1 1 0 0))", kServerPort + 1, 500), Received::Ignored);
    EXPECT_EQ(s.State().time, 0);
    EXPECT_EQ(s.State().step, step);
    // A garbled show from the right port is not a show, but the server is alive.
    EXPECT_EQ(s.OnDatagram("(show 1 ((b) 1", kServerPort, 600), Received::Other);
    EXPECT_EQ(s.State().time, 0);
}

// No answer to version 5: version 4 a second later, then 5 again, ...; an
// error reply switches at once.
TEST(MonitorSession, FallsBackToVersion4)
{
    MonitorSession s;
    s.Start(0);
    MonitorSession::Send send;
    EXPECT_FALSE(s.OnTick(900, send));
    ASSERT_TRUE(s.OnTick(1000, send));
    EXPECT_EQ(send.text, "(dispinit version 4)");
    EXPECT_NE(s.StatusText("h:1").find("No answer from h:1"), std::string::npos);
    ASSERT_TRUE(s.OnTick(2000, send));
    EXPECT_EQ(send.text, "(dispinit version 5)");
    EXPECT_EQ(s.OnDatagram("(error illegal_command_form)", 6000, 2100), Received::Error);
    EXPECT_EQ(s.GetPhase(), Phase::Connecting);
    ASSERT_TRUE(s.OnTick(2150, send));
    EXPECT_EQ(send.text, "(dispinit version 4)");
    Replay(s, 4, kServerPort, 2200);
    EXPECT_EQ(s.GetPhase(), Phase::Connected);
    EXPECT_EQ(s.AnsweredVersion(), 4);
    EXPECT_EQ(s.ServerPort(), kServerPort);
    EXPECT_EQ(PlayModeName(s.State().mode), "before_kick_off");
}

// A server that falls silent is asked again; a restarted one answers from a
// new port and the session follows it.
TEST(MonitorSession, ReconnectsWhenTheServerRestarts)
{
    MonitorSession s;
    s.Start(0);
    Replay(s, 5, kServerPort, 0); // last datagram at 404 ms
    MonitorSession::Send send;
    EXPECT_FALSE(s.OnTick(404 + MonitorSession::kSilenceMs - 1, send));
    ASSERT_TRUE(s.OnTick(404 + MonitorSession::kSilenceMs, send));
    EXPECT_EQ(send.text, "(dispinit version 5)");
    EXPECT_TRUE(send.toInitPort);
    EXPECT_EQ(s.GetPhase(), Phase::Lost);
    EXPECT_EQ(s.StatusText("h:6000"), "The server at h:6000 fell silent; reconnecting (attempt 1)...");
    EXPECT_FALSE(s.KickOff(send));
    EXPECT_TRUE(s.HaveShow()); // the last picture stays
    ASSERT_TRUE(s.OnTick(404 + MonitorSession::kSilenceMs + 1000, send));
    EXPECT_EQ(send.text, "(dispinit version 4)");
    Replay(s, 5, kServerPort + 7, 5000);
    EXPECT_EQ(s.GetPhase(), Phase::Connected);
    EXPECT_EQ(s.ServerPort(), kServerPort + 7);
    EXPECT_EQ(s.Reconnects(), 1);
    EXPECT_EQ(s.StatusText("h:6000"), "Reconnected to h:6000 (monitor protocol 4)");
}
