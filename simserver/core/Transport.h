#pragma once
// What the server core needs from the network layer: one channel (a socket
// of its own) per accepted client, and replies from the two init ports.

#include <cstdint>
#include <string_view>

namespace sim {

struct Endpoint {
    std::uint32_t address = 0; // IPv4, host byte order
    std::uint16_t port = 0;
    bool operator==(const Endpoint&) const = default;
};

enum class InitPort { Player, Coach };

class ITransport {
public:
    virtual ~ITransport() = default;
    // Opens a new socket that serves `peer`; its id, or -1 on failure.
    virtual int OpenChannel(Endpoint peer) = 0;
    virtual void CloseChannel(int channel) = 0;
    virtual void Send(int channel, std::string_view text) = 0;
    virtual void SendFromInitPort(InitPort port, Endpoint peer, std::string_view text) = 0;
    // Whether a channel's socket has failed for good (its peer is gone or
    // the socket broke): the server then drops the client it serves.
    virtual bool ChannelFailed(int /*channel*/) const { return false; }
};

} // namespace sim
