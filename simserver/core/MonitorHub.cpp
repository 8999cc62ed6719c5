/*
 * Keeps the list of connected monitors and serves each over a channel of its own. Init parses the
 * request, opens the channel and sends the parameters; OnDatagram then answers what arrives on
 * that channel, and SendShow writes each frame to the sessions. A session lasts until Drop closes
 * its channel and erases it. Its version picks the serializer by index, so it has to stay from 3
 * to 5, which ParseInit ensures.
 */
#include "MonitorHub.h"

#include <cmath>

#include "NamedParamSerializer.h"
#include "TextScanner.h"

namespace sim {

namespace {

constexpr int kMinVersion = 3;
constexpr int kMaxVersion = 5;

enum class Parsed { Ok, Malformed, BadVersion };

// (dispinit version N) with N a whole number from 3 to 5.
Parsed ParseInit(std::string_view text, int& version)
{
    TextScanner s(text);
    if (!s.Accept('(') || !s.AcceptWord("dispinit"))
        return Parsed::Malformed;
    s.SkipBlanks();
    if (s.Accept(')')) {
        // The old binary form: not served.
        s.SkipBlanks();
        return s.AtEnd() ? Parsed::BadVersion : Parsed::Malformed;
    }
    double v = 0.0;
    if (!s.AcceptWord("version"))
        return Parsed::Malformed;
    s.SkipBlanks();
    if (!s.ReadNumber(v))
        return Parsed::Malformed;
    s.SkipBlanks();
    if (!s.Accept(')'))
        return Parsed::Malformed;
    s.SkipBlanks();
    if (!s.AtEnd())
        return Parsed::Malformed;
    // Tested after the whole form has parsed, so a bad form is reported before a bad version. 4
    // passes, while 4.5 and 6 give BadVersion; version is written only on Ok.
    if (v != std::floor(v) || v < kMinVersion || v > kMaxVersion)
        return Parsed::BadVersion;
    version = static_cast<int>(v);
    return Parsed::Ok;
}

// A command of one word without arguments, as "(dispstart)".
bool IsBareCommand(std::string_view text, std::string_view word)
{
    TextScanner s(text);
    if (!s.Accept('('))
        return false;
    s.SkipBlanks();
    if (!s.AcceptWord(word))
        return false;
    s.SkipBlanks();
    if (!s.Accept(')'))
        return false;
    s.SkipBlanks();
    return s.AtEnd();
}

// Balanced parentheses around the whole text.
bool IsOneExpression(std::string_view text)
{
    if (text.empty() || text.front() != '(')
        return false;
    int depth = 0;
    // The depth may return to zero only at the last character: "(a)(b)" does so at index 2 of 6
    // characters and fails, and "(a" never does.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '(')
            ++depth;
        else if (text[i] == ')' && --depth == 0)
            return i + 1 == text.size();
        if (depth < 0)
            return false;
    }
    return false;
}

} // namespace

MonitorHub::MonitorHub(const Settings& settings, ITransport& transport) : settings_(settings), transport_(transport)
{
    // Version v sits at index v - 3, the same sum SendShow uses to find it.
    for (int v = kMinVersion; v <= kMaxVersion; ++v)
        spellings_[v - kMinVersion] = MonitorSerializer::ForVersion(v);
}

void MonitorHub::Report(const std::string& line)
{
    // An empty std::function throws when called, so the reporter is tested first.
    if (report_ && settings_.server.verbose)
        report_(line);
}

// Looks at the prefix alone, so a malformed dispinit counts too and can get its error from Init.
bool MonitorHub::IsInit(std::string_view text) { return text.starts_with("(dispinit"); }

