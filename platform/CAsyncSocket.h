#pragma once
// A non-blocking IPv4 UDP socket whose read readiness arrives as a virtual
// notification (OnReceive) on the thread's Qt event loop. It is the one piece
// of networking every program shares; protocol code derives from it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <netinet/in.h>

class QSocketNotifier;

class CAsyncSocket {
public:
    CAsyncSocket();
    virtual ~CAsyncSocket();

    CAsyncSocket(const CAsyncSocket&) = delete;
    CAsyncSocket& operator=(const CAsyncSocket&) = delete;

    // Creates the UDP socket and starts watching it for readable datagrams.
    // Returns false (and sets the last error) when the system refuses.
    bool Create();
    bool IsOpen() const { return fd_ >= 0; }
    int Handle() const { return fd_; }

    bool SetReuseAddress(bool on);
    bool SetNonBlocking(bool on);
    // Binds to a dotted IPv4 address ("0.0.0.0" for any) and a port (0: the
    // system picks one).
    bool Bind(const std::string& address, std::uint16_t port);
    // The local port after a bind, 0 when unknown.
    std::uint16_t LocalPort() const;

    // Sends one datagram; a host name is resolved on every call. Returns the
    // byte count or -1.
    long SendTo(const void* data, std::size_t size, const std::string& host, std::uint16_t port);
    long SendTo(const void* data, std::size_t size, const sockaddr_in& to);

    // Receives one datagram with its sender. A datagram larger than `size`
    // is consumed and reported as a failure (-1, last error EMSGSIZE), so a
    // caller never sees a cut message. `from` is written when non-null.
    long ReceiveFrom(void* buffer, std::size_t size, sockaddr_in* from);
    // Same, giving the sender as dotted text and host-order port.
    long ReceiveFrom(void* buffer, std::size_t size, std::string& host, std::uint16_t& port);
    long Receive(void* buffer, std::size_t size) { return ReceiveFrom(buffer, size, nullptr); }

    bool ShutdownSend();
    void Close();

    int GetLastError() const { return lastError_; }
    void SetLastError(int error) { lastError_ = error; }

    // Resolves a dotted IPv4 text directly, any other text by name lookup
    // (IPv4, first address). Returns false when nothing is found.
    static bool Resolve(const std::string& host, in_addr& out);
    static std::string DottedText(const in_addr& address);

protected:
    // Called from the event loop when a datagram is waiting (error 0).
    virtual void OnReceive(int error);
    virtual void OnConnect(int error);

private:
    void Readable();

    int fd_ = -1;
    int lastError_ = 0;
    std::unique_ptr<QSocketNotifier> notifier_;
};
