/*
 * Exercises CAsyncSocket over loopback, with Qt's event loop bringing the receive notifications.
 * Each test opens its sockets on ports the system picks, sends to the receiver's LocalPort and
 * then pumps events, since OnReceive runs from the loop and not from SendTo. The handlers store
 * what happened in plain fields, which the test reads once the pumping ends.
 */
#include "CAsyncSocket.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

namespace {

class Recorder : public CAsyncSocket {
public:
    std::vector<std::string> texts;
    std::vector<long> results;
    std::size_t bufferSize = 64;

protected:
    // Takes one datagram per notification. A failed read adds to results but not to texts, so the
    // indexes can part: after reads of 7 and -1, results holds two entries and texts one.
    void OnReceive(int) override
    {
        std::vector<char> buffer(bufferSize);
        std::string host;
        std::uint16_t port = 0;
        long got = ReceiveFrom(buffer.data(), buffer.size(), host, port);
        results.push_back(got);
        if (got >= 0)
            texts.emplace_back(buffer.data(), static_cast<std::size_t>(got));
    }
};

bool OpenLocal(CAsyncSocket& socket)
{
    // Port 0 lets the system choose a free port, so the number must be asked from LocalPort
    // afterwards.
    return socket.Create() && socket.SetNonBlocking(true) && socket.Bind("0.0.0.0", 0);
}

// Gives up after about two seconds without reporting it, so a caller has to check its condition
// again afterwards.
void SpinUntil(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

TEST(CAsyncSocket, DeliversDatagramsThroughTheEventLoopAndRejectsOversized)
{
    Recorder receiver;
    CAsyncSocket sender;
    ASSERT_TRUE(OpenLocal(receiver));
    ASSERT_TRUE(OpenLocal(sender));
    ASSERT_NE(receiver.LocalPort(), 0);

    std::string small = "(hello)";
    std::string big(100, 'x');
    EXPECT_EQ(sender.SendTo(small.data(), small.size(), "127.0.0.1", receiver.LocalPort()), 7);
    // The send succeeds in full; the 100 bytes only fail at the receiver, whose buffer holds 64.
    EXPECT_EQ(sender.SendTo(big.data(), big.size(), "localhost", receiver.LocalPort()), 100);
    SpinUntil([&] { return receiver.results.size() >= 2; });

    ASSERT_EQ(receiver.results.size(), 2u);
    EXPECT_EQ(receiver.texts.at(0), small);
    EXPECT_EQ(receiver.results.at(1), -1);
    EXPECT_EQ(receiver.GetLastError(), EMSGSIZE);
}

TEST(CAsyncSocket, ClosedSocketFailsCleanlyAndReopensOnANewPort)
{
    CAsyncSocket socket;
    char byte = 0;
    EXPECT_EQ(socket.SendTo(&byte, 1, "127.0.0.1", 9), -1);
    ASSERT_TRUE(OpenLocal(socket));
    socket.Close();
    EXPECT_FALSE(socket.IsOpen());
    ASSERT_TRUE(OpenLocal(socket));
    EXPECT_NE(socket.LocalPort(), 0);
}

TEST(CAsyncSocket, AHandlerMayCloseItsSocketInsideTheNotification)
{
    class Closer : public CAsyncSocket {
    public:
        int calls = 0;

    protected:
        void OnReceive(int) override
        {
            ++calls;
            Close();
        }
    };
    Closer receiver;
    CAsyncSocket sender;
    ASSERT_TRUE(OpenLocal(receiver));
    ASSERT_TRUE(OpenLocal(sender));
    const char text[] = "(a)";
    ASSERT_EQ(sender.SendTo(text, 3, "127.0.0.1", receiver.LocalPort()), 3);
    // A second datagram is left waiting, so a notification that still came after Close would raise
    // calls to 2.
    ASSERT_EQ(sender.SendTo(text, 3, "127.0.0.1", receiver.LocalPort()), 3);
    SpinUntil([&] { return receiver.calls > 0; });
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(receiver.calls, 1);
    EXPECT_FALSE(receiver.IsOpen());
}

} // namespace
