#include "CAsyncSocket.h"

#include <QSocketNotifier>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

CAsyncSocket::CAsyncSocket() = default;

CAsyncSocket::~CAsyncSocket() { Close(); }

bool CAsyncSocket::Create()
{
    if (fd_ >= 0)
        Close();
    fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) {
        lastError_ = errno;
        return false;
    }
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { Readable(); });
    return true;
}

bool CAsyncSocket::SetReuseAddress(bool on)
{
    int value = on ? 1 : 0;
    if (::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &value, sizeof value) != 0) {
        lastError_ = errno;
        return false;
    }
    return true;
}

bool CAsyncSocket::SetNonBlocking(bool on)
{
    int flags = ::fcntl(fd_, F_GETFL, 0);
    if (flags < 0 || ::fcntl(fd_, F_SETFL, on ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK)) != 0) {
        lastError_ = errno;
        return false;
    }
    return true;
}

bool CAsyncSocket::Bind(const std::string& address, std::uint16_t port)
{
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(port);
    if (::inet_pton(AF_INET, address.c_str(), &local.sin_addr) != 1) {
        lastError_ = EINVAL;
        return false;
    }
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        lastError_ = errno;
        return false;
    }
    return true;
}

std::uint16_t CAsyncSocket::LocalPort() const
{
    sockaddr_in local{};
    socklen_t length = sizeof local;
    if (fd_ < 0 || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&local), &length) != 0)
        return 0;
    return ntohs(local.sin_port);
}

long CAsyncSocket::SendTo(const void* data, std::size_t size, const std::string& host, std::uint16_t port)
{
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    if (!Resolve(host, to.sin_addr)) {
        lastError_ = EINVAL;
        return -1;
    }
    return SendTo(data, size, to);
}

long CAsyncSocket::SendTo(const void* data, std::size_t size, const sockaddr_in& to)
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

long CAsyncSocket::ReceiveFrom(void* buffer, std::size_t size, sockaddr_in* from)
{
    if (fd_ < 0) {
        lastError_ = EBADF;
        return -1;
    }
    sockaddr_in sender{};
    socklen_t length = sizeof sender;
    // MSG_TRUNC makes recvfrom return the datagram's real length, so an
    // oversized datagram is recognised instead of silently cut.
    ssize_t got = ::recvfrom(fd_, buffer, size, MSG_TRUNC | MSG_DONTWAIT,
                             reinterpret_cast<sockaddr*>(&sender), &length);
    if (got < 0) {
        lastError_ = errno;
        return -1;
    }
    if (from)
        *from = sender;
    if (static_cast<std::size_t>(got) > size) {
        lastError_ = EMSGSIZE;
        return -1;
    }
    return static_cast<long>(got);
}

long CAsyncSocket::ReceiveFrom(void* buffer, std::size_t size, std::string& host, std::uint16_t& port)
{
    sockaddr_in sender{};
    long got = ReceiveFrom(buffer, size, &sender);
    if (got >= 0) {
        host = DottedText(sender.sin_addr);
        port = ntohs(sender.sin_port);
    }
    return got;
}

bool CAsyncSocket::ShutdownSend()
{
    if (fd_ < 0 || ::shutdown(fd_, SHUT_WR) != 0) {
        lastError_ = fd_ < 0 ? EBADF : errno;
        return false;
    }
    return true;
}

void CAsyncSocket::Close()
{
    if (notifier_) {
        // Close may run inside the notifier's own signal: let the event
        // loop delete it once the signal has returned.
        notifier_->setEnabled(false);
        notifier_.release()->deleteLater();
    }
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

bool CAsyncSocket::Resolve(const std::string& host, in_addr& out)
{
    if (::inet_pton(AF_INET, host.c_str(), &out) == 1)
        return true;
    if (host.empty())
        return false;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* result = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &result) != 0 || !result)
        return false;
    out = reinterpret_cast<sockaddr_in*>(result->ai_addr)->sin_addr;
    ::freeaddrinfo(result);
    return true;
}

std::string CAsyncSocket::DottedText(const in_addr& address)
{
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &address, text, sizeof text);
    return text;
}

void CAsyncSocket::OnReceive(int) {}
void CAsyncSocket::OnConnect(int) {}

void CAsyncSocket::Readable()
{
    // The handler may close the socket (and so delete the notifier); do
    // not touch members afterwards.
    OnReceive(0);
}
