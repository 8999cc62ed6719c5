#pragma once
// The coach's transport: one UDP socket to the server, the remote address
// that every command goes to, the receive buffer, and the replay of a
// message log through the same path as received datagrams.
//
// Which datagrams are taken is the sender rule of CPeerRule: before the init
// reply only that reply (or a refusal) from an address of the server's
// machine; from the reply on only its address and port, which is where every
// later command goes.

#include "CAsyncSocket.h"
#include "CCoachHost.h"
#include "CCoachOptions.h"
#include "CPeerRule.h"
#include "GameState.h"

#include <netinet/in.h>

#include <array>
#include <string>
#include <string_view>

class CAgentSocket : public CAsyncSocket, public CCoachOptions {
public:
    // The largest datagram a server sends, and so the longest replay line.
    static constexpr std::size_t kBufferSize = 8192;

    CAgentSocket(CCoachHost* document, GameState& game);
    ~CAgentSocket() override;

    int OpenSocket(int port, const std::string& hostText);
    int BindAndResolve(int port, const std::string& hostText);
    int Connect(const std::string& hostText, int port);
    void ConnectConfigured();
    void Disconnect();
    void ReplayFile();

    // Sends the text and one zero byte as one datagram to the remote address.
    virtual void SendText(const std::string& text);
    virtual void OnConnected() {}
    virtual void OnSent(const std::string&) {}
    virtual void HandleMessage(std::string_view) {}
    virtual void OnConnectFailed() {}
    virtual void OnSendFailed() {}
    virtual void OnReceiveFailed() {}

    int connected = 0;

    const sockaddr_in& RemoteAddress() const { return remoteAddress_; }
    const CPeerRule& PeerRule() const { return peerRule_; }
    GameState& Game() { return game_; }
    const GameState& Game() const { return game_; }
    CCoachHost* Document() const { return document_; }

protected:
    void OnReceive(int error) override;
    void Show(const std::string& text);

    CCoachHost* document_;
    GameState& game_;

private:
    // One byte more than the largest datagram, for the terminating zero.
    std::array<char, kBufferSize + 1> receiveBuffer_{};
    sockaddr_in remoteAddress_{};
    CPeerRule peerRule_;
};
