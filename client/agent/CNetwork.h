#pragma once
// The UDP transport of one player: sends each command as one datagram to the
// server and hands every datagram that comes from the server's address to
// the owning CPlayer, on the event loop's thread.
//
// Which datagrams are taken is the sender rule of CPeerRule: before the
// handshake reply only that reply (or a refusal) from an address of the
// server's machine; from the reply on only its address and port. Anything
// else is dropped unread, so a stray or forged datagram can neither reach the
// player nor redirect its commands. Commands go to the reply's address but
// keep going to the port given at start (which a version 5 server accepts).

#include "CAsyncSocket.h"
#include "CPeerRule.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include <netinet/in.h>

class CPlayer;

class CNetwork : public CAsyncSocket {
public:
    // A server datagram is at most this long; a longer one is dropped.
    static constexpr std::size_t kReceiveLimit = 8192;

    // Creates, prepares and binds the socket (any local address, a port of
    // the system's choice) and resolves host (dotted IPv4 text directly, any
    // other text by name lookup), and starts the sender rule again. False,
    // with the socket closed again, when any step fails or the port is not 1
    // to 65535.
    bool Open(const std::string& host, int port, CPlayer* player);

    // Sends text as one datagram, without a terminating NUL. When every byte
    // left, the text becomes the owner's lastSent and true is returned.
    bool Send(const std::string& text);
    // Sends text as one datagram like Send, but leaves lastSent as it is.
    bool SendText(const std::string& text);

    // Receives one datagram into buffer; writes the sender's dotted address
    // and port unless the receive failed. Returns the byte count or -1.
    long ReceiveMessage(char* buffer, std::size_t size, std::string& host, std::uint32_t& port, int flags);

    CPlayer* owner = nullptr;
    std::uint32_t serverPort = 0;
    std::string serverHost;      // as given to Open; the reply's dotted address once it came
    sockaddr_in serverAddress{}; // where commands go: resolved by Open, then the reply's address
    sockaddr_in senderAddress{}; // sender of the latest datagram received
    CPeerRule peerRule;          // whose datagrams are taken

    // Datagrams dropped by the sender rule.
    std::uint64_t foreignDropped = 0;

protected:
    void OnReceive(int error) override;
};
