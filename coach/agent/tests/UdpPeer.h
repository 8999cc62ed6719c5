#pragma once
// A plain blocking UDP endpoint for scripting a server in tests: bind, send
// a text with the server's trailing zero byte, receive with a timeout.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>

class UdpPeer {
public:
    UdpPeer() = default;
    ~UdpPeer()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    UdpPeer(const UdpPeer&) = delete;
    UdpPeer& operator=(const UdpPeer&) = delete;

    // Binds to address:port, retrying for a while when the port is busy
    // (another test may still be using the fixed server port).
    bool Bind(const char* address, std::uint16_t port, std::chrono::milliseconds patience = std::chrono::seconds(10))
    {
        fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (fd_ < 0)
            return false;
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_port = htons(port);
        ::inet_pton(AF_INET, address, &local.sin_addr);
        auto deadline = std::chrono::steady_clock::now() + patience;
        while (::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        socklen_t length = sizeof local;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&local), &length);
        port_ = ntohs(local.sin_port);
        return true;
    }

    std::uint16_t Port() const { return port_; }

    // Sends the text followed by one zero byte, as the server frames it.
    void Send(const std::string& text, std::uint16_t toPort, const char* toAddress = "127.0.0.1")
    {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(toPort);
        ::inet_pton(AF_INET, toAddress, &to.sin_addr);
        ::sendto(fd_, text.c_str(), text.size() + 1, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    }

    struct Datagram {
        std::string bytes; // exactly as received, zero byte included
        std::uint16_t fromPort = 0;
    };
    std::optional<Datagram> Receive(std::chrono::milliseconds timeout)
    {
        pollfd ready{fd_, POLLIN, 0};
        if (::poll(&ready, 1, static_cast<int>(timeout.count())) <= 0)
            return std::nullopt;
        char buffer[9000];
        sockaddr_in from{};
        socklen_t length = sizeof from;
        long got = ::recvfrom(fd_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
        if (got < 0)
            return std::nullopt;
        return Datagram{std::string(buffer, static_cast<std::size_t>(got)), ntohs(from.sin_port)};
    }

    // The text of the next datagram without its zero byte, or "" on timeout.
    std::string ReceiveText(std::chrono::milliseconds timeout = std::chrono::seconds(3))
    {
        auto datagram = Receive(timeout);
        if (!datagram)
            return {};
        std::string text = datagram->bytes;
        if (!text.empty() && text.back() == '\0')
            text.pop_back();
        return text;
    }

private:
    int fd_ = -1;
    std::uint16_t port_ = 0;
};
