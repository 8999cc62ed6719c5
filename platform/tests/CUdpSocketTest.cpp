// The plain UDP socket: receive that never cuts a datagram, the address
// reuse option, name lookup and a closed socket.

#include "CUdpSocket.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <poll.h>

#include <cerrno>
#include <string>

namespace {

bool OpenLocal(CUdpSocket& socket, bool reuse = true)
{
    // The reuse option has to be set before Bind, because the system looks at it when the address
    // is claimed. Port 0 asks for any free port.
    return socket.Create(true) && socket.SetReuseAddress(reuse) && socket.Bind("127.0.0.1", 0);
}

bool WaitReadable(const CUdpSocket& socket)
{
    pollfd p{socket.Handle(), POLLIN, 0};
    // Waits up to two seconds. A timeout gives 0 and an error -1, so both count as not readable.
    return ::poll(&p, 1, 2000) == 1;
}

TEST(CUdpSocket, ReceivesWholeDatagramsWithTheirSenderAndConsumesOversizedOnes)
{
    CUdpSocket receiver, sender;
    ASSERT_TRUE(OpenLocal(receiver));
    ASSERT_TRUE(OpenLocal(sender));
    char buffer[64];
    // Nothing has been sent yet, so the receive must fail at once instead of blocking the test.
    EXPECT_EQ(receiver.Receive(buffer, sizeof buffer), -1);
    EXPECT_TRUE(receiver.GetLastError() == EAGAIN || receiver.GetLastError() == EWOULDBLOCK);

    const std::string big(100, 'x');
    const std::string small = "(hello)";
    EXPECT_EQ(sender.SendTo(big.data(), big.size(), "localhost", receiver.LocalPort()), 100);
    EXPECT_EQ(sender.SendTo(small.data(), small.size(), "127.0.0.1", receiver.LocalPort()), 7);

    ASSERT_TRUE(WaitReadable(receiver));
    sockaddr_in from{};
    // The 100-byte datagram was sent first and does not fit in 64 bytes. The failed call still
    // takes it off the queue; otherwise the next receive would meet it again instead of the 7-byte
    // one.
    EXPECT_EQ(receiver.ReceiveFrom(buffer, sizeof buffer, &from), -1);
    EXPECT_EQ(receiver.GetLastError(), EMSGSIZE);
    // sin_port is in network byte order while LocalPort is compared in host order, hence the
    // ntohs.
    EXPECT_EQ(ntohs(from.sin_port), sender.LocalPort()); // the sender is known all the same

    ASSERT_TRUE(WaitReadable(receiver));
    std::string host;
    std::uint16_t port = 0;
    ASSERT_EQ(receiver.ReceiveFrom(buffer, sizeof buffer, host, port), 7);
    EXPECT_EQ(std::string(buffer, 7), small);
    EXPECT_EQ(host, "127.0.0.1");
    EXPECT_EQ(port, sender.LocalPort());
}

TEST(CUdpSocket, ATakenPortCanBeSharedOnlyWhenBothSocketsReuseTheAddress)
{
    for (bool reuse : {false, true}) {
        CUdpSocket first, second;
        ASSERT_TRUE(OpenLocal(first, reuse));
        ASSERT_TRUE(second.Create(true) && second.SetReuseAddress(reuse));
        // The first socket is still open here, so its port is truly taken: without reuse the bind
        // fails with EADDRINUSE, with reuse on both sockets it succeeds.
        const bool bound = second.Bind("127.0.0.1", first.LocalPort());
        EXPECT_EQ(bound, reuse) << "reuse " << reuse;
        if (!bound) {
            EXPECT_EQ(second.GetLastError(), EADDRINUSE);
        }
    }
}

TEST(CUdpSocket, ResolvesDottedTextAndNamesAndRefusesGarbage)
{
    in_addr address{};
    EXPECT_TRUE(CUdpSocket::Resolve("10.1.2.3", address));
    EXPECT_EQ(CUdpSocket::DottedText(address), "10.1.2.3");
    EXPECT_TRUE(CUdpSocket::Resolve("localhost", address));
    EXPECT_EQ(CUdpSocket::DottedText(address), "127.0.0.1");
    EXPECT_FALSE(CUdpSocket::Resolve("", address));
    EXPECT_FALSE(CUdpSocket::Resolve("no.such.host.invalid", address));
}

TEST(CUdpSocket, ClosedSocketFailsCleanlyAndReopensOnANewPort)
{
    CUdpSocket socket;
    char byte = 0;
    EXPECT_EQ(socket.SendTo(&byte, 1, "127.0.0.1", 9), -1);
    // A socket that was never created reports the error of a bad descriptor.
    EXPECT_EQ(socket.GetLastError(), EBADF);
    EXPECT_EQ(socket.Receive(&byte, 1), -1);
    ASSERT_TRUE(OpenLocal(socket));
    socket.Close();
    EXPECT_FALSE(socket.IsOpen());
    EXPECT_EQ(socket.LocalPort(), 0);
    ASSERT_TRUE(OpenLocal(socket));
    EXPECT_NE(socket.LocalPort(), 0);

    CUdpSocket moved(std::move(socket));
    // The source must give up its descriptor in the move, or two objects would own it and the
    // first to close would cut off the other.
    EXPECT_FALSE(socket.IsOpen());
    EXPECT_TRUE(moved.IsOpen());
}

} // namespace
