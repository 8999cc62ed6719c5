/*
 * Decides which datagrams count as coming from the server, and gathers the address lists that the
 * decision rests on. Begin stores the lists and clears the lock. Judge checks the sender through
 * MaySpeak and then, until a lock word pins the sender, the text as well. Once locked, the lists
 * no longer matter, only the pinned address and port. Addresses stay in network byte order except
 * where IsLocal needs the leading byte.
 */
#include "CPeerRule.h"

#include <algorithm>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netdb.h>

namespace {

bool Contains(const std::vector<std::uint32_t>& list, std::uint32_t value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

bool BeginsWith(std::string_view text, const std::string& word)
{
    return text.size() >= word.size() && text.compare(0, word.size(), word) == 0;
}

} // namespace

bool CPeerRule::IsLocal(std::uint32_t address, const std::vector<std::uint32_t>& local)
{
    std::uint32_t host = ntohl(address);
    return (host >> 24) == 127 || host == 0 || Contains(local, address);
}

void CPeerRule::Begin(const std::vector<std::uint32_t>& resolved, const std::vector<std::uint32_t>& local,
                      std::vector<std::string> lockWords)
{
    resolved_ = resolved;
    local_ = local;
    lockWords_ = std::move(lockWords);
    // One local address among the resolved ones is enough. From then on the other resolved
    // addresses are no longer consulted.
    thisMachine_ = std::any_of(resolved_.begin(), resolved_.end(),
                               [&](std::uint32_t address) { return IsLocal(address, local_); });
    locked_ = false;
    peer_ = sockaddr_in{};
}

bool CPeerRule::FromServerMachine(std::uint32_t address) const
{
    return thisMachine_ ? IsLocal(address, local_) : Contains(resolved_, address);
}

bool CPeerRule::MaySpeak(const sockaddr_in& from) const
{
    if (locked_)
        return from.sin_addr.s_addr == peer_.sin_addr.s_addr && from.sin_port == peer_.sin_port;
    // The port is left out before the lock, since the handshake reply may come from another port
    // than the one asked.
    return FromServerMachine(from.sin_addr.s_addr);
}

CPeerRule::Verdict CPeerRule::Judge(const sockaddr_in& from, std::string_view text)
{
    if (!MaySpeak(from))
        return Verdict::Drop;
    if (locked_)
        return Verdict::Take;
    for (const std::string& word : lockWords_) {
        if (BeginsWith(text, word)) {
            locked_ = true;
            peer_ = from;
            return Verdict::TakeAndLock;
        }
    }
    // A refusal comes before any handshake reply, from the init port.
    return BeginsWith(text, "(error ") ? Verdict::Take : Verdict::Drop;
}

std::vector<std::uint32_t> ResolveAllAddresses(const std::string& host)
{
    std::vector<std::uint32_t> result;
    in_addr dotted{};
    if (::inet_pton(AF_INET, host.c_str(), &dotted) == 1) {
        result.push_back(dotted.s_addr);
        return result;
    }
    if (host.empty())
        return result;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Naming one socket type keeps the resolver from listing each address once per type.
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found)
        return result;
    for (const addrinfo* entry = found; entry; entry = entry->ai_next) {
        std::uint32_t address = reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr.s_addr;
        // Duplicates are dropped but the resolver's order is kept; CUdpSocket::Resolve takes the
        // first entry.
        if (!Contains(result, address))
            result.push_back(address);
    }
    ::freeaddrinfo(found);
    return result;
}

std::vector<std::uint32_t> LocalInterfaceAddresses()
{
    std::vector<std::uint32_t> result;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return result;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // An interface without an address has a null ifa_addr, so that is tested before the
        // family.
        if (entry->ifa_addr && entry->ifa_addr->sa_family == AF_INET)
            result.push_back(reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr.s_addr);
    }
    ::freeifaddrs(list);
    return result;
}
