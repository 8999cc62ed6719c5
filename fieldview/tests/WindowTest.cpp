// The window against a scripted server on loopback (handshake, shows, the
// Kick off button sending dispstart, the fallback to version 4, the
// reconnect after the server restarts, a forger's datagram) and the log
// player's keys.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include "FieldViewWindow.h"
#include "GameLogReader.h"
#include "MonitorClient.h"
#include "TestData.h"

using namespace fv;

namespace {

// One UDP socket on 127.0.0.1 (or another address) with a port the system picks.
class Udp {
public:
    // Binding with the port left at 0 lets the system choose a free one, and getsockname reads it
    // back for Port(), so sockets that are open together get different ports.
    explicit Udp(const char* address = "127.0.0.1")
    {
        fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        ::inet_pton(AF_INET, address, &a.sin_addr);
        EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        socklen_t n = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
        port_ = ntohs(a.sin_port);
    }
    ~Udp() { ::close(fd_); }
    std::uint16_t Port() const { return port_; }

    // Waits up to `ms` for a datagram, running the Qt event loop meanwhile.
    std::optional<std::string> Wait(int ms)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        // The window and its scripted server share this one thread. Each pass gives Qt up to 5 ms
        // and then polls up to 5 ms; a plain blocking receive would keep the window from ever
        // sending what is awaited.
        while (std::chrono::steady_clock::now() < end) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 5) == 1) {
                char buffer[9000];
                sockaddr_in from{};
                socklen_t n = sizeof from;
                const ssize_t got = ::recvfrom(fd_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &n);
                if (got < 0)
                    continue;
                // The sender is kept because it is how a test learns the window's port. A timeout
                // leaves the previous peer in place.
                peer_ = from;
                return std::string(buffer, static_cast<std::size_t>(got));
            }
        }
        return std::nullopt;
    }
    void SendTo(const sockaddr_in& to, const std::string& text)
    {
        // The text goes out with a terminating zero byte, the same form the tests expect from the
        // window.
        const std::string d = text + std::string(1, '\0');
        ::sendto(fd_, d.data(), d.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    }
    const sockaddr_in& Peer() const { return peer_; }

private:
    int fd_ = -1;
    std::uint16_t port_ = 0;
    sockaddr_in peer_{};
};

// Runs the event loop for the whole time. It serves checks that something does not happen, where
// there is no condition to wait for.
void Pump(int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

template <typename Condition>
bool PumpUntil(Condition condition, int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        if (condition())
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    // A last look after the deadline, so that a change made by the final round of events still
    // counts.
    return condition();
}

// The capture's datagrams, sent from the server's own port to the monitor.
void Answer(Udp& own, const sockaddr_in& monitor, int version)
{
    for (const auto& d : fvtest::MonitorCapture(version))
        own.SendTo(monitor, d.text);
}

std::string SettingsPath(const char* name)
{
    // The process id keeps test runs that go on at the same time from sharing a settings file.
    return (std::filesystem::temp_directory_path() /
            ("fieldview-window-" + std::to_string(::getpid()) + "-" + name + ".conf"))
        .string();
}

} // namespace

// Two sockets play the server: the hello arrives at init, while the replies leave from own.
// Whatever the window sends after the handshake must therefore reach own, not init.
TEST(WindowLive, HandshakeShowsKickOffAndBye)
{
    Udp init;
    FieldViewWindow window(ViewerSettings{}, {});
    std::string error;
    ASSERT_TRUE(window.WatchServer("127.0.0.1", init.Port(), error)) << error;
    window.show();
    EXPECT_FALSE(window.KickOffButton()->isHidden());
    EXPECT_TRUE(window.Slider()->isHidden());
    // Connecting alone does not enable the button; that takes the server's answer further down.
    EXPECT_FALSE(window.KickOffButton()->isEnabled());

    const auto hello = init.Wait(2000);
    ASSERT_TRUE(hello.has_value());
    // The explicit length counts the 20 characters and the zero byte. Without it the string would
    // end before the zero and the comparison would fail.
    EXPECT_EQ(*hello, std::string("(dispinit version 5)\0", 21));
    const sockaddr_in monitor = init.Peer();
    Udp own;
    Answer(own, monitor, 5);
    ASSERT_TRUE(PumpUntil([&] { return window.KickOffButton()->isEnabled(); }, 3000));
    EXPECT_EQ(window.StatusText(), QStringLiteral("Connected to 127.0.0.1:%1 (monitor protocol 5)").arg(init.Port()));
    EXPECT_EQ(window.Monitor()->Session().State().team.right, "Blues");

    // A forger on the server's address but another port is not heard.
    Udp forger;
    // The forged show differs from the capture in both cycle and team names, so either check below
    // would reveal that it had been taken.
    forger.SendTo(monitor, "(show 77 (pm 3) (tm X Y 5 5) ((b) 0 0 0 0))");
    // A dropped datagram leaves no trace to wait for, so the window gets a fixed 200 ms in which
    // it could have reacted.
    Pump(200);
    EXPECT_EQ(window.Monitor()->Session().State().time, 0);
    EXPECT_EQ(window.Monitor()->Session().State().team.left, "Reds");

    QTest::mouseClick(window.KickOffButton(), Qt::LeftButton);
    // Arrival at own shows that commands follow the port that answered the handshake.
    const auto start = own.Wait(2000);
    ASSERT_TRUE(start.has_value());
    EXPECT_EQ(*start, std::string("(dispstart)\0", 12));
    EXPECT_EQ(window.StatusText(), QStringLiteral("Kick off sent (dispstart)"));

    // Play on: the button has nothing to start.
    own.SendTo(monitor, "(show 1 (pm 3) (tm Reds Blues 0 0) ((b) 0 0 0 0))");
    // This show also has play mode 3, like the forged one, but comes from the locked port and does
    // take effect. So it was the sender, not the form of the text, that had the other one dropped.
    ASSERT_TRUE(PumpUntil([&] { return !window.KickOffButton()->isEnabled(); }, 2000));

    window.close();
    // The goodbye is read after close() has returned; the socket's queue holds it even if it was
    // sent during the close.
    const auto bye = own.Wait(2000);
    ASSERT_TRUE(bye.has_value());
    EXPECT_EQ(*bye, std::string("(dispbye)\0", 10));
}

