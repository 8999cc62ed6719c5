#include "CClientRunner.h"

#include "CAsyncSocket.h"
#include "ClientRoles.h"
#include "PlayerCommands.h"
#include "RoleFactory.h"

#include <netinet/in.h>

CClientRunner::CClientRunner()
{
    for (int i = 0; i < kRoleCount; ++i)
        players_[static_cast<std::size_t>(i)] = CreateRolePlayer(i);
}

CClientRunner::~CClientRunner() = default; // sockets close; no "(bye)"

CPlayer& CClientRunner::Player(int roleIndex)
{
    // The settings only ever hold 0 to 4; anything else plays the default.
    if (roleIndex < 0 || roleIndex >= kRoleCount)
        roleIndex = kDefaultRoleIndex;
    return *players_[static_cast<std::size_t>(roleIndex)];
}

const char* CClientRunner::ButtonText(RunState state)
{
    switch (state) {
    case RunState::Idle: return "Start";
    case RunState::Running: return "Stop";
    case RunState::Stopped: return "Restart";
    }
    return "Start";
}

void CClientRunner::PressStart()
{
    switch (state_) {
    case RunState::Idle: Start(); break;
    case RunState::Running: Stop(); break;
    case RunState::Stopped: Restart(); break;
    }
}

void CClientRunner::Start()
{
    if (settings.roleIndex < 0 || settings.roleIndex >= kRoleCount)
        settings.roleIndex = kDefaultRoleIndex;
    bool isGoalie = settings.roleIndex == 0;
    if (!Selected().Init(settings.host, settings.PortNumber(), settings.teamName, isGoalie)) {
        failureReason_ = ExplainFailure();
        SetStatus("Could not connect to Server.");
        return;
    }
    failureReason_.clear();
    state_ = RunState::Running;
    SetTitle(settings.teamName + "'s " + RoleDisplayName(settings.roleIndex));
    SetStatus("Connecting to Server...");
}

void CClientRunner::Stop()
{
    state_ = connectedShown_ ? RunState::Stopped : RunState::Idle;
    Selected().Bye();
    SetStatus("Not connected");
}

void CClientRunner::Restart()
{
    if (!Selected().Reconnect(settings.host, settings.PortNumber(), settings.teamName)) {
        failureReason_ = ExplainFailure();
        SetStatus("Could not connect to Server.");
        return;
    }
    failureReason_.clear();
    state_ = RunState::Running;
    SetStatus("Reconnecting to Server...");
}

void CClientRunner::Tick()
{
    if (state_ != RunState::Running)
        return;
    CPlayer& player = Selected();
    if (player.world.game.seeTime != cycle_) {
        cycle_ = player.world.game.seeTime;
        if (listener_.cycle)
            listener_.cycle(cycle_);
    }
    if (!connectedShown_ && player.connected) {
        connectedShown_ = true;
        SetTitle(title_ + " #" + player.world.game.uniformNumber);
        SetStatus("Connected");
    }
}

void CClientRunner::SetStatus(const std::string& status)
{
    status_ = status;
    if (listener_.status)
        listener_.status(status_);
}

void CClientRunner::SetTitle(const std::string& title)
{
    title_ = title;
    if (listener_.title)
        listener_.title(title_);
}

std::string CClientRunner::ExplainFailure() const
{
    if (!PlayerCommands::IsCommandWord(settings.teamName))
        return "the team name \"" + settings.teamName + "\" is not one word of letters, digits and signs";
    in_addr address{};
    if (!CAsyncSocket::Resolve(settings.host, address))
        return settings.host.empty() ? std::string("no server host was given")
                                     : "the server host \"" + settings.host + "\" cannot be found";
    int port = settings.PortNumber();
    if (port <= 0 || port > 65535)
        return "the server port \"" + settings.port + "\" is not a number from 1 to 65535";
    return "the socket could not be opened";
}
