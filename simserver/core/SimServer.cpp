#include "SimServer.h"

#include <cmath>

#include "CoachMessagesV7.h"
#include "InitParser.h"
#include "Numbers.h"
#include "PlayerMessagesV5.h"
#include "TextScanner.h"
#include "VisualSensorV5.h"

namespace sim {

namespace {

constexpr int kMissesBeforeNotWaiting = 1;

bool SupportedPlayerVersion(double v) { return v >= 5.0 && v < 6.0; }

int TicksPerSee(const PlayerBody& p) {
    int n = p.viewWidth == ViewWidth::Narrow ? 2 : p.viewWidth == ViewWidth::Wide ? 8 : 4;
    return p.highQuality ? n : n / 2;
}

}  // namespace

SimServer::SimServer(const Settings& settings, ITransport& transport, std::uint64_t seed)
    : settings_(settings), transport_(transport), rng_(seed), match_(settings_, rng_, *this) {
    nextStepMs_ = settings_.server.simulator_step;
}

SimServer::~SimServer() = default;

void SimServer::SetLog(GameLogWriter* log) {
    log_ = log;
    if (log_ != nullptr) log_->WriteHeader(settings_, match_.Types());
}

void SimServer::Report(const std::string& line) {
    if (report_) report_(line);
}

std::string SimServer::Scoreline() const {
    auto name = [this](char s) { return match_.HasTeam(s) ? match_.TeamName(s) : std::string("(none)"); };
    return name('l') + " " + std::to_string(match_.Score('l')) + " : " + std::to_string(match_.Score('r')) + " " +
           name('r');
}

SimServer::PlayerSession* SimServer::SessionFor(char side, int unum) {
    for (auto& s : players_)
        if (s->active && s->side == side && s->unum == unum) return s.get();
    return nullptr;
}

SimServer::PlayerSession* SimServer::PlayerByChannel(int channel) {
    for (auto& s : players_)
        if (s->active && s->channel == channel) return s.get();
    return nullptr;
}

SimServer::CoachSession* SimServer::CoachByChannel(int channel) {
    for (auto& s : coaches_)
        if (s->active && s->channel == channel) return s.get();
    return nullptr;
}

bool SimServer::IsConnected(char side, int unum) const {
    for (const auto& s : players_)
        if (s->active && s->side == side && s->unum == unum) return true;
    return false;
}

PlayerStats SimServer::Stats(char side, int unum) const {
    PlayerStats total;
    for (const auto& s : players_) {
        if (s->side == side && s->unum == unum) {
            total.received += s->stats.received;
            total.executed += s->stats.executed;
        }
    }
    return total;
}

void SimServer::SendTo(PlayerSession& s, const std::string& text) {
    if (s.active) transport_.Send(s.channel, text);
}

void SimServer::SendTo(CoachSession& s, const std::string& text) {
    if (s.active) transport_.Send(s.channel, text);
}

// ---- datagrams -------------------------------------------------------------

void SimServer::OnInitDatagram(InitPort port, Endpoint from, std::string_view data) {
    const std::string_view text = TrimDatagram(data);
    if (port == InitPort::Player) {
        if (InitParser::IsPlayerInit(text)) return PlayerInit(from, text);
        if (InitParser::IsReconnect(text)) return PlayerReconnect(from, text);
        // Version 5 players may also send their commands to the init port.
        for (auto& s : players_) {
            if (s->active && s->peer == from && s->version < 8.0) return PlayerCommands(*s, text);
        }
        transport_.SendFromInitPort(port, from, "(error unknown_command)");
        return;
    }
    if (InitParser::IsCoachInit(text)) return CoachInit(from, text);
    for (auto& s : coaches_) {
        if (s->active && s->peer == from && s->version < 8.0) return CoachCommands(*s, text);
    }
    transport_.SendFromInitPort(port, from, "(error illegal_command_form)");
}

void SimServer::OnChannelDatagram(int channel, Endpoint from, std::string_view data) {
    if (PlayerSession* p = PlayerByChannel(channel)) {
        if (!(from == p->peer)) return;  // only the client this socket serves
        return PlayerCommands(*p, TrimDatagram(data));
    }
    if (CoachSession* c = CoachByChannel(channel)) {
        if (!(from == c->peer)) return;
        return CoachCommands(*c, TrimDatagram(data));
    }
}

void SimServer::PlayerInit(Endpoint from, std::string_view text) {
    auto refuse = [&](const std::string& word) {
        transport_.SendFromInitPort(InitPort::Player, from, "(error " + word + ")");
    };
    const PlayerInitRequest r = InitParser::ParsePlayerInit(text);
    if (!r.error.empty()) return refuse(r.error);
    const std::string tooMany = "no_more_player_or_goalie_or_illegal_client_version";
    if (!SupportedPlayerVersion(r.version)) return refuse(tooMany);
    char side = 0;
    if (match_.TeamName('l') == r.team) side = 'l';
    else if (match_.TeamName('r') == r.team) side = 'r';
    else if (!match_.HasTeam('l')) side = 'l';
    else if (!match_.HasTeam('r')) side = 'r';
    else return refuse("no_more_team");
    const int si = Match::SideIndex(side);
    int unum = 0;
    for (int u = 1; u <= 11 && unum == 0; ++u)
        if (!slotUsed_[si][u - 1]) unum = u;
    if (unum == 0) return refuse(tooMany);
    if (r.goalie) {
        for (int u = 1; u <= 11; ++u)
            if (match_.Player(side, u).onField && match_.Player(side, u).goalie) return refuse(tooMany);
    }
    const int channel = transport_.OpenChannel(from);
    if (channel < 0) return refuse("connection_failed");
    if (!match_.HasTeam(side)) match_.SetTeamName(side, r.team);
    slotUsed_[si][unum - 1] = true;
    auto s = std::make_unique<PlayerSession>();
    s->active = true;
    s->channel = channel;
    s->peer = from;
    s->side = side;
    s->unum = unum;
    s->version = r.version;
    match_.Enter(side, unum, r.goalie);
    SendTo(*s, PlayerMessagesV5::InitReply(side, unum, match_.Mode()));
    if (settings_.server.verbose) {
        Report("player " + r.team + " " + std::to_string(unum) + (r.goalie ? " (goalie)" : "") + " connected");
    }
    players_.push_back(std::move(s));
}

void SimServer::PlayerReconnect(Endpoint from, std::string_view text) {
    auto refuse = [&](const std::string& word) {
        transport_.SendFromInitPort(InitPort::Player, from, "(error " + word + ")");
    };
    const ReconnectRequest r = InitParser::ParseReconnect(text);
    if (!r.error.empty()) return refuse(r.error);
    if (match_.Mode() == PlayMode::PlayOn) return refuse("cannot_reconnect_while_playon");
    char side = 0;
    if (match_.HasTeam('l') && match_.TeamName('l') == r.team) side = 'l';
    else if (match_.HasTeam('r') && match_.TeamName('r') == r.team) side = 'r';
    if (side == 0 || r.unum < 1 || r.unum > 11) return refuse("no_such_team_or_player");
    if (r.version != 0.0 && !SupportedPlayerVersion(r.version)) return refuse("illegal_client_version");
    const int channel = transport_.OpenChannel(from);
    if (channel < 0) return refuse("socket_open_failed");
    double version = 5.0;
    if (PlayerSession* old = SessionFor(side, r.unum)) {
        // The number is taken over: the old client gets nothing more.
        version = old->version;
        old->active = false;
        transport_.CloseChannel(old->channel);
    }
    slotUsed_[Match::SideIndex(side)][r.unum - 1] = true;
    auto s = std::make_unique<PlayerSession>();
    s->active = true;
    s->channel = channel;
    s->peer = from;
    s->side = side;
    s->unum = r.unum;
    s->version = r.version != 0.0 ? r.version : version;
    match_.Enter(side, r.unum, match_.Player(side, r.unum).goalie);
    SendTo(*s, PlayerMessagesV5::ReconnectReply(side, match_.Mode()));
    players_.push_back(std::move(s));
}

void SimServer::CoachInit(Endpoint from, std::string_view text) {
    auto refuse = [&](const std::string& word) {
        transport_.SendFromInitPort(InitPort::Coach, from, "(error " + word + ")");
    };
    const CoachInitRequest r = InitParser::ParseCoachInit(text);
    if (!r.error.empty()) return refuse(r.error);
    char side = 0;
    if (match_.HasTeam('l') && match_.TeamName('l') == r.team) side = 'l';
    else if (match_.HasTeam('r') && match_.TeamName('r') == r.team) side = 'r';
    if (side == 0) return refuse("no_such_team");
    for (const auto& c : coaches_)
        if (c->active && c->side == side) return refuse("already_have_coach");
    const int channel = transport_.OpenChannel(from);
    if (channel < 0) return refuse("connection_failed");
    auto s = std::make_unique<CoachSession>();
    s->active = true;
    s->channel = channel;
    s->peer = from;
    s->side = side;
    s->version = r.version;
    s->freeformLeft = settings_.server.say_coach_cnt_max;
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
            if (!p.onField || p.typeId == 0) continue;
            if (team == side) SendTo(*s, "(change_player_type " + std::to_string(u) + " " + std::to_string(p.typeId) + ")");
            else SendTo(*s, "(change_player_type " + std::to_string(u) + ")");
        }
    }
    if (settings_.server.verbose) Report("coach of " + r.team + " connected");
    coaches_.push_back(std::move(s));
}

