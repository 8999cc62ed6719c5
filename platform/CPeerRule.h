#pragma once
// Which datagrams a client of the server takes: the rule shared by the
// player's and the coach's connection, plain logic without sockets.
//
// Before the server's handshake reply, only a reply (the handshake reply
// itself or an error reply) is taken, and only from an address of the
// server's machine: when the host names this machine, any address of this
// machine (the whole loopback net, every interface address); otherwise any
// address the host name resolves to. The handshake reply locks the rule onto
// its sender: from then on only that address and port are taken. Begin
// starts the rule again (a new connection or a reconnect).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <netinet/in.h>

class CPeerRule {
public:
    enum class Verdict { Drop, Take, TakeAndLock };

    // resolved: what the host resolves to; local: this machine's interface
    // addresses (both in network byte order). lockWords: the beginnings of
    // the texts that are the handshake reply, e.g. "(init ".
    void Begin(const std::vector<std::uint32_t>& resolved, const std::vector<std::uint32_t>& local,
               std::vector<std::string> lockWords);

    // The verdict on a datagram from `from` whose text begins with `text`.
    // TakeAndLock has already locked the rule onto `from`.
    Verdict Judge(const sockaddr_in& from, std::string_view text);
    // Only the address rule, for datagrams whose text cannot be read (an
    // oversized one): whether its sender may speak at all.
    bool MaySpeak(const sockaddr_in& from) const;

    bool Locked() const { return locked_; }
    const sockaddr_in& Peer() const { return peer_; }
    // Whether the host names this machine (then any local address counts).
    bool ThisMachine() const { return thisMachine_; }

    // A loopback (127.0.0.0/8) or unspecified (0.0.0.0) address, or one of
    // the local interface addresses given.
    static bool IsLocal(std::uint32_t address, const std::vector<std::uint32_t>& local);

private:
    bool FromServerMachine(std::uint32_t address) const;

    std::vector<std::uint32_t> resolved_;
    std::vector<std::uint32_t> local_;
    std::vector<std::string> lockWords_;
    bool thisMachine_ = false;
    bool locked_ = false;
    sockaddr_in peer_{};
};

// The system's side of the rule: every IPv4 address a host text resolves to
// (a dotted address is itself), and this machine's interface addresses.
std::vector<std::uint32_t> ResolveAllAddresses(const std::string& host);
std::vector<std::uint32_t> LocalInterfaceAddresses();
