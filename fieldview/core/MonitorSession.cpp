/*
 * Runs the monitor's conversation as a state machine that does no sending and reads no clock:
 * callers pass in the time and send the text they get back. Start goes to Connecting; the first
 * usable datagram in OnDatagram leads to Connected. OnTick moves a silent session to Lost and
 * repeats the dispinit until an answer comes. The nowMs values must come from one clock, since
 * they are compared across calls.
 */
#include "MonitorSession.h"

#include "ShowParser.h"

namespace fv {

namespace {

std::string_view KindOf(std::string_view text)
{
    if (text.empty() || text[0] != '(')
        return {};
    std::size_t end = 1;
    while (end < text.size() && text[end] != ' ' && text[end] != '(' && text[end] != ')')
        ++end;
    return text.substr(1, end - 1);
}

} // namespace

MonitorSession::Send MonitorSession::Init(std::int64_t nowMs)
{
    lastSent_ = nowMs;
    ++attempts_;
    return Send{"(dispinit version " + std::to_string(version_) + ")", true};
}

MonitorSession::Send MonitorSession::Start(std::int64_t nowMs)
{
    phase_ = Phase::Connecting;
    version_ = preferred_;
    attempts_ = 0;
    serverPort_ = 0;
    return Init(nowMs);
}

MonitorSession::Received MonitorSession::OnDatagram(std::string_view text, std::uint16_t port, std::int64_t nowMs)
{
    if (phase_ == Phase::Idle)
        return Received::Ignored;
    // Once connected, only the port that answered first counts. While Connecting or Lost any port
    // will do, because a restarted server may answer from a new one.
    if (phase_ == Phase::Connected && port != serverPort_)
        return Received::Ignored;
    while (!text.empty() && (text.back() == '\0' || text.back() == '\n'))
        text.remove_suffix(1);
    const std::string_view kind = KindOf(text);
    if (kind == "error" || kind == "warning") {
        if (phase_ == Phase::Connected)
            return Received::Error;
        // This server does not take the version we asked for: the other one next.
        lastError_ = std::string(text.substr(0, 120));
        version_ = version_ == 5 ? 4 : 5;
        // Makes the retry due at once: an error at 5000 sets 4000, so the next OnTick already
        // finds kRetryMs passed and sends the new version.
        lastSent_ = nowMs - kRetryMs;
        return Received::Error;
    }
    if (kind.empty())
        return Received::Ignored;
    // Any message with a kind other than error or warning counts as the answer, not just a show.
    // version_ is the one asked for last, so it is taken as the version the server accepted.
    if (phase_ != Phase::Connected) {
        if (phase_ == Phase::Lost)
            ++reconnects_;
        phase_ = Phase::Connected;
        serverPort_ = port;
        answered_ = version_;
        attempts_ = 0;
        lastError_.clear();
    }
    lastHeard_ = nowMs;
    if (kind == "show") {
        // Parsed into a copy, so an unreadable show leaves state_ as it was. The copy also keeps
        // what a show does not carry.
        MatchState next = state_;
        ShowParseInfo info;
        std::string error;
        if (!ParseShow(text, next, info, error))
            return Received::Other;
        next.step = haveShow_ && next.time == state_.time ? state_.step + 1 : 0;
        state_ = std::move(next);
        haveShow_ = true;
        return Received::Show;
    }
    if (kind == "server_param" || kind == "player_param" || kind == "player_type")
        return Received::Parameters;
    return Received::Other;
}

bool MonitorSession::OnTick(std::int64_t nowMs, Send& out)
{
    switch (phase_) {
    case Phase::Idle: return false;
    case Phase::Connected:
        if (nowMs - lastHeard_ < kSilenceMs)
            return false;
        phase_ = Phase::Lost;
        // After a silence the version that worked is tried first; the two versions alternate only
        // if that attempt goes unanswered too.
        version_ = answered_ != 0 ? answered_ : preferred_;
        attempts_ = 0;
        out = Init(nowMs);
        return true;
    case Phase::Connecting:
    case Phase::Lost:
        if (nowMs - lastSent_ < kRetryMs)
            return false;
        // The other version after every unanswered attempt (an error
        // reply has switched it already).
        if (lastError_.empty())
            version_ = version_ == 5 ? 4 : 5;
        else
            lastError_.clear();
        out = Init(nowMs);
        return true;
    }
    return false;
}

bool MonitorSession::KickOff(Send& out) const
{
    if (phase_ != Phase::Connected)
        return false;
    // false sends this to the port the server answered from, not to the one that takes dispinit.
    out = Send{"(dispstart)", false};
    return true;
}

bool MonitorSession::Bye(Send& out) const
{
    if (phase_ != Phase::Connected)
        return false;
    out = Send{"(dispbye)", false};
    return true;
}

std::string MonitorSession::StatusText(const std::string& server) const
{
    switch (phase_) {
    case Phase::Idle: return "Not connected";
    case Phase::Connecting:
        if (attempts_ <= 1)
            return "Connecting to " + server + " (monitor protocol " + std::to_string(version_) + ")...";
        return "No answer from " + server + " (tried monitor protocols 5 and 4); trying again every second";
    case Phase::Connected:
        return (reconnects_ > 0 ? "Reconnected to " : "Connected to ") + server + " (monitor protocol " +
               std::to_string(answered_) + ")";
    case Phase::Lost:
        return "The server at " + server + " fell silent; reconnecting (attempt " + std::to_string(attempts_) + ")...";
    }
    return {};
}

} // namespace fv