// ---- player commands -------------------------------------------------------

void SimServer::PlayerCommands(PlayerSession& s, std::string_view text) {
    s.awaiting = false;
    s.missed = 0;
    const PlayerCommandList list = PlayerCommandParser::Parse(text);
    for (const PlayerCommand& c : list.commands) {
        if (!s.active) return;
        ++s.stats.received;
        Execute(s, c);
    }
    if (!list.ok) {
        ++s.stats.received;
        SendTo(s, "(error illegal_command_form)");
    }
}

void SimServer::Execute(PlayerSession& s, const PlayerCommand& c) {
    using Kind = PlayerCommand::Kind;
    PlayerBody& p = match_.Player(s.side, s.unum);
    bool done = false;
    switch (c.kind) {
        case Kind::Dash: done = match_.CmdDash(p, c.a, c.hasB ? c.b : 0.0); break;
        case Kind::Turn: done = match_.CmdTurn(p, c.a); break;
        case Kind::TurnNeck: done = match_.CmdTurnNeck(p, c.a); break;
        case Kind::Kick: done = match_.CmdKick(p, c.a, c.b); break;
        case Kind::Catch: done = match_.CmdCatch(p, c.a); break;
        case Kind::Tackle: done = match_.CmdTackle(p); break;
        case Kind::Move: {
            const MoveResult m = match_.CmdMove(p, c.a, c.b);
            done = m == MoveResult::Moved || m == MoveResult::MovedToOpponentField;
            if (m == MoveResult::MovedToOpponentField) SendTo(s, "(warning moving_to_opponent_field)");
            if (m == MoveResult::TooManyMoves) SendTo(s, "(error too_many_moves)");
            break;
        }
        case Kind::ChangeView:
            if (s.synchSee && c.hasQuality && !c.high) break;  // low quality is refused with synch_see
            p.viewWidth = c.width;
            if (c.hasQuality) p.highQuality = c.high;
            ++p.counts.changeView;
            done = true;
            break;
        case Kind::Say:
            if (CoachCommandParser::IsSayText(c.text, static_cast<std::size_t>(settings_.server.say_msg_size))) {
                PlayerSay(s, c.text);
                done = true;
            }
            break;
        case Kind::SenseBody:
            SendTo(s, PlayerMessagesV5::SenseBody(match_.Time(), p));
            done = true;
            break;
        case Kind::Score: {
            const char other = s.side == 'l' ? 'r' : 'l';
            SendTo(s, PlayerMessagesV5::Score(match_.Time(), match_.Score(s.side), match_.Score(other)));
            done = true;
            break;
        }
        case Kind::Bye:
            match_.Leave(s.side, s.unum);
            s.active = false;
            transport_.CloseChannel(s.channel);
            ++s.stats.executed;
            return;
        case Kind::Clang:
            s.clangMin = c.clangMin;
            s.clangMax = c.clangMax;
            SendTo(s, "(ok clang (ver " + std::to_string(c.clangMin) + " " + std::to_string(c.clangMax) + "))");
            done = true;
            break;
        case Kind::SynchSee:
            s.synchSee = true;
            p.highQuality = true;
            SendTo(s, "(ok synch_see)");
            done = true;
            break;
        case Kind::Ear: {
            const std::string& team = c.text;
            const std::string own = match_.TeamName(s.side);
            const std::string opp = match_.TeamName(s.side == 'l' ? 'r' : 'l');
            const bool ownToo = team.empty() || team == "our" || team == std::string(1, s.side) || team == own;
            const bool oppToo = team.empty() || team == "opp" ||
                                team == std::string(1, s.side == 'l' ? 'r' : 'l') || (!opp.empty() && team == opp);
            if (ownToo) s.hearOwn = c.earOn;
            if (oppToo) s.hearOpp = c.earOn;
            done = true;
            break;
        }
        case Kind::Done:
        case Kind::Compression:
        case Kind::AttentionTo:
        case Kind::PointTo:
            done = true;
            break;
    }
    if (done) ++s.stats.executed;
}

