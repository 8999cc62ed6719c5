#pragma once
// A bound, non-blocking IPv4 UDP socket (plain POSIX).

#include <cstdint>
#include <string>
#include <string_view>

#include "Transport.h"

namespace simapp {

class UdpSocket {
public:
    UdpSocket() = default;
    ~UdpSocket() { Close(); }
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;
    UdpSocket(UdpSocket&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
    UdpSocket& operator=(UdpSocket&& o) noexcept;

    // Binds to address:port (port 0: any free port). False with errno set.
    bool Open(std::uint32_t address, std::uint16_t port);
    void Close();
    int Fd() const { return fd_; }
    std::uint16_t LocalPort() const;

    // One datagram plus its trailing NUL byte.
    bool SendText(sim::Endpoint to, std::string_view text) const;
    // -1: nothing waiting; -2: a datagram larger than `size` was dropped.
    long Receive(char* buffer, std::size_t size, sim::Endpoint& from) const;

private:
    int fd_ = -1;
};

}  // namespace simapp
