/*
 * Moves the selected player between idle, running and stopped, and turns what happens into status,
 * title and end reports. PressStart opens or closes the connection, and each start resets the
 * watch through BeginWatch. Messages are only noted by MessageWatch as they come in; Tick later
 * reads those notes and the player's state, shows the cycle and the connection, and lets Watch
 * judge refusals and silence. Nothing is therefore reported between ticks except by the button
 * itself.
 */
#include "CClientRunner.h"

#include "CAsyncSocket.h"
#include "ClientRoles.h"
#include "PlayerCommands.h"
#include "RoleFactory.h"
#include "ServerText.h"

#include <netinet/in.h>

#include <cstdio>

CClientRunner::CClientRunner()
{
    for (int i = 0; i < kRoleCount; ++i) {
        players_[static_cast<std::size_t>(i)] = CreateRolePlayer(i);
        players_[static_cast<std::size_t>(i)]->AddMonitor(&watch_);
    }
}

// watch_ is declared after players_ and so is destroyed before them. Removing it here keeps the
// players from holding a pointer to a dead monitor.
CClientRunner::~CClientRunner()
{
    // The sockets close with the players; no "(bye)".
    for (auto& player : players_)
        player->RemoveMonitor(&watch_);
}

void CClientRunner::MessageWatch::OnMessage(const CPlayer& player, const std::string& text)
{
    runner_.lastMessage_ = runner_.now();
    runner_.answered_ = true;
    // Only the first error before the connection is kept, and it is merely noted: the next tick
    // closes the transport, outside the player's own message handling.
    if (!player.connected && runner_.refusal_.empty() && text.compare(0, 7, "(error ") == 0)
        runner_.refusal_ = text;
}

CPlayer& CClientRunner::Player(int roleIndex)
{
    // The settings only ever hold 0 to 4; anything else plays the default.
    if (roleIndex < 0 || roleIndex >= kRoleCount)
        roleIndex = kDefaultRoleIndex;
    return *players_[static_cast<std::size_t>(roleIndex)];
}

void CClientRunner::SetSynchMode(bool on)
{
    for (auto& player : players_)
        player->synchMode = on;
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
    // The corrected index is written back, so that the goalie flag, the title and the selected
    // player all follow the same role.
    if (settings.roleIndex < 0 || settings.roleIndex >= kRoleCount)
        settings.roleIndex = kDefaultRoleIndex;
    bool isGoalie = settings.roleIndex == 0;
    // On failure the state stays Idle, and the button still offers Start.
    if (!Selected().Init(settings.host, settings.PortNumber(), settings.teamName, isGoalie)) {
        failureReason_ = ExplainFailure();
        SetStatus("Could not connect to Server.");
        return;
    }
    failureReason_.clear();
    state_ = RunState::Running;
    BeginWatch();
    SetTitle(settings.teamName + "'s " + RoleDisplayName(settings.roleIndex));
    SetStatus("Connecting to Server...");
}

void CClientRunner::Stop()
{
    // Reconnecting makes sense only after a connection was shown. Stopping earlier returns to
    // Idle, so the next press sends a new init.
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
    BeginWatch();
    SetStatus("Reconnecting to Server...");
}

// Every start needs this reset: an old refusal would close the new handshake on the next tick, and
// an old message time would count as silence.
void CClientRunner::BeginWatch()
{
    startedAt_ = now();
    lastMessage_ = startedAt_;
    answered_ = false;
    refusal_.clear();
    noAnswerReported_ = false;
    silenceReported_ = false;
}

void CClientRunner::Watch(CPlayer& player)
{
    // Tested before the wait setting, so a refusal is acted on even when serverWaitSeconds is 0.
    if (!refusal_.empty() && !player.connected) {
        Refuse(refusal_);
        return;
    }
    if (serverWaitSeconds <= 0)
        return;
    const auto wait = std::chrono::duration<double>(serverWaitSeconds);
    const Clock::time_point at = now();
    // With a wait of 5 seconds, the first tick at or after 5 seconds without any message reports
    // NoAnswer, once. The state stays Running, so a late answer can still connect.
    if (!answered_) {
        if (!noAnswerReported_ && at - startedAt_ >= wait) {
            noAnswerReported_ = true;
            Report(End::NoAnswer, "no answer from " + settings.host + ":" + settings.port);
        }
        return;
    }
    if (!player.connected)
        return;
    if (!silenceReported_ && at - lastMessage_ >= wait) {
        silenceReported_ = true;
        // Saved before Report overwrites the status, so that it can be shown again when the server
        // resumes.
        statusBeforeSilence_ = status_;
        char seconds[32];
        // This format drops needless zeros: 5.0 becomes "5" and 2.5 stays "2.5".
        std::snprintf(seconds, sizeof seconds, "%g", serverWaitSeconds);
        Report(End::Silent, "the server has been silent for " + std::string(seconds) + " s");
    } else if (silenceReported_ && at - lastMessage_ < wait) {
        // It speaks again (a window only: a terminal has ended by now).
        silenceReported_ = false;
        failureReason_.clear();
        SetStatus(statusBeforeSilence_);
    }
}

// The reply is taken by value because Watch passes refusal_ itself, which is cleared here before
// the text is last used.
void CClientRunner::Refuse(std::string reply)
{
    // A refusal is final for this handshake: close, and offer the button
    // again (Restart after a connection had been shown, Start otherwise).
    Selected().network.Close();
    state_ = connectedShown_ ? RunState::Stopped : RunState::Idle;
    // Seven is the length of "(error ", which MessageWatch has already matched. "(error
    // illegal_teamname)" becomes "illegal_teamname" once the closing parenthesis is removed.
    std::string reason = reply.substr(7);
    if (!reason.empty() && reason.back() == ')')
        reason.pop_back();
    refusal_.clear();
    failureReason_ = "the server answered " + PrintableServerText(reply);
    SetStatus("the server refused: " + PrintableServerText(reason));
    if (listener_.ended)
        listener_.ended(End::Refused);
}

// Reason and status are set before the end callback, so a listener that quits there can already
// read both.
void CClientRunner::Report(End end, const std::string& text)
{
    failureReason_ = text;
    SetStatus(text);
    if (listener_.ended)
        listener_.ended(end);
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
    // Happens once in the runner's life, so the number is not appended to the title again after a
    // restart. It comes before Watch, which may save the status.
    if (!connectedShown_ && player.connected) {
        connectedShown_ = true;
        SetTitle(title_ + " #" + player.world.game.uniformNumber);
        SetStatus("Connected");
    }
    Watch(player);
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

// Init and Reconnect give only success or failure, so the settings are examined again afterwards.
// The first unusable one is named, in the order team name, host, port; if all pass, the socket is
// left as the cause.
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