void MonitorHub::Init(Endpoint from, std::string_view text, const Match& match)
{
    // A newcomer that is refused has no channel, so the error leaves from the init port.
    auto refuse = [&](const char* word) {
        transport_.SendFromInitPort(InitPort::Player, from, std::string("(error ") + word + ")");
    };
    int version = 0;
    switch (ParseInit(text, version)) {
    case Parsed::Malformed: return refuse("illegal_command_form");
    case Parsed::BadVersion: return refuse("illegal_client_version");
    case Parsed::Ok: break;
    }
    // A repeated init (its first answer lost on the way) is answered on the
    // socket the monitor already has.
    for (Session& s : sessions_) {
        if (s.peer == from) {
            // The newest init decides the version of the following shows. No session is added, so
            // the limit below does not apply.
            s.version = version;
            SendParameters(s, match);
            return;
        }
    }
    // A negative limit means no limit, and 0 refuses every newcomer. Testing it before OpenChannel
    // means that a refusal leaves no channel to close.
    const int limit = settings_.server.max_monitors;
    if (limit >= 0 && Count() >= limit)
        return refuse("no_more_monitor");
    const int channel = transport_.OpenChannel(from);
    if (channel < 0)
        return refuse("connection_failed");
    sessions_.push_back({channel, from, version});
    SendParameters(sessions_.back(), match);
    Report("monitor connected (version " + std::to_string(version) + ")");
}

void MonitorHub::SendParameters(const Session& s, const Match& match)
{
    const NamedParamSerializer named = NamedParamSerializer::MonitorForm();
    transport_.Send(s.channel, named.ServerParam(settings_.server));
    transport_.Send(s.channel, named.PlayerParam(settings_.player));
    // The position in Types() is the id the monitor gets for that type.
    for (std::size_t i = 0; i < match.Types().size(); ++i) {
        transport_.Send(s.channel, named.PlayerType(static_cast<int>(i), match.Types()[i]));
    }
}

bool MonitorHub::Owns(int channel) const
{
    for (const Session& s : sessions_)
        if (s.channel == channel)
            return true;
    return false;
}

MonitorHub::Request MonitorHub::OnDatagram(int channel, Endpoint from, std::string_view data)
{
    std::size_t i = 0;
    while (i < sessions_.size() && sessions_[i].channel != channel)
        ++i;
    if (i == sessions_.size() || !(sessions_[i].peer == from))
        return Request::None; // only its own monitor
    const std::string_view text = TrimDatagram(data);
    if (IsBareCommand(text, "dispstart"))
        return Request::Start;
    if (IsBareCommand(text, "dispbye")) {
        Drop(i, "left");
        return Request::None;
    }
    // "(foo)" is answered with unknown_command, "foo" or "(foo" with illegal_command_form; the
    // session stays as it was.
    transport_.Send(channel, IsOneExpression(text) ? "(error unknown_command)" : "(error illegal_command_form)");
    return Request::None;
}

void MonitorHub::SendShow(const ShowFrame& frame)
{
    if (sessions_.empty())
        return;
    // One text per version, made when the first monitor needs it. Empty means not made yet, which
    // works because a show is never empty. Two monitors of version 5 and one of version 3 cost two
    // calls of Show.
    std::array<std::string, 3> made;
    for (std::size_t i = 0; i < sessions_.size();) {
        const Session& s = sessions_[i];
        std::string& show = made[static_cast<std::size_t>(s.version - kMinVersion)];
        if (show.empty())
            show = spellings_[static_cast<std::size_t>(s.version - kMinVersion)]->Show(frame);
        transport_.Send(s.channel, show);
        if (transport_.ChannelFailed(s.channel)) {
            // Erasing moves the next session to index i, so i must not advance or that monitor
            // would miss this show. s is not valid after this call.
            Drop(i, "dropped (its socket failed)");
            continue;
        }
        ++i;
    }
}

void MonitorHub::Drop(std::size_t index, const char* why)
{
    // The channel number is read from the session, so closing comes before erasing.
    transport_.CloseChannel(sessions_[index].channel);
    sessions_.erase(sessions_.begin() + static_cast<std::ptrdiff_t>(index));
    Report(std::string("monitor ") + why);
}

} // namespace sim