void SimServer::PlayerSay(PlayerSession& s, const std::string& message) {
    PlayerBody& speaker = match_.Player(s.side, s.unum);
    ++speaker.counts.say;
    const int time = match_.Time();
    const long step = match_.Steps();
    for (auto& other : players_) {
        if (!other->active) continue;
        if (other.get() == &s) {
            SendTo(s, PlayerMessagesV5::HearSelf(time, message));
            continue;
        }
        const PlayerBody& listener = match_.Player(other->side, other->unum);
        const Vector2 rel = speaker.pos - listener.pos;
        if (rel.Length() > settings_.server.audio_cut_dist) continue;
        const bool team = other->side == s.side;
        if (team ? !other->hearOwn : !other->hearOpp) continue;
        long& last = team ? other->heardTeamStep : other->heardOppStep;
        if (last == step) continue;  // one message per cycle from each team
        last = step;
        const int dir = TruncateInt(NormalizeAngle(rel.AngleDeg() - listener.body));
        SendTo(*other, PlayerMessagesV5::HearPlayer(time, dir, message));
    }
    for (auto& c : coaches_) {
        SendTo(*c, CoachMessagesV7::HearPlayer(time, match_.TeamName(s.side), s.unum, speaker.goalie, message));
    }
}

// ---- coach commands --------------------------------------------------------