// Follows one window through three server states: silent to version 5, answering version 4, then
// gone and back on another port.
TEST(WindowLive, FallsBackToVersion4AndReconnectsAfterARestart)
{
    Udp init;
    FieldViewWindow window(ViewerSettings{}, {});
    std::string error;
    ASSERT_TRUE(window.WatchServer("127.0.0.1", init.Port(), error)) << error;
    ASSERT_EQ(init.Wait(2000).value_or(""), std::string("(dispinit version 5)\0", 21));
    // This server keeps quiet about version 5.
    const auto second = init.Wait(2500);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(*second, std::string("(dispinit version 4)\0", 21));
    {
        // The block limits the socket's life: its destructor closes the port, and init stays open
        // to receive the next hello.
        Udp own;
        Answer(own, init.Peer(), 4);
        ASSERT_TRUE(PumpUntil([&] { return window.Monitor()->Session().HaveShow(); }, 2000));
        EXPECT_EQ(window.StatusText(),
                  QStringLiteral("Connected to 127.0.0.1:%1 (monitor protocol 4)").arg(init.Port()));
    } // the server goes away
    ASSERT_TRUE(PumpUntil([&] { return window.StatusText().contains(QStringLiteral("fell silent")); }, 4000))
        << window.StatusText().toStdString();
    const auto again = init.Wait(2000);
    ASSERT_TRUE(again.has_value());
    // The reconnect asks for version 4 at once, so the version that worked is remembered and 5 is
    // not tried again.
    EXPECT_EQ(*again, std::string("(dispinit version 4)\0", 21));
    Udp restarted;
    // The Wait just above refreshed the peer, so the answers go to the port the latest hello came
    // from.
    Answer(restarted, init.Peer(), 4);
    ASSERT_TRUE(PumpUntil([&] { return window.StatusText().startsWith(QStringLiteral("Reconnected to")); }, 2000))
        << window.StatusText().toStdString();
    // The session must have moved to the new socket's port; staying locked on the old one would
    // leave the restarted server unheard.
    EXPECT_EQ(window.Monitor()->Session().ServerPort(), restarted.Port());
}

// Debian names the host 127.0.1.1: a server may answer from that address
// of its machine although it was asked at 127.0.0.1. It is heard, and its
// commands go there; a stranger's address is not heard before it.
TEST(WindowLive, AServerAnsweringFromAnotherAddressOfItsMachineIsHeard)
{
    Udp init;
    FieldViewWindow window(ViewerSettings{}, {});
    std::string error;
    ASSERT_TRUE(window.WatchServer("127.0.0.1", init.Port(), error)) << error;
    ASSERT_TRUE(init.Wait(2000).has_value());
    Udp own("127.0.1.1");
    Answer(own, init.Peer(), 5);
    ASSERT_TRUE(PumpUntil([&] { return window.KickOffButton()->isEnabled(); }, 3000));
    QTest::mouseClick(window.KickOffButton(), Qt::LeftButton);
    EXPECT_EQ(own.Wait(2000).value_or(""), std::string("(dispstart)\0", 12));
}

// The .invalid domain is reserved and never resolves, so the lookup fails whatever network the
// test runs on.
TEST(WindowLive, AnUnknownHostIsAnError)
{
    FieldViewWindow window(ViewerSettings{}, {});
    std::string error;
    EXPECT_FALSE(window.WatchServer("no-such-host.invalid", 6000, error));
    EXPECT_NE(error.find("unknown host no-such-host.invalid"), std::string::npos) << error;
}

