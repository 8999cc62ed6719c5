#pragma once
// A plain POSIX IPv4 UDP socket: create, bind, send to an address, and the
// receive that never hands out a cut datagram, plus name lookup. Knows
// nothing of an event loop; CAsyncSocket adds the Qt notification, and the
// server polls the handle itself.

#include <cstddef>
#include <cstdint>
#include <string>

#include <netinet/in.h>

class CUdpSocket {
public:
    struct Options {
        // SO_REUSEADDR: with it on both, two sockets can share a UDP port,
        // so a taken port is not noticed, and two sockets bound to port 0
        // may even be given the same one.
        bool reuseAddress = false;
        int bufferBytes = 0; // receive and send buffers; 0 keeps the system's
    };

    CUdpSocket() = default;
    ~CUdpSocket() { Close(); }
    CUdpSocket(const CUdpSocket&) = delete;
    CUdpSocket& operator=(const CUdpSocket&) = delete;
    CUdpSocket(CUdpSocket&& other) noexcept;
    CUdpSocket& operator=(CUdpSocket&& other) noexcept;

    // Creates the socket (closing an open one first), blocking unless asked
    // otherwise. False with the last error set when the system refuses.
    bool Create(bool nonBlocking = false);
    bool IsOpen() const { return fd_ >= 0; }
    int Handle() const { return fd_; }

    bool SetReuseAddress(bool on);
    bool SetNonBlocking(bool on);
    // Receive and send buffer sizes in bytes.
    bool SetBufferSizes(int bytes);
    // Binds to a dotted IPv4 address ("0.0.0.0" for any), or to an address
    // in host byte order; port 0 lets the system pick one.
    bool Bind(const std::string& address, std::uint16_t port);
    bool Bind(std::uint32_t address, std::uint16_t port);
    // Creates a non-blocking socket with the options and binds it to an
    // address in host byte order (0: any). On failure the socket is closed
    // and the last error says why.
    bool Open(std::uint32_t address, std::uint16_t port, const Options& options);
    // The local port after a bind, 0 when unknown.
    std::uint16_t LocalPort() const;

    // Sends one datagram; a host name is resolved on every call. Returns the
    // byte count or -1.
    long SendTo(const void* data, std::size_t size, const std::string& host, std::uint16_t port);
    long SendTo(const void* data, std::size_t size, const sockaddr_in& to);

    // Receives one waiting datagram with its sender, never blocking. A
    // datagram larger than `size` is consumed and reported as a failure (-1,
    // last error EMSGSIZE, `from` written), so a caller never sees a cut
    // message; nothing waiting gives -1 with EAGAIN. `from` may be null.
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

private:
    bool BindTo(const sockaddr_in& local);

    int fd_ = -1;
    int lastError_ = 0;
};
