#pragma once
// Every command the coach sends, built from its fixed text, and the
// handshake that follows opening the socket.

#include "CAgentSocket.h"

#include <string>

class CCoachCommands : public CAgentSocket {
public:
    using CAgentSocket::CAgentSocket;

    // Echoes "t<time>\tSend:<text>" on the console, then sends unless off-line.
    virtual void SendCommand(const std::string& text);

    void SendInit(const std::string& teamName, float version, bool goalie);
    void SayBye();
    void SendLook();
    void SendEye(bool on);
    void SendSay(const std::string& text);
    void SendChangePlayerType(int uniformNumber, int type);
    void SendChangePlayerType(const std::string& teamName, int uniformNumber, int type);
    void SendTeamNames();

    void OnConnected() override;
};