void SimServer::CoachCommands(CoachSession& s, std::string_view text) {
    using Kind = CoachCommand::Kind;
    const CoachCommand c =
        CoachCommandParser::Parse(text, static_cast<std::size_t>(settings_.server.say_coach_msg_size));
    switch (c.kind) {
        case Kind::Unknown: SendTo(s, "(error unknown_command)"); return;
        case Kind::Malformed: SendTo(s, "(error illegal_command_form)"); return;
        case Kind::SayMalformed: SendTo(s, "(error could_not_parse_say)"); return;
        case Kind::EyeOn: s.eye = true; SendTo(s, "(ok eye on)"); return;
        case Kind::EyeOff: s.eye = false; SendTo(s, "(ok eye off)"); return;
        case Kind::Ear: return;
        case Kind::Look: SendTo(s, CoachMessagesV7::SeeGlobal(match_, true)); return;
        case Kind::TeamNames: SendTo(s, CoachMessagesV7::TeamNames(match_)); return;
        case Kind::CheckBall: SendTo(s, CoachMessagesV7::CheckBall(match_)); return;
        case Kind::Bye: s.active = false; transport_.CloseChannel(s.channel); return;
        case Kind::Done: case Kind::Compression: return;
        case Kind::ChangePlayerType: {
            if (!c.text.empty() && c.text != match_.TeamName(s.side)) {
                SendTo(s, "(warning no_such_player)");
                return;
            }
            const std::string u = std::to_string(c.unum);
            if (c.toGoalie) {
                if (c.unum < 1 || c.unum > 11 || !match_.Player(s.side, c.unum).onField) {
                    SendTo(s, "(warning no_such_player)");
                    return;
                }
                SendTo(s, "(ok change_player_type " + u + " goalie)");
                return;
            }
            switch (match_.Substitute(s.side, c.unum, c.type)) {
                case SubstituteResult::Ok:
                    SendTo(s, "(ok change_player_type " + u + " " + std::to_string(c.type) + ")");
                    break;
                case SubstituteResult::NotWhilePlayOn: SendTo(s, "(warning cannot_sub_while_playon)"); break;
                case SubstituteResult::NotAfterFullTime:
                    SendTo(s, "(warning cannot_sub_while_penalty_shootouts)");
                    break;
                case SubstituteResult::NoSubsLeft: SendTo(s, "(warning no_subs_left)"); break;
                case SubstituteResult::OutOfRange: SendTo(s, "(error out_of_range_player_type)"); break;
                case SubstituteResult::NoSuchPlayer: SendTo(s, "(warning no_such_player)"); break;
                case SubstituteResult::MaxOfThatType: SendTo(s, "(warning max_of_that_type_on_field)"); break;
            }
            return;
        }
        case Kind::SayFreeform: {
            if (match_.Mode() == PlayMode::PlayOn) {
                // Uninterrupted play opens a 20-cycle window every 600 cycles.
                const long age = match_.ModeSteps();
                if (age < 600 || age % 600 >= 20) {
                    SendTo(s, "(error cannot_say_freeform_while_playon)");
                    return;
                }
            }
            if (s.freeformLeft <= 0) {
                SendTo(s, "(error said_too_many_freeform_messages)");
                return;
            }
            --s.freeformLeft;
            const long delay = match_.Mode() == PlayMode::PlayOn ? settings_.server.clang_mess_delay : 1;
            freeforms_.push_back({match_.Steps() + delay, s.side, c.text});
            SendTo(s, "(ok say)");
            return;
        }
    }
}

