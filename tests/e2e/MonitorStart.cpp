/*
 * Starts a match by acting as a monitor over UDP on the local machine. The constructor opens the
 * socket and KickOff does the exchange: it announces a monitor on the players' port, waits for an
 * answer, and sends the start command to the address that answered. A socket that could not be
 * opened is reported only by KickOff. The socket stays open until the object is destroyed.
 */
#include "MonitorStart.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace {

// Takes the port in host byte order. Port 0 lets the system choose one when binding.
sockaddr_in Loopback(int port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

} // namespace

MonitorStart::MonitorStart()
{
    fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
    const sockaddr_in any = Loopback(0);
    if (fd_ >= 0)
        ::bind(fd_, reinterpret_cast<const sockaddr*>(&any), sizeof any);
}

MonitorStart::~MonitorStart()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool MonitorStart::KickOff(int playerPort, double seconds, std::string* error)
{
    const sockaddr_in server = Loopback(playerPort);
    const std::string init = "(dispinit version 3)";
    // The size includes the terminating zero byte, here and for the start command.
    if (fd_ < 0 || ::sendto(fd_, init.c_str(), init.size() + 1, 0, reinterpret_cast<const sockaddr*>(&server),
                            sizeof server) < 0) {
        if (error != nullptr)
            *error = "cannot send the monitor's init";
        return false;
    }
    // The first answer comes from the monitor's own socket on the server.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    pollfd p{fd_, POLLIN, 0};
    char buf[9000];
    sockaddr_in from{};
    socklen_t len = sizeof from;
    // The receive runs only once poll reports data, so it does not block past the time limit. The
    // answer's content is not looked at, only its sender.
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0 ||
        ::recvfrom(fd_, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &len) <= 0) {
        if (error != nullptr)
            *error = "no answer to the monitor's init";
        return false;
    }
    const std::string start = "(dispstart)";
    if (::sendto(fd_, start.c_str(), start.size() + 1, 0, reinterpret_cast<const sockaddr*>(&from), sizeof from) < 0) {
        if (error != nullptr)
            *error = "cannot send (dispstart)";
        return false;
    }
    // True means the command was sent, not that the server acted on it.
    return true;
}
