#pragma once
// A stand-in for the soccer simulation server on loopback, for tests. It
// listens on an init port, answers from a session port of its own as the
// real server does after a handshake, frames every message with one
// trailing NUL byte, records every datagram it receives, and can answer
// scripted replies to datagrams that begin with a given text.

#include "CAsyncSocket.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <netinet/in.h>

class CScriptedServer {
public:
    struct Datagram {
        std::string text;
        sockaddr_in from{};
        bool atInitPort = true;
    };

    // address: the address to listen on ("127.0.0.1" by default; "0.0.0.0"
    // for any). sessionAddress: where replies come from, when another one.
    explicit CScriptedServer(const std::string& address = "127.0.0.1", const std::string& sessionAddress = {});
    ~CScriptedServer();

    std::uint16_t Port() const;        // the init port the client is given
    std::uint16_t SessionPort() const; // where replies come from

    // When a datagram beginning with trigger arrives, these messages are
    // sent back in order (from the session port).
    void Script(const std::string& trigger, std::vector<std::string> replies);

    // Sends a message with its trailing NUL to the client that spoke last.
    bool Send(const std::string& text, bool fromSession = true);
    // Sends bytes exactly as given.
    bool SendRaw(const std::string& bytes, bool fromSession = true);

    // Runs the event loop until `count` datagrams have arrived in all, or
    // the time runs out; true when they arrived.
    bool WaitForDatagrams(std::size_t count, int milliseconds = 3000);

    std::vector<std::string> Texts() const;
    std::vector<Datagram> received;

private:
    class Endpoint;
    void Receive(Endpoint& endpoint);

    std::unique_ptr<Endpoint> init_;
    std::unique_ptr<Endpoint> session_;
    sockaddr_in client_{};
    bool haveClient_ = false;
    std::vector<std::pair<std::string, std::vector<std::string>>> script_;
};

// Runs the event loop until done() holds or the time runs out.
bool SpinUntil(const std::function<bool()>& done, int milliseconds = 3000);
// Runs the event loop for a while, for checking that nothing happens.
void SpinFor(int milliseconds);
