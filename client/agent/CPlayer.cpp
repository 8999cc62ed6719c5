#include "CPlayer.h"

#include "CPlayerMonitor.h"
#include "PlayerCommands.h"
#include "SelfEstimate.h"

#include <algorithm>

CPlayer::CPlayer() : parser(&world) {}

CPlayer::~CPlayer() = default; // the network member closes its socket; no "(bye)"

bool CPlayer::Init(const std::string& host, int port, const std::string& teamName, bool isGoalie)
{
    // The team name goes into the init command as it stands: a text with a
    // blank or a parenthesis would change what the command says.
    if (!PlayerCommands::IsCommandWord(teamName))
        return false;
    if (!network.Open(host, port, this))
        return false;
    world.game.teamName = teamName;
    SendCommand(PlayerCommands::Init(teamName, isGoalie));
    return true;
}

bool CPlayer::Reconnect(const std::string& host, int port, const std::string& teamName)
{
    if (!PlayerCommands::IsCommandWord(teamName))
        return false;
    if (!network.Open(host, port, this))
        return false;
    SendCommand(PlayerCommands::Reconnect(teamName, world.game.uniformNumber));
    return true;
}

void CPlayer::Bye()
{
    SendCommand(PlayerCommands::Bye());
    network.Close();
    connected = false;
}

void CPlayer::Dash(double power)
{
    ++dashCount;
    SendCommand(PlayerCommands::Dash(power));
}

void CPlayer::Turn(double moment)
{
    ++turnCount;
    SendCommand(PlayerCommands::Turn(moment));
}

void CPlayer::TurnNeck(double angle) { SendCommand(PlayerCommands::TurnNeck(angle)); }

void CPlayer::Kick(double power, double direction)
{
    ++kickCount;
    SendCommand(PlayerCommands::Kick(power, direction));
}

void CPlayer::Move(double x, double y) { SendCommand(PlayerCommands::Move(x, y)); }
void CPlayer::SenseBody() { SendCommand(PlayerCommands::SenseBody()); }
void CPlayer::Catch(double direction) { SendCommand(PlayerCommands::Catch(direction)); }
void CPlayer::Say(std::string_view message) { SendCommand(PlayerCommands::Say(message)); }
void CPlayer::ChangeView(std::string_view width, std::string_view quality)
{
    SendCommand(PlayerCommands::ChangeView(width, quality));
}
void CPlayer::Score() { SendCommand(PlayerCommands::Score()); }

void CPlayer::SendCommand(const std::string& text)
{
    bool sent = network.IsOpen() && network.Send(text);
    for (CPlayerMonitor* monitor : monitors_)
        monitor->OnCommand(*this, text, sent);
}

namespace {

// The server's end of a turn in synch mode. Its fourth letter is that of an
// init reply, so it is recognised before the kind letter is looked at.
bool IsThink(std::string_view text)
{
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos)
        text = text.substr(0, nul);
    return text == "(think)";
}

} // namespace

void CPlayer::ProcessMessage(const std::string& text)
{
    for (CPlayerMonitor* monitor : monitors_)
        monitor->OnMessage(*this, text);
    if (IsThink(text)) {
        // Every message before it was handled to the end, its commands sent:
        // the turn is done. Not a command of the role, so not a lastSent.
        if (synchMode && network.IsOpen())
            network.SendText(PlayerCommands::Done());
        return;
    }
    switch (parser.Parse(text)) {
    case 'a': HandleHear(); break;
    case 'c': HandleReconnectReply(); break;
    case 'e': HandleSee(); break;
    case 'i': HandleInitReply(); break;
    case 'n': HandleSenseBody(); break;
    default: break;
    }
}

void CPlayer::HandleInitReply()
{
    connected = true;
    dashCount = 0;
    turnCount = 0;
    kickCount = 0;
    OnInitReply();
}

void CPlayer::HandleReconnectReply() { connected = true; }

void CPlayer::HandleSee()
{
    SelfEstimate previous;
    previous.bodyDirection = bodyDirection;
    previous.headAngle = headAngle;
    previous.selfX = selfX;
    previous.selfY = selfY;
    previous.ballX = ballX;
    previous.ballY = ballY;
    SelfEstimate estimate = Localise(world, previous);
    bodyDirection = estimate.bodyDirection;
    headAngle = estimate.headAngle;
    selfX = estimate.selfX;
    selfY = estimate.selfY;
    ballX = estimate.ballX;
    ballY = estimate.ballY;
    for (CPlayerMonitor* monitor : monitors_)
        monitor->OnSeeLocalised(*this);
    OnSee();
    for (CPlayerMonitor* monitor : monitors_)
        monitor->OnSeeDecided(*this);
}

void CPlayer::HandleSenseBody() {}

void CPlayer::HandleHear()
{
    if (world.heard.sender == "referee")
        DispatchRefereeMessage(world.heard.message);
}

namespace {

// The letter at position i, or 0 past the end.
char LetterAt(const std::string& text, std::size_t i) { return i < text.size() ? text[i] : 0; }

bool IsSide(char letter) { return letter == 'l' || letter == 'r'; }

} // namespace

void CPlayer::DispatchRefereeMessage(const std::string& text)
{
    refereeText = text;

    // Each referee text is recognised by the few letters below alone; a
    // side hook is called only with a side letter where one is expected.
    using SideHook = void (CPlayer::*)(char);
    auto callSide = [&](SideHook hook, std::size_t at) {
        char side = LetterAt(text, at);
        if (IsSide(side))
            (this->*hook)(side);
    };
    char fifth = LetterAt(text, 5);
    switch (LetterAt(text, 0)) {
    case 'b': OnBeforeKickOff(); break;
    case 'h': OnHalfTime(); break;
    case 't':
        if (fifth == 'u')
            OnTimeUp();
        else if (fifth == 'e')
            OnTimeExtended();
        break;
    case 'p': OnPlayOn(); break;
    case 'g':
        if (fifth == 'k')
            callSide(&CPlayer::OnGoalKick, 10);
        else
            callSide(&CPlayer::OnGoal, 5);
        break;
    case 'c': callSide(&CPlayer::OnCornerKick, 12); break;
    case 'f':
        if (fifth == 'k')
            callSide(&CPlayer::OnFreeKick, 10);
        else
            callSide(&CPlayer::OnFoul, 5);
        break;
    case 'o': callSide(&CPlayer::OnOffside, 8); break;
    case 'k':
        if (fifth == 'o')
            callSide(&CPlayer::OnKickOff, 9);
        else if (fifth == 'i')
            callSide(&CPlayer::OnKickIn, 8);
        break;
    default: break;
    }
}

void CPlayer::BeginOffline(const std::string& teamName, bool isGoalie)
{
    world.game.teamName = teamName;
    SendCommand(PlayerCommands::Init(teamName, isGoalie));
}

void CPlayer::AddMonitor(CPlayerMonitor* monitor)
{
    if (monitor && std::find(monitors_.begin(), monitors_.end(), monitor) == monitors_.end())
        monitors_.push_back(monitor);
}

void CPlayer::RemoveMonitor(CPlayerMonitor* monitor)
{
    monitors_.erase(std::remove(monitors_.begin(), monitors_.end(), monitor), monitors_.end());
}
