/*
 * Runs one match on a millisecond schedule and carries messages between it and the players,
 * coaches and monitors. NextEventMs tells when the next event is due and RunNextEvent carries it
 * out: either a Step, which advances the match and sends what belongs to the cycle, or a
 * VisualTick, which sends sees to players outside synch mode. Datagrams come in through the init
 * ports or through a client's own channel and are routed by peer address and channel. Each see
 * sent marks its player as awaiting, which AwaitingAnswers reads.
 */
#include "SimServer.h"

#include <cmath>

#include "CoachMessagesV7.h"
#include "Deflate.h"
#include "FullStateSerializer.h"
#include "InitParser.h"
#include "Numbers.h"
#include "ShowFrame.h"
#include "TextScanner.h"
#include "VisualSensor.h"

namespace sim {

namespace {

// With 1, a single see left unanswered when the next one goes out is enough for AwaitingAnswers to
// stop counting that player.
constexpr int kMissesBeforeNotWaiting = 1;

// A tick is a quarter of send_step. With a send_step of 150, a normal view in high quality gets a
// see every 4 ticks, or 150 ms, and a narrow one in low quality every tick, or 37.5 ms on average.
int TicksPerSee(const PlayerBody& p)
{
    int n = p.viewWidth == ViewWidth::Narrow ? 2 : p.viewWidth == ViewWidth::Wide ? 8 : 4;
    return p.highQuality ? n : n / 2;
}

} // namespace

// Counted in simulator steps rather than ticks; the view quality plays no part here.
int SimServer::SynchSeeEvery(const PlayerBody& p)
{
    return p.viewWidth == ViewWidth::Narrow ? 1 : p.viewWidth == ViewWidth::Wide ? 3 : 2;
}

// Members are built in the order the class declares them, so settings_, rng_ and transport_ have
// to be declared ahead of match_ and monitors_, which take them.
SimServer::SimServer(const Settings& settings, ITransport& transport, std::uint64_t seed)
    : settings_(settings),
      transport_(transport),
      rng_(seed),
      match_(settings_, rng_, *this),
      monitors_(settings_, transport_)
{
    // The first step falls one simulator_step after time zero.
    nextStepMs_ = settings_.server.simulator_step;
    monitors_.SetReporter([this](const std::string& line) { Report(line); });
}

SimServer::~SimServer() = default;

// The header is written at once, so the log must be ready for writing when it is passed in. Null
// turns logging off.
void SimServer::SetLog(GameLogWriter* log)
{
    log_ = log;
    if (log_ != nullptr)
        log_->WriteHeader(settings_, match_.Types());
}

long SimServer::StoppedStep() const
{
    // Within a step the count is that of the step itself.
    if (stepTimeBefore_ >= 0)
        return match_.Time() != stepTimeBefore_ ? 0 : stoppedSteps_ + 1;
    return stoppedSteps_;
}

void SimServer::LogCommand(std::string_view who, std::string_view text)
{
    if (text_ != nullptr)
        text_->Command(match_.Time(), StoppedStep(), who, text);
}

void SimServer::LogPlayerCommand(const PlayerSession& s, std::string_view text)
{
    // Tested here as well as in LogCommand, so the name is not put together when there is no text
    // log.
    if (text_ != nullptr)
        LogCommand(match_.TeamName(s.side) + "_" + std::to_string(s.unum), text);
}

void SimServer::Report(const std::string& line)
{
    if (report_)
        report_(line);
}

std::string SimServer::Scoreline() const
{
    auto name = [this](char s) { return match_.HasTeam(s) ? match_.TeamName(s) : std::string("(none)"); };
    return name('l') + " " + std::to_string(match_.Score('l')) + " : " + std::to_string(match_.Score('r')) + " " +
           name('r');
}

// Sessions can be in the list without being active, so the lookups have to test the flag.
SimServer::PlayerSession* SimServer::SessionFor(char side, int unum)
{
    for (auto& s : players_)
        if (s->active && s->side == side && s->unum == unum)
            return s.get();
    return nullptr;
}

SimServer::PlayerSession* SimServer::PlayerByChannel(int channel)
{
    for (auto& s : players_)
        if (s->active && s->channel == channel)
            return s.get();
    return nullptr;
}

SimServer::CoachSession* SimServer::CoachByChannel(int channel)
{
    for (auto& s : coaches_)
        if (s->active && s->channel == channel)
            return s.get();
    return nullptr;
}

bool SimServer::IsConnected(char side, int unum) const
{
    for (const auto& s : players_)
        if (s->active && s->side == side && s->unum == unum)
            return true;
    return false;
}

PlayerStats SimServer::Stats(char side, int unum) const
{
    PlayerStats total;
    for (const auto& s : players_) {
        // There is no test for active here: the totals also cover sessions of this slot that have
        // ended.
        if (s->side == side && s->unum == unum) {
            total.received += s->stats.received;
            total.executed += s->stats.executed;
        }
    }
    return total;
}

void SimServer::SendTo(PlayerSession& s, const std::string& text)
{
    // Inactive sessions are skipped here, so callers may loop over all players without testing
    // first. A compression above 0 is handed to Deflate as its level.
    if (!s.active)
        return;
    if (s.compression > 0)
        transport_.Send(s.channel, Deflate(text, s.compression));
    else
        transport_.Send(s.channel, text);
}

void SimServer::SendTo(CoachSession& s, const std::string& text)
{
    if (s.active)
        transport_.Send(s.channel, text);
}

// ---- datagrams -------------------------------------------------------------

void SimServer::OnInitDatagram(InitPort port, Endpoint from, std::string_view data)
{
    const std::string_view text = TrimDatagram(data);
    if (port == InitPort::Player) {
        // The init forms are tried before the sender is looked up, so an init from an address that
        // already has a session is still handled as an init.
        if (InitParser::IsPlayerInit(text))
            return PlayerInit(from, text);
        if (MonitorHub::IsInit(text))
            return monitors_.Init(from, text, match_);
        if (InitParser::IsReconnect(text))
            return PlayerReconnect(from, text);
        // Players before version 8 may also send their commands to the init port.
        for (auto& s : players_) {
            if (!s->active || !(s->peer == from))
                continue;
            // A client with a dedicated port must use it for commands and gets an error here; one
            // without it is served on the init port.
            if (!s->out->DedicatedPort())
                return PlayerCommands(*s, text);
            transport_.SendFromInitPort(port, from, "(error only_init_allowed_on_init_port)");
            return;
        }
        transport_.SendFromInitPort(port, from, "(error unknown_command)");
        return;
    }
    if (InitParser::IsCoachInit(text))
        return CoachInit(from, text);
    // Coaches below version 8 may send commands to this port. Newer ones fall through to the
    // error.
    for (auto& s : coaches_) {
        if (s->active && s->peer == from && s->version < 8.0)
            return CoachCommands(*s, text);
    }
    transport_.SendFromInitPort(port, from, "(error illegal_command_form)");
}

void SimServer::OnChannelDatagram(int channel, Endpoint from, std::string_view data)
{
    if (PlayerSession* p = PlayerByChannel(channel)) {
        if (!(from == p->peer))
            return; // only the client this socket serves
        // The check reads the data before trimming. The warning does not stop the command, which
        // is still carried out.
        if (p->out->WarnsMissingNul() && (data.empty() || data.back() != '\0')) {
            SendTo(*p, "(warning message_not_null_terminated)");
        }
        return PlayerCommands(*p, TrimDatagram(data));
    }
    if (CoachSession* c = CoachByChannel(channel)) {
        if (!(from == c->peer))
            return;
        return CoachCommands(*c, TrimDatagram(data));
    }
    if (monitors_.Owns(channel)) {
        if (monitors_.OnDatagram(channel, from, data) == MonitorHub::Request::Start)
            match_.StartWhenWaiting();
    }
}

// ---- events ----------------------------------------------------------------

void SimServer::OnReferee(const std::string& text)
{
    const int time = match_.Time();
    if (text_ != nullptr)
        text_->Referee(time, StoppedStep(), text);
    // Each player's serializer words the message for that client, while the coaches share one
    // text.
    for (auto& p : players_)
        SendTo(*p, p->out->HearReferee(time, text));
    const std::string forCoaches = CoachMessagesV7::HearReferee(time, text);
    for (auto& c : coaches_)
        SendTo(*c, forCoaches);
    // Verbose reports every referee message; otherwise only goals, kick-offs and the ends of
    // periods are reported, with the score.
    if (settings_.server.verbose)
        Report("referee " + std::to_string(time) + " " + text);
    else if (text.starts_with("goal_l_") || text.starts_with("goal_r_")) {
        Report("cycle " + std::to_string(time) + " " + text + "  " + Scoreline());
    } else if (text == "half_time" || text == "time_up" || text == "time_up_without_a_team" ||
               text == "time_extended" || text.starts_with("kick_off")) {
        Report("cycle " + std::to_string(time) + " " + text + "  " + Scoreline());
    }
}

void SimServer::OnTypeChanged(char side, int unum, int type)
{
    // A coach of the same side learns the new type, the other one only which number changed. The
    // players below are told in the same way.
    for (auto& c : coaches_) {
        if (c->side == side)
            SendTo(*c, "(change_player_type " + std::to_string(unum) + " " + std::to_string(type) + ")");
        else
            SendTo(*c, "(change_player_type " + std::to_string(unum) + ")");
    }
    for (auto& p : players_) {
        if (!p->out->HearsTypeChanges())
            continue;
        SendTo(*p, p->side == side ? PlayerSerializer::TypeChanged(unum, type) : PlayerSerializer::TypeChanged(unum));
    }
}

long SimServer::NextEventMs() const
{
    const ServerParams& sp = settings_.server;
    // Ticks are rounded up to whole recv_steps. With a send_step of 150 and a recv_step of 10,
    // ticks 1 to 4 fall at 40, 80, 120 and 150 ms. Working from the index keeps rounding from
    // adding up, and the 1e-9 keeps a tiny floating-point excess from costing a whole recv_step.
    // NextIsStep and RunNextEvent repeat this formula, so all three must change together.
    const double tick = tickIndex_ * (sp.send_step / 4.0) / sp.recv_step;
    const long tickMs = static_cast<long>(std::ceil(tick - 1e-9)) * sp.recv_step;
    return std::min(nextStepMs_, tickMs);
}

bool SimServer::NextIsStep() const
{
    const ServerParams& sp = settings_.server;
    const double tick = tickIndex_ * (sp.send_step / 4.0) / sp.recv_step;
    const long tickMs = static_cast<long>(std::ceil(tick - 1e-9)) * sp.recv_step;
    return nextStepMs_ <= tickMs;
}

void SimServer::RunNextEvent()
{
    const ServerParams& sp = settings_.server;
    const double tick = tickIndex_ * (sp.send_step / 4.0) / sp.recv_step;
    const long tickMs = static_cast<long>(std::ceil(tick - 1e-9)) * sp.recv_step;
    // On a tie the step goes first, so a see due at the same moment shows the new state. With a
    // simulator_step of 100 and the numbers above, this happens at 300 ms, at tick 8.
    if (nextStepMs_ <= tickMs) {
        nextStepMs_ += sp.simulator_step;
        Step();
    } else {
        VisualTick();
        ++tickIndex_;
    }
}

void SimServer::Step()
{
    const int timeBefore = match_.Time();
    // Must be set before the match steps, because referee messages raised during the step are
    // logged through StoppedStep.
    stepTimeBefore_ = timeBefore;
    match_.Step();
    // Stored while stepTimeBefore_ is still set; after the reset StoppedStep would only return the
    // old count.
    stoppedSteps_ = StoppedStep();
    stepTimeBefore_ = -1;
    // The frame is built only when a log or a monitor will take it, and both share it.
    if (log_ != nullptr || monitors_.Count() > 0) {
        const ShowFrame frame = ShowFrame::Of(match_);
        if (log_ != nullptr)
            log_->WriteCycle(frame);
        monitors_.SendShow(frame);
    }
    DeliverFreeforms();
    const int time = match_.Time();
    for (auto& s : players_) {
        if (!s->active)
            continue;
        const PlayerBody& p = match_.Player(s->side, s->unum);
        SendTo(*s, s->out->SenseBody(time, match_.Steps(), p));
        if (s->side == 'l' ? settings_.server.fullstate_l : settings_.server.fullstate_r)
            SendTo(*s, PlayerSerializer::FullStateForm(s->version).Text(FullState::Of(match_, s->side, s->unum)));
        DeliverHeard(*s);
        if (s->synchSee) {
            if (match_.Steps() >= s->nextSeeStep) {
                s->lastSeeStep = match_.Steps();
                // The wait follows the current view width: a see sent at step 10 with a wide view
                // puts the next one at step 13.
                s->nextSeeStep = match_.Steps() + SynchSeeEvery(p);
                // If awaiting is still set, the previous see went unanswered and counts as missed.
                if (s->awaiting)
                    ++s->missed;
                SendTo(*s, SeeFor(*s, p));
                s->awaiting = true;
            }
        }
    }
    const ServerParams& sp = settings_.server;
    // At least 1, since a send_vi_step shorter than a simulator step would divide to 0 and break
    // the remainder below.
    const long viEvery = std::max(1, sp.send_vi_step / sp.simulator_step);
    if (match_.Steps() % viEvery == 0) {
        for (auto& c : coaches_) {
            if (c->active && c->eye)
                SendTo(*c, CoachMessagesV7::SeeGlobal(match_, false, c->version));
        }
    }
    const int interval = settings_.server.progress_interval;
    // Comparing with the time before the step keeps the line from repeating while the clock stands
    // still. An interval of 0 turns it off before the remainder is taken.
    if (interval > 0 && time != timeBefore && time % interval == 0) {
        Report("cycle " + std::to_string(time) + " " + std::string(PlayModeText(match_.Mode())) + "  " + Scoreline());
    }
    // The logs are written out once the cycle's messages have left.
    if (log_ != nullptr)
        log_->Flush();
    if (text_ != nullptr)
        text_->Flush();
}

void SimServer::VisualTick()
{
    const long k = tickIndex_;
    for (auto& s : players_) {
        // Players in synch mode get their sees from Step instead.
        if (!s->active || s->synchSee)
            continue;
        const PlayerBody& p = match_.Player(s->side, s->unum);
        // RunNextEvent raises tickIndex_ only after this call, so k is the tick now due. A wide
        // view in high quality is served at ticks 0, 8, 16 and so on.
        if (k % TicksPerSee(p) != 0)
            continue;
        if (s->awaiting)
            ++s->missed;
        SendTo(*s, SeeFor(*s, p));
        s->awaiting = true;
    }
}

// True as long as one active player has an open see and has missed none.
bool SimServer::AwaitingAnswers() const
{
    for (const auto& s : players_) {
        if (s->active && s->awaiting && s->missed < kMissesBeforeNotWaiting)
            return true;
    }
    return false;
}

// Fast pacing needs the setting, a match that has kicked off and at least one active player.
bool SimServer::FastPacing() const
{
    if (!settings_.server.fast_mode || !match_.KickedOff())
        return false;
    for (const auto& s : players_)
        if (s->active)
            return true;
    return false;
}

std::string SimServer::Summary() const
{
    std::string out;
    for (char side : {'l', 'r'}) {
        if (!match_.HasTeam(side))
            continue;
        for (int u = 1; u <= 11; ++u) {
            if (!slotUsed_[Match::SideIndex(side)][u - 1])
                continue;
            const PlayerBody& p = match_.Player(side, u);
            // Received and executed are summed over the slot's sessions, while the counts per
            // command come from the player's body in the match.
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

} // namespace sim
