#include "CNetwork.h"

#include "CPlayer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <arpa/inet.h>

bool CNetwork::Open(const std::string& host, int port, CPlayer* player)
{
    if (!Create())
        return false;
    // No SO_REUSEADDR: on Linux two UDP sockets that both ask for it may be
    // given the same port of the system's choice, and one of them then never
    // hears the server again. A socket bound to port 0 gains nothing from it.
    SetNonBlocking(true);
    bool bound = Bind("0.0.0.0", 0);

    // One lookup serves both the address commands go to and the addresses
    // the sender rule accepts, so the two can never disagree.
    const std::vector<std::uint32_t> addresses = ResolveAllAddresses(host);
    sockaddr_in resolved{};
    resolved.sin_family = AF_INET;
    bool found = !addresses.empty();
    if (found)
        resolved.sin_addr.s_addr = addresses.front();
    else
        SetLastError(EINVAL);
    bool portValid = port > 0 && port <= 65535;
    if (!portValid)
        SetLastError(EINVAL);
    if (!found || !bound || !portValid) {
        Close();
        return false;
    }
    resolved.sin_port = htons(static_cast<std::uint16_t>(port));
    serverAddress = resolved;
    peerRule.Begin(addresses, LocalInterfaceAddresses(), {"(init ", "(reconnect "});
    serverHost = host;
    serverPort = static_cast<std::uint32_t>(port);
    owner = player;
    return true;
}

bool CNetwork::Send(const std::string& text)
{
    if (!SendText(text))
        return false;
    if (owner)
        owner->lastSent = text;
    return true;
}

bool CNetwork::SendText(const std::string& text)
{
    // The destination was resolved once by Open; a name is not looked up
    // again for every command.
    long sent = SendTo(text.data(), text.size(), serverAddress);
    return sent >= 0 && static_cast<std::size_t>(sent) == text.size();
}

long CNetwork::ReceiveMessage(char* buffer, std::size_t size, std::string& host, std::uint32_t& port, int)
{
    senderAddress = sockaddr_in{};
    long got = ReceiveFrom(buffer, size, &senderAddress);
    if (got >= 0) {
        port = ntohs(senderAddress.sin_port);
        host = CAsyncSocket::DottedText(senderAddress.sin_addr);
    }
    return got;
}

void CNetwork::OnReceive(int)
{
    char buffer[kReceiveLimit];
    std::uint32_t port = serverPort;
    std::string host;
    long got = ReceiveMessage(buffer, sizeof buffer, host, port, 0);
    int receiveError = got < 0 ? GetLastError() : 0;
    std::size_t length = got > 0 ? ::strnlen(buffer, static_cast<std::size_t>(got)) : 0;

    // An oversized datagram still names its sender; anything the sender
    // rule does not take is dropped without a look, however it failed or not.
    bool senderKnown = got >= 0 || receiveError == EMSGSIZE;
    bool taken = senderKnown &&
                 (got > 0 ? peerRule.Judge(senderAddress, std::string_view(buffer, length)) != CPeerRule::Verdict::Drop
                          : peerRule.MaySpeak(senderAddress));
    if (senderKnown && !taken) {
        ++foreignDropped;
        return;
    }
    if (senderKnown && peerRule.Locked()) {
        // Commands follow the reply's address; the port stays the one given.
        serverAddress.sin_addr = peerRule.Peer().sin_addr;
        serverHost = CAsyncSocket::DottedText(serverAddress.sin_addr);
    }

    if (got > 0) {
        if (owner)
            owner->ProcessMessage(std::string(buffer, length));
    } else if (!(got < 0 && (receiveError == EAGAIN || receiveError == EWOULDBLOCK))) {
        // A read notification with nothing waiting loses nothing; a failed
        // read, an empty or an oversized datagram is a lost message.
        std::fputs("error reading socket\n", stderr);
    }
}
