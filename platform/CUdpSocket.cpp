/*
 * Wraps one UDP descriptor, with -1 meaning closed, and turns system failures into a false or -1
 * result with the reason kept in the last error. Open chains creation, options and binding; both
 * Bind forms end in BindTo, and the sending and receiving overloads each end in the one that takes
 * a sockaddr_in. Success does not clear the last error, so it means something only right after a
 * failure. Name lookup is shared with the peer rule, so the address sent to is among those the
 * rule accepts.
 */
#include "CUdpSocket.h"

#include "CPeerRule.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

// The source gives up its descriptor; otherwise its destructor would close the socket the new
// object now owns.
CUdpSocket::CUdpSocket(CUdpSocket&& other) noexcept : fd_(other.fd_), lastError_(other.lastError_) { other.fd_ = -1; }

CUdpSocket& CUdpSocket::operator=(CUdpSocket&& other) noexcept
{
    // Without this test a self-assignment would close the socket and then lose it.
    if (this != &other) {
        Close();
        fd_ = other.fd_;
        lastError_ = other.lastError_;
        other.fd_ = -1;
    }
    return *this;
}

bool CUdpSocket::Create(bool nonBlocking)
{
    if (fd_ >= 0)
        Close();
    fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | (nonBlocking ? SOCK_NONBLOCK : 0), 0);
    if (fd_ < 0) {
        lastError_ = errno;
        return false;
    }
    return true;
}

bool CUdpSocket::SetReuseAddress(bool on)
{
    int value = on ? 1 : 0;
    if (::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &value, sizeof value) != 0) {
        lastError_ = errno;
        return false;
    }
    return true;
}

bool CUdpSocket::SetNonBlocking(bool on)
{
    // The current flags are read first so that only O_NONBLOCK changes and the others survive.
    int flags = ::fcntl(fd_, F_GETFL, 0);
    if (flags < 0 || ::fcntl(fd_, F_SETFL, on ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK)) != 0) {
        lastError_ = errno;
        return false;
    }
    return true;
}

bool CUdpSocket::SetBufferSizes(int bytes)
{
    if (::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes) != 0 ||
        ::setsockopt(fd_, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes) != 0) {
        lastError_ = errno;
        return false;
    }
    return true;
}

bool CUdpSocket::Bind(const std::string& address, std::uint16_t port)
{
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(port);
    // inet_pton takes dotted text only, so a host name fails here with EINVAL instead of being
    // looked up.
    if (::inet_pton(AF_INET, address.c_str(), &local.sin_addr) != 1) {
        lastError_ = EINVAL;
        return false;
    }
    return BindTo(local);
}

bool CUdpSocket::Bind(std::uint32_t address, std::uint16_t port)
{
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(port);
    // This overload takes host order, unlike the sockaddr_in and the peer rule's lists, which hold
    // network order.
    local.sin_addr.s_addr = htonl(address);
    return BindTo(local);
}

bool CUdpSocket::BindTo(const sockaddr_in& local)
{
    if (::bind(fd_, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        lastError_ = errno;
        return false;
    }
    return true;
}

bool CUdpSocket::Open(std::uint32_t address, std::uint16_t port, const Options& options)
{
    // The chain stops at the first step that fails. Address reuse has to be set before the bind to
    // have an effect on it.
    const bool open = Create(true) && SetReuseAddress(options.reuseAddress) &&
                      (options.bufferBytes <= 0 || SetBufferSizes(options.bufferBytes)) && Bind(address, port);
    // Close does not touch the last error, so the reason for the failure is still there for the
    // caller.
    if (!open)
        Close();
    return open;
}

std::uint16_t CUdpSocket::LocalPort() const
{
    sockaddr_in local{};
    socklen_t length = sizeof local;
    if (fd_ < 0 || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&local), &length) != 0)
        return 0;
    return ntohs(local.sin_port);
}

long CUdpSocket::SendTo(const void* data, std::size_t size, const std::string& host, std::uint16_t port)
{
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    // A failed lookup leaves no dependable errno, so a fixed EINVAL stands for it.
    if (!Resolve(host, to.sin_addr)) {
        lastError_ = EINVAL;
        return -1;
    }
    return SendTo(data, size, to);
}

long CUdpSocket::SendTo(const void* data, std::size_t size, const sockaddr_in& to)
{
    if (fd_ < 0) {
        lastError_ = EBADF;
        return -1;
    }
    ssize_t sent = ::sendto(fd_, data, size, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    if (sent < 0) {
        lastError_ = errno;
        return -1;
    }
    return static_cast<long>(sent);
}

long CUdpSocket::ReceiveFrom(void* buffer, std::size_t size, sockaddr_in* from)
{
    if (fd_ < 0) {
        lastError_ = EBADF;
        return -1;
    }
    sockaddr_in sender{};
    socklen_t length = sizeof sender;
    // MSG_TRUNC makes recvfrom return the datagram's real length, so an
    // oversized datagram is recognised instead of silently cut.
    ssize_t got =
        ::recvfrom(fd_, buffer, size, MSG_TRUNC | MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&sender), &length);
    if (got < 0) {
        lastError_ = errno;
        return -1;
    }
    // The sender is written before the size check, so a caller can still ask CPeerRule::MaySpeak
    // about an oversized datagram.
    if (from)
        *from = sender;
    // With a buffer of 1000 bytes and a datagram of 1500, recvfrom returns 1500, and the call
    // fails instead of passing on the first 1000.
    if (static_cast<std::size_t>(got) > size) {
        lastError_ = EMSGSIZE;
        return -1;
    }
    return static_cast<long>(got);
}

long CUdpSocket::ReceiveFrom(void* buffer, std::size_t size, std::string& host, std::uint16_t& port)
{
    sockaddr_in sender{};
    long got = ReceiveFrom(buffer, size, &sender);
    // On failure, including an oversized datagram, host and port keep their old values, unlike the
    // sender in the overload above.
    if (got >= 0) {
        host = DottedText(sender.sin_addr);
        port = ntohs(sender.sin_port);
    }
    return got;
}

bool CUdpSocket::ShutdownSend()
{
    if (fd_ < 0 || ::shutdown(fd_, SHUT_WR) != 0) {
        // On a closed socket shutdown was never called and errno would be stale, so EBADF is given
        // instead.
        lastError_ = fd_ < 0 ? EBADF : errno;
        return false;
    }
    return true;
}

void CUdpSocket::Close()
{
    // Resetting to -1 makes a second Close do nothing, which matters because the destructor closes
    // too and the number may by then belong to another file.
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

bool CUdpSocket::Resolve(const std::string& host, in_addr& out)
{
    // The first of the addresses the sender rule takes from the same lookup.
    const std::vector<std::uint32_t> all = ResolveAllAddresses(host);
    if (all.empty())
        return false;
    out.s_addr = all.front();
    return true;
}

std::string CUdpSocket::DottedText(const in_addr& address)
{
    // INET_ADDRSTRLEN leaves room for the longest dotted address and its zero byte.
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &address, text, sizeof text);
    return text;
}
