#pragma once
// One player agent: owns the connection to the server, the world model and
// the message parser of one player, sends its commands, and turns every
// message from the server into a call of one of its reactions. The roles
// derive from it and give it its behaviour through the virtual hooks.

#include "CMessageParser.h"
#include "CNetwork.h"
#include "CWorldModel.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CPlayerMonitor;

class CPlayer {
public:
    CPlayer();
    virtual ~CPlayer();

    CPlayer(const CPlayer&) = delete;
    CPlayer& operator=(const CPlayer&) = delete;

    // Connection, called by whoever drives the player. Init and Reconnect
    // open the transport and send the handshake; false (nothing sent) when
    // the transport cannot be opened or the team name is not one word that
    // the server could read (no blank, parenthesis or control character).
    bool Init(const std::string& host, int port, const std::string& teamName, bool isGoalie);
    bool Reconnect(const std::string& host, int port, const std::string& teamName);
    void Bye();

    // Commands, called by the roles; each is sent at once.
    void Dash(double power);
    void Turn(double moment);
    void TurnNeck(double angle);
    void Kick(double power, double direction);
    void Move(double x, double y);
    void SenseBody();
    void Catch(double direction);
    void Say(std::string_view message);
    void ChangeView(std::string_view width, std::string_view quality);
    void Score();

    // Message entry, once per received datagram.
    void ProcessMessage(const std::string& text);

    // Reactions.
    void HandleInitReply();
    void HandleReconnectReply();
    void HandleSee();
    void HandleSenseBody();
    void HandleHear();
    void DispatchRefereeMessage(const std::string& text);

    // Role hooks, in slot order; the base versions do nothing. A side letter
    // is 'l' or 'r' as the referee named it.
    virtual void OnInitReply() {}
    virtual void OnSee() {}
    virtual void OnBeforeKickOff() {}
    virtual void OnKickOff(char) {}
    virtual void OnGoal(char) {}
    virtual void OnPlayOn() {}
    virtual void OnHalfTime() {}
    virtual void OnOffside(char) {}
    virtual void OnCornerKick(char) {}
    virtual void OnGoalKick(char) {}
    virtual void OnFreeKick(char) {}
    virtual void OnFoul(char) {}
    virtual void OnKickIn(char) {}
    virtual void OnTimeUp() {}
    virtual void OnTimeExtended() {}

    // Off-line play (a replayed message log): stores the team name as Init
    // would and reports the init command to the monitors without a network.
    void BeginOffline(const std::string& teamName, bool isGoalie);

    // Monitors are told of every command and see message; not owned.
    void AddMonitor(CPlayerMonitor* monitor);
    void RemoveMonitor(CPlayerMonitor* monitor);

    double bodyDirection = 0.0;
    double headAngle = 0.0;
    double selfX = 0.0;
    double selfY = 0.0;
    double ballX = 0.0;
    double ballY = 0.0;
    std::int32_t dashCount = 0;
    std::int32_t turnCount = 0;
    std::int32_t kickCount = 0;
    // Role members: shared by all roles so that every role has this layout.
    char goalSide = 0;
    bool active = false;
    std::int32_t returnPhase = 0;
    std::int32_t returnSteps = 0;
    std::int32_t gotoPhase = 0;
    std::int32_t gotoDashes = 0;
    std::int32_t catchPhase = 0;
    std::int32_t homeFlag = 0;

    bool connected = false;
    // Synch mode: every (think) of the server is answered with (done), once
    // everything that came before it has been handled. Off by default.
    bool synchMode = false;
    std::string refereeText;
    CWorldModel world;
    CNetwork network;
    CMessageParser parser;
    std::string lastSent;

private:
    void SendCommand(const std::string& text);

    std::vector<CPlayerMonitor*> monitors_;
};
