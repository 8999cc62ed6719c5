// SimServer: the init, reconnect and coach init handshakes.

#include "SimServer.h"

#include "CoachMessagesV7.h"
#include "InitParser.h"
#include "Numbers.h"
#include "TextScanner.h"

namespace sim {

namespace {

// Admits players and coaches who write to an init port and gives each a channel and a session. A
// request is parsed and checked against the teams, numbers and versions first, and the channel is
// opened last, so a refusal leaves no channel behind and is answered from the init port. Then the
// session is filled in, the client gets its reply followed by the setup messages, and the session
// joins its list. A reconnect differs in that it replaces the sessions that held the number
// before.
bool SupportedPlayerVersion(double v) { return PlayerSerializer::Find(v) != nullptr; }

} // namespace

void SimServer::PlayerInit(Endpoint from, std::string_view text)
{
    auto refuse = [&](const std::string& word) {
        transport_.SendFromInitPort(InitPort::Player, from, "(error " + word + ")");
    };
    const PlayerInitRequest r = InitParser::ParsePlayerInit(text);
    if (!r.error.empty())
        return refuse(r.error);
    // One wording covers an unsupported version, a full team and a second goalie, so the client
    // cannot tell them apart.
    const std::string tooMany = "no_more_player_or_goalie_or_illegal_client_version";
    if (!SupportedPlayerVersion(r.version))
        return refuse(tooMany);
    char side = 0;
    // A known team name wins over a free side, so later players join their team; a new name takes
    // the left side first, then the right.
    if (match_.TeamName('l') == r.team)
        side = 'l';
    else if (match_.TeamName('r') == r.team)
        side = 'r';
    else if (!match_.HasTeam('l'))
        side = 'l';
    else if (!match_.HasTeam('r'))
        side = 'r';
    else
        return refuse("no_more_team");
    const int si = Match::SideIndex(side);
    int unum = 0;
    // Picks the lowest unused number. With 1, 2 and 4 taken the result is 3, and unum stays 0 when
    // all eleven are used.
    for (int u = 1; u <= 11 && unum == 0; ++u)
        if (!slotUsed_[si][u - 1])
            unum = u;
    if (unum == 0)
        return refuse(tooMany);
    if (r.goalie) {
        for (int u = 1; u <= 11; ++u)
            if (match_.Player(side, u).onField && match_.Player(side, u).goalie)
                return refuse(tooMany);
    }
    const int channel = transport_.OpenChannel(from);
    if (channel < 0)
        return refuse("connection_failed");
    // The side is named once the channel exists, so a failed connection does not claim it for the
    // team.
    if (!match_.HasTeam(side))
        match_.SetTeamName(side, r.team);
    slotUsed_[si][unum - 1] = true;
    auto s = std::make_unique<PlayerSession>();
    s->active = true;
    s->joinedStep = match_.Steps();
    s->channel = channel;
    s->peer = from;
    s->side = side;
    s->unum = unum;
    s->version = r.version;
    s->out = &PlayerSerializer::ForVersion(r.version);
    // The body must be on the field before the init messages go out, since SendInitMessages reads
    // it for the first see step.
    match_.Enter(side, unum, r.goalie);
    LogPlayerCommand(*s, text);
    SendTo(*s, s->out->InitReply(side, unum, match_.Mode()));
    SendInitMessages(*s, false);
    ThinkWhileHeld(s->channel);
    if (settings_.server.verbose) {
        Report("player " + r.team + " " + std::to_string(unum) + (r.goalie ? " (goalie)" : "") + " connected");
    }
    // The move empties s, so everything that uses the session has to come before it.
    players_.push_back(std::move(s));
}

// Gives an existing number to a new channel. The counts of the old session are carried over, and
// its version too if the request names none; ear, clang and compression settings start from their
// defaults.
void SimServer::PlayerReconnect(Endpoint from, std::string_view text)
{
    auto refuse = [&](const std::string& word) {
        transport_.SendFromInitPort(InitPort::Player, from, "(error " + word + ")");
    };
    const ReconnectRequest r = InitParser::ParseReconnect(text);
    if (!r.error.empty())
        return refuse(r.error);
    if (match_.Mode() == PlayMode::PlayOn)
        return refuse("cannot_reconnect_while_playon");
    char side = 0;
    if (match_.HasTeam('l') && match_.TeamName('l') == r.team)
        side = 'l';
    else if (match_.HasTeam('r') && match_.TeamName('r') == r.team)
        side = 'r';
    // The number indexes slotUsed_ and the team's players below, so it has to be within 1 to 11
    // from here on.
    if (side == 0 || r.unum < 1 || r.unum > 11)
        return refuse("no_such_team_or_player");
    // Version 0.0 means that the request named none, which is allowed here.
    if (r.version != 0.0 && !SupportedPlayerVersion(r.version))
        return refuse("illegal_client_version");
    // Opened before the old session is touched, so that a failure leaves the old client connected.
    const int channel = transport_.OpenChannel(from);
    if (channel < 0)
        return refuse("socket_open_failed");
    double version = 5.0;
    PlayerStats earlier;
    // The iterator moves on either by ++it or by the result of erase, as erasing invalidates the
    // old one.
    for (auto it = players_.begin(); it != players_.end();) {
        PlayerSession& old = **it;
        if (old.side != side || old.unum != r.unum) {
            ++it;
            continue;
        }
        // The number is taken over: the old client gets nothing more. Its
        // session goes (its counts stay with the number), so repeated
        // reconnects cannot pile sessions up.
        version = old.version;
        turn_.Forget(old.channel);
        // A session that ended with a bye has already closed its channel.
        if (old.active)
            transport_.CloseChannel(old.channel);
        earlier.received += old.stats.received;
        earlier.executed += old.stats.executed;
        it = players_.erase(it);
    }
    slotUsed_[Match::SideIndex(side)][r.unum - 1] = true;
    auto s = std::make_unique<PlayerSession>();
    s->active = true;
    s->joinedStep = match_.Steps();
    s->channel = channel;
    s->peer = from;
    s->side = side;
    s->unum = r.unum;
    // A client that played with 8.0 and names no version stays at 8.0; with no earlier session the
    // fallback is 5.0.
    s->version = r.version != 0.0 ? r.version : version;
    s->out = &PlayerSerializer::ForVersion(s->version);
    s->stats = earlier;
    // The goalie flag comes from the body, so a goalie returns as goalie.
    match_.Enter(side, r.unum, match_.Player(side, r.unum).goalie);
    LogPlayerCommand(*s, text);
    SendTo(*s, s->out->ReconnectReply(side, match_.Mode()));
    SendInitMessages(*s, true);
    ThinkWhileHeld(s->channel);
    players_.push_back(std::move(s));
}

// Admits one active coach per side, and only for a team that already has its name. After the reply
// the coach is brought up to date with parameters, player types, changed types and clang versions.
void SimServer::CoachInit(Endpoint from, std::string_view text)
{
    auto refuse = [&](const std::string& word) {
        transport_.SendFromInitPort(InitPort::Coach, from, "(error " + word + ")");
    };
    const CoachInitRequest r = InitParser::ParseCoachInit(text);
    if (!r.error.empty())
        return refuse(r.error);
    char side = 0;
    if (match_.HasTeam('l') && match_.TeamName('l') == r.team)
        side = 'l';
    else if (match_.HasTeam('r') && match_.TeamName('r') == r.team)
        side = 'r';
    if (side == 0)
        return refuse("no_such_team");
    for (const auto& c : coaches_)
        if (c->active && c->side == side)
            return refuse("already_have_coach");
    // Clears out a coach of this side who has left, so that repeated visits do not pile up
    // sessions.
    std::erase_if(coaches_, [side](const auto& c) { return !c->active && c->side == side; });
    const int channel = transport_.OpenChannel(from);
    if (channel < 0)
        return refuse("connection_failed");
    auto s = std::make_unique<CoachSession>();
    s->active = true;
    s->channel = channel;
    s->peer = from;
    s->side = side;
    s->version = r.version;
    s->freeformLeft = settings_.server.say_coach_cnt_max;
    if (text_ != nullptr)
        LogCommand(r.team + "_Coach", text);
    SendTo(*s, std::string("(init ") + side + " ok)");
    const auto params = CoachParamSerializer::ForVersion(r.version);
    SendTo(*s, params->ServerParam(settings_.server));
    SendTo(*s, params->PlayerParam(settings_.player));
    for (std::size_t i = 0; i < match_.Types().size(); ++i) {
        SendTo(*s, params->PlayerType(static_cast<int>(i), match_.Types()[i]));
    }
    for (char team : {side, side == 'l' ? 'r' : 'l'}) {
        for (int u = 1; u <= 11; ++u) {
            const PlayerBody& p = match_.Player(team, u);
            // Type 0 is not announced, so silence about a player on the field means type 0.
            if (!p.onField || p.typeId == 0)
                continue;
            // The coach learns the new type for the own team; for the opponents it learns only
            // that the type was changed.
            if (team == side)
                SendTo(*s, "(change_player_type " + std::to_string(u) + " " + std::to_string(p.typeId) + ")");
            else
                SendTo(*s, "(change_player_type " + std::to_string(u) + ")");
        }
    }
    for (const auto& p : players_) {
        // Players who have not declared a clang range still have clangMax 0 and are skipped.
        if (p->active && p->clangMax > 0)
            SendTo(*s, ClangInfo(*p));
    }
    if (settings_.server.verbose)
        Report("coach of " + r.team + " connected");
    ThinkWhileHeld(s->channel);
    coaches_.push_back(std::move(s));
}

} // namespace sim