void SimServer::DeliverFreeforms() {
    while (!freeforms_.empty() && freeforms_.front().deliverStep <= match_.Steps()) {
        const Freeform f = freeforms_.front();
        freeforms_.pop_front();
        for (auto& p : players_) {
            if (!p->active || p->side != f.side) continue;
            const bool speaks = p->clangMin <= 8 && p->clangMax >= 7;
            SendTo(*p, speaks ? PlayerMessagesV5::HearCoachFreeform(match_.Time(), f.side, f.text)
                              : PlayerMessagesV5::HearCoachUnsupported(match_.Time(), f.side));
        }
        if (log_ != nullptr) log_->WriteMessage(match_.Time(), std::string("coach ") + f.side + ": " + f.text);
    }
}

// ---- events ----------------------------------------------------------------

void SimServer::OnReferee(const std::string& text) {
    const int time = match_.Time();
    const std::string forPlayers = PlayerMessagesV5::HearReferee(time, text);
    for (auto& p : players_) SendTo(*p, forPlayers);
    const std::string forCoaches = CoachMessagesV7::HearReferee(time, text);
    for (auto& c : coaches_) SendTo(*c, forCoaches);
    if (settings_.server.verbose) Report("referee " + std::to_string(time) + " " + text);
    else if (text.starts_with("goal_l_") || text.starts_with("goal_r_")) {
        Report("cycle " + std::to_string(time) + " " + text + "  " + Scoreline());
    } else if (text == "half_time" || text == "time_up" || text == "time_up_without_a_team" ||
               text == "time_extended" || text.starts_with("kick_off")) {
        Report("cycle " + std::to_string(time) + " " + text + "  " + Scoreline());
    }
}

void SimServer::OnTypeChanged(char side, int unum, int type) {
    for (auto& c : coaches_) {
        if (c->side == side) SendTo(*c, "(change_player_type " + std::to_string(unum) + " " + std::to_string(type) + ")");
        else SendTo(*c, "(change_player_type " + std::to_string(unum) + ")");
    }
}

long SimServer::NextEventMs() const {
    const ServerParams& sp = settings_.server;
    const double tick = tickIndex_ * (sp.send_step / 4.0) / sp.recv_step;
    const long tickMs = static_cast<long>(std::ceil(tick - 1e-9)) * sp.recv_step;
    return std::min(nextStepMs_, tickMs);
}

