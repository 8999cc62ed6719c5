#pragma once
// A scripted stand-in for the server's coach port on loopback: it records
// what the coach sends and answers from its own port.

#include "CAsyncSocket.h"

#include <string>
#include <vector>

class ScriptedServer : public CAsyncSocket {
public:
    ScriptedServer()
    {
        Create();
        Bind("127.0.0.1", 0);
    }
    int Port() const { return LocalPort(); }

    // Sends to whoever spoke last, with the server's trailing zero byte.
    void Send(const std::string& text)
    {
        if (peer_.sin_port != 0)
            SendTo(text.c_str(), text.size() + 1, peer_);
    }

    std::vector<std::string> received;

protected:
    void OnReceive(int) override
    {
        char buffer[8192];
        long got = ReceiveFrom(buffer, sizeof buffer - 1, &peer_);
        if (got <= 0)
            return;
        buffer[got] = '\0';
        received.emplace_back(buffer); // up to the zero byte
    }

private:
    sockaddr_in peer_{};
};