// Every control of the log player by its key; the speed and the view cones
// are remembered in the settings file when the window closes.
TEST(WindowLog, KeysDriveThePlayerAndSettingsAreKept)
{
    auto log = std::make_unique<GameLog>();
    std::string error;
    ASSERT_TRUE(GameLogReader::ReadText(fvtest::ReadData("real-server-v6.rcg"), *log, error));
    const std::string settingsPath = SettingsPath("keys");
    // A file left by an earlier run with the same process id would otherwise feed the Load at the
    // end.
    std::filesystem::remove(settingsPath);
    FieldViewWindow window(ViewerSettings{}, settingsPath);
    window.PlayLog(std::move(log), QStringLiteral("real.rcg"));
    window.show();
    // Without an active window there may be no focus widget, and the keys below would have no
    // target.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_TRUE(window.KickOffButton()->isHidden());
    EXPECT_TRUE(
        window.StatusText().startsWith(QStringLiteral("real.rcg: game log version 6, 38 frames (cycles 1 to 38)")))
        << window.StatusText().toStdString();
    const Playback& p = *window.GetPlayback();
    // Keys go to whichever widget holds the focus, as they would for a user, not straight to the
    // window.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);

    QTest::keyClick(focus, Qt::Key_End);
    // 38 frames are numbered 0 to 37, so End lands on 37.
    EXPECT_EQ(p.Frame(), 37);
    EXPECT_EQ(window.Slider()->value(), 37);
    QTest::keyClick(focus, Qt::Key_Home);
    EXPECT_EQ(p.Frame(), 0);
    QTest::keyClick(focus, Qt::Key_Right);
    QTest::keyClick(focus, Qt::Key_Right);
    EXPECT_EQ(p.Frame(), 2);
    QTest::keyClick(focus, Qt::Key_Left);
    EXPECT_EQ(p.Frame(), 1);
    QTest::keyClick(focus, Qt::Key_Down); // the kick-off taken: play_on at cycle 19
    // The log starts at cycle 1, so cycle 19 is frame 18.
    EXPECT_EQ(p.Frame(), 18);
    QTest::keyClick(focus, Qt::Key_Up);
    // No mode change lies before frame 18, so the key only reports that and the position stays.
    EXPECT_EQ(p.Frame(), 18);
    EXPECT_EQ(window.StatusText(), QStringLiteral("No play-mode change in that direction"));
    QTest::keyClick(focus, Qt::Key_PageDown);
    EXPECT_EQ(window.StatusText(), QStringLiteral("No goal in that direction"));
    QTest::keyClick(focus, Qt::Key_PageUp);
    // The log holds no goal on either side, so neither page key moves the position.
    EXPECT_EQ(p.Frame(), 18);
    QTest::keyClick(focus, Qt::Key_Plus);
    QTest::keyClick(focus, Qt::Key_Plus);
    // Each step doubles the speed here: two steps up from normal give 4, and one step back gives
    // 2.
    EXPECT_EQ(window.SpeedBox()->currentIndex(), Playback::kNormalSpeed + 2);
    EXPECT_DOUBLE_EQ(p.Speed(), 4);
    QTest::keyClick(focus, Qt::Key_Minus);
    EXPECT_DOUBLE_EQ(p.Speed(), 2);
    QTest::keyClick(focus, Qt::Key_Space);
    EXPECT_TRUE(p.Playing());
    // Playback goes on from frame 18 at speed 2, so four more frames must pass within the 3
    // seconds.
    ASSERT_TRUE(PumpUntil([&] { return p.Frame() >= 22; }, 3000));
    QTest::keyClick(focus, Qt::Key_Space);
    EXPECT_FALSE(p.Playing());
    const int stopped = p.Frame();
    Pump(300);
    // Events keep running for 300 ms after the pause; a timer still advancing the playback would
    // show up as a changed frame.
    EXPECT_EQ(p.Frame(), stopped);
    window.Slider()->setValue(5); // the time slider
    EXPECT_EQ(p.Frame(), 5);
    // One press must turn the cones on, which the saved settings confirm below.
    QTest::keyClick(focus, Qt::Key_V);
    window.close();

    // A fresh object, so the values checked below come from the file and not from the window's
    // memory.
    ViewerSettings saved;
    ASSERT_TRUE(saved.Load(settingsPath));
    // Two steps up and one down leave the index one above normal.
    EXPECT_EQ(saved.speedIndex, Playback::kNormalSpeed + 1);
    EXPECT_TRUE(saved.viewCones);
    EXPECT_GT(saved.windowWidth, 0);
    std::filesystem::remove(settingsPath);
}