bool SimServer::NextIsStep() const {
    const ServerParams& sp = settings_.server;
    const double tick = tickIndex_ * (sp.send_step / 4.0) / sp.recv_step;
    const long tickMs = static_cast<long>(std::ceil(tick - 1e-9)) * sp.recv_step;
    return nextStepMs_ <= tickMs;
}

void SimServer::RunNextEvent() {
    const ServerParams& sp = settings_.server;
    const double tick = tickIndex_ * (sp.send_step / 4.0) / sp.recv_step;
    const long tickMs = static_cast<long>(std::ceil(tick - 1e-9)) * sp.recv_step;
    if (nextStepMs_ <= tickMs) {
        nextStepMs_ += sp.simulator_step;
        Step();
    } else {
        VisualTick();
        ++tickIndex_;
    }
}

void SimServer::Step() {
    const int timeBefore = match_.Time();
    match_.Step();
    if (log_ != nullptr) log_->WriteCycle(match_);
    DeliverFreeforms();
    const int time = match_.Time();
    for (auto& s : players_) {
        if (!s->active) continue;
        const PlayerBody& p = match_.Player(s->side, s->unum);
        SendTo(*s, PlayerMessagesV5::SenseBody(time, p));
        if (s->synchSee) {
            const int every = p.viewWidth == ViewWidth::Narrow ? 1 : p.viewWidth == ViewWidth::Wide ? 3 : 2;
            if (match_.Steps() % every == 0) {
                if (s->awaiting) ++s->missed;
                SendTo(*s, VisualSensorV5::See(match_, p, rng_, true));
                s->awaiting = true;
            }
        }
    }
    const ServerParams& sp = settings_.server;
    const long viEvery = std::max(1, sp.send_vi_step / sp.simulator_step);
    if (match_.Steps() % viEvery == 0) {
        std::string global;
        for (auto& c : coaches_) {
            if (!c->active || !c->eye) continue;
            if (global.empty()) global = CoachMessagesV7::SeeGlobal(match_, false);
            SendTo(*c, global);
        }
    }
    const int interval = settings_.server.progress_interval;
    if (interval > 0 && time != timeBefore && time % interval == 0) {
        Report("cycle " + std::to_string(time) + " " + std::string(PlayModeText(match_.Mode())) + "  " + Scoreline());
    }
}

void SimServer::VisualTick() {
    const long k = tickIndex_;
    for (auto& s : players_) {
        if (!s->active || s->synchSee) continue;
        const PlayerBody& p = match_.Player(s->side, s->unum);
        if (k % TicksPerSee(p) != 0) continue;
        if (s->awaiting) ++s->missed;
        SendTo(*s, VisualSensorV5::See(match_, p, rng_));
        s->awaiting = true;
    }
}

bool SimServer::AwaitingAnswers() const {
    for (const auto& s : players_) {
        if (s->active && s->awaiting && s->missed < kMissesBeforeNotWaiting) return true;
    }
    return false;
}

bool SimServer::FastPacing() const {
    if (!settings_.server.fast_mode || !match_.KickedOff()) return false;
    for (const auto& s : players_)
        if (s->active) return true;
    return false;
}

std::string SimServer::Summary() const {
    std::string out;
    for (char side : {'l', 'r'}) {
        if (!match_.HasTeam(side)) continue;
        for (int u = 1; u <= 11; ++u) {
            if (!slotUsed_[Match::SideIndex(side)][u - 1]) continue;
            const PlayerBody& p = match_.Player(side, u);
            const PlayerStats st = Stats(side, u);
            const CommandCounts& c = p.counts;
            out += "  " + match_.TeamName(side) + " " + std::to_string(u) + (p.goalie ? " (goalie)" : "") +
                   ": received " + std::to_string(st.received) + ", executed " + std::to_string(st.executed) +
                   " (dash " + std::to_string(c.dash) + ", turn " + std::to_string(c.turn) + ", kick " +
                   std::to_string(c.kick) + ", catch " + std::to_string(c.catchBall) + ", move " +
                   std::to_string(c.move) + ", turn_neck " + std::to_string(c.turnNeck) + ", say " +
                   std::to_string(c.say) + ")\n";
        }
    }
    return out;
}

}  // namespace sim
