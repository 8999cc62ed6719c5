/*
 * Owns one non-blocking IPv4 UDP descriptor and sends and receives datagrams on it. Open must
 * succeed first; Close returns the object to the unopened state, in which sending fails and the
 * local port reads as 0. Addresses and ports are in host byte order at the interface and converted
 * here.
 */
#include "UdpSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace simapp {

UdpSocket& UdpSocket::operator=(UdpSocket&& o) noexcept {
    if (this != &o) {
        Close();
        fd_ = o.fd_;
        // The source gives up the descriptor, so two objects never hold and close the same one.
        o.fd_ = -1;
    }
    return *this;
}

bool UdpSocket::Open(std::uint32_t address, std::uint16_t port) {
    Close();
    fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return false;
    int on = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    int buffer = 1 << 20;
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
    ::setsockopt(fd_, SOL_SOCKET, SO_SNDBUF, &buffer, sizeof buffer);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(address);
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        // Closing may overwrite errno, so the reason for the failed bind is kept for the caller.
        const int e = errno;
        Close();
        errno = e;
        return false;
    }
    return true;
}

void UdpSocket::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

std::uint16_t UdpSocket::LocalPort() const {
    sockaddr_in a{};
    socklen_t len = sizeof a;
    if (fd_ < 0 || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0) return 0;
    // After a bind to port 0 this is the port the system picked.
    return ntohs(a.sin_port);
}

bool UdpSocket::SendText(sim::Endpoint to, std::string_view text) const {
    if (fd_ < 0) return false;
    char stack[2048];
    std::vector<char> heap;
    char* data = stack;
    // The extra byte is the trailing NUL, which is sent too: 2047 characters still fit the stack
    // buffer, 2048 go to the heap.
    if (text.size() + 1 > sizeof stack) {
        heap.resize(text.size() + 1);
        data = heap.data();
    }
    std::memcpy(data, text.data(), text.size());
    data[text.size()] = '\0';
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(to.port);
    a.sin_addr.s_addr = htonl(to.address);
    const ssize_t n = ::sendto(fd_, data, text.size() + 1, MSG_DONTWAIT | MSG_NOSIGNAL,
                               reinterpret_cast<sockaddr*>(&a), sizeof a);
    return n == static_cast<ssize_t>(text.size() + 1);
}

long UdpSocket::Receive(char* buffer, std::size_t size, sim::Endpoint& from) const {
    sockaddr_in a{};
    socklen_t len = sizeof a;
    // MSG_TRUNC makes the call return the datagram's full length even when the buffer is smaller,
    // which lets the check below notice a cut one. That datagram has left the queue by then.
    const ssize_t n = ::recvfrom(fd_, buffer, size, MSG_DONTWAIT | MSG_TRUNC, reinterpret_cast<sockaddr*>(&a), &len);
    if (n < 0) return -1;
    from.address = ntohl(a.sin_addr.s_addr);
    from.port = ntohs(a.sin_port);
    if (static_cast<std::size_t>(n) > size) return -2;
    return n;
}

}  // namespace simapp
