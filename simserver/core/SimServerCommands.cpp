// SimServer: the commands of players and coaches, and what they make heard.

#include "SimServer.h"

#include <algorithm>

#include "CoachMessagesV7.h"
#include "InitParser.h"
#include "Numbers.h"
#include "TextScanner.h"

namespace sim {

// Turns the datagrams of connected clients into calls on the match and replies on the client's
// channel. Outside synch mode a text runs at once; in synch mode turn_ keeps it until the turn
// ends. A player's text can hold several commands, which are counted in the session's stats apart
// from (done), while a coach's text is read as a single command. Speech spreads from here to the
// other sessions: a player's say goes out directly or through the listener's heard queue, and a
// coach's freeform text waits in freeforms_ until its step is reached.
void SimServer::PlayerCommands(PlayerSession& s, std::string_view text)
{
    if (SynchMode()) {
        // Kept for the end of the turn; a (done) among them answers it.
        for (const PlayerCommand& c : PlayerCommandParser::Parse(text).commands) {
            if (c.kind == PlayerCommand::Kind::Done)
                turn_.Answered(s.channel);
        }
        // The whole text is kept, with any (done) in it; RunPlayerCommands parses it afresh and
        // skips the (done).
        turn_.Keep({s.channel, false, s.side, s.unum}, text);
        return;
    }
    RunPlayerCommands(s, text);
}

// Runs the parsed commands in list order and then reports a parse failure. If two commands were
// parsed and the rest was malformed, received grows by 3 and executed by at most 2.
void SimServer::RunPlayerCommands(PlayerSession& s, std::string_view text)
{
    LogPlayerCommand(s, text);
    // Any text counts as the player's answer, even one that does not parse.
    s.awaiting = false;
    s.missed = 0;
    const PlayerCommandList list = PlayerCommandParser::Parse(text);
    for (const PlayerCommand& c : list.commands) {
        // A bye earlier in the same text has closed the channel, so the remaining commands and the
        // error reply below are dropped.
        if (!s.active)
            return;
        if (c.kind == PlayerCommand::Kind::Done)
            continue; // the end of a turn, no action
        ++s.stats.received;
        Execute(s, c);
    }
    if (!list.ok) {
        ++s.stats.received;
        SendTo(s, "(error illegal_command_form)");
    }
}

// Applies one command to the player's body. The flag done records whether it took effect; a
// command that was refused stays counted as received but not as executed.
void SimServer::Execute(PlayerSession& s, const PlayerCommand& c)
{
    using Kind = PlayerCommand::Kind;
    PlayerBody& p = match_.Player(s.side, s.unum);
    bool done = false;
    switch (c.kind) {
    case Kind::Dash: done = match_.CmdDash(p, c.a, c.hasB ? c.b : 0.0); break;
    case Kind::Turn: done = match_.CmdTurn(p, c.a); break;
    case Kind::TurnNeck: done = match_.CmdTurnNeck(p, c.a); break;
    case Kind::Kick: done = match_.CmdKick(p, c.a, c.b); break;
    case Kind::Catch: done = match_.CmdCatch(p, c.a); break;
    // What the argument of a tackle means depends on the client's protocol version, so the
    // serializer decides.
    case Kind::Tackle: done = match_.CmdTackle(p, c.a, s.out->TackleTakesDirection()); break;
    case Kind::Move: {
        const MoveResult m = match_.CmdMove(p, c.a, c.b);
        done = m == MoveResult::Moved || m == MoveResult::MovedToOpponentField;
        if (m == MoveResult::MovedToOpponentField)
            SendTo(s, "(warning moving_to_opponent_field)");
        if (m == MoveResult::TooManyMoves)
            SendTo(s, "(error too_many_moves)");
        break;
    }
    case Kind::ChangeView:
        // This test comes before any change, so a refused command leaves the view width alone as
        // well.
        if (s.synchSee && c.hasQuality && !c.high)
            break; // low quality is refused with synch_see
        p.viewWidth = c.width;
        // The new width must already be set, since the interval is worked out from it. With the
        // last see at step 100 and the count now at 102, a change to narrow gives max(101, 103) =
        // 103, and a change to wide gives max(103, 103) = 103.
        if (s.synchSee)
            s.nextSeeStep = std::max(s.lastSeeStep + SynchSeeEvery(p), match_.Steps() + 1);
        if (c.hasQuality)
            p.highQuality = c.high;
        ++p.counts.changeView;
        done = true;
        break;
    case Kind::Say:
        // A character outside the say set is an error; a long message is dropped.
        if (!CoachCommandParser::IsSayText(c.text, c.text.size())) {
            SendTo(s, "(error illegal_command_form)");
        } else if (c.text.size() <= static_cast<std::size_t>(settings_.server.say_msg_size)) {
            // A message over the limit gets no reply and is not counted as executed.
            PlayerSay(s, c.text);
            done = true;
        }
        break;
    case Kind::SenseBody:
        SendTo(s, s.out->SenseBody(match_.Time(), match_.Steps(), p));
        done = true;
        break;
    case Kind::Score: {
        const char other = s.side == 'l' ? 'r' : 'l';
        SendTo(s, s.out->Score(match_.Time(), match_.Score(s.side), match_.Score(other)));
        done = true;
        break;
    }
    case Kind::Bye:
        // The session stays in players_ as inactive, because RunPlayerCommands still reads it
        // after this returns. Its slot stays marked as used, so PlayerInit does not hand the
        // number to a newcomer, but a reconnect can take it over.
        match_.Leave(s.side, s.unum);
        s.active = false;
        transport_.CloseChannel(s.channel);
        // Counted here because the return skips the shared count at the end.
        ++s.stats.executed;
        return;
    case Kind::Clang:
        s.clangMin = c.clangMin;
        s.clangMax = c.clangMax;
        SendTo(s, "(ok clang (ver " + std::to_string(c.clangMin) + " " + std::to_string(c.clangMax) + "))");
        // Coaches of both teams are told. A coach that joins later gets the same line from
        // CoachInit.
        for (auto& coach : coaches_)
            SendTo(*coach, ClangInfo(s));
        done = true;
        break;
    case Kind::SynchSee:
        // Repeating the command leaves the running schedule alone, so it cannot bring the next see
        // forward.
        if (!s.synchSee) // from asynchronous see: the first synchronous one at the next step
            s.nextSeeStep = match_.Steps() + 1;
        s.synchSee = true;
        p.highQuality = true;
        SendTo(s, "(ok synch_see)");
        done = true;
        break;
    default: done = ExecuteProtocol(s, c); break;
    }
    if (done)
        ++s.stats.executed;
}

// Passes a message to the players who can hear it and to the coaches. Listeners whose version
// delays hearing get it queued for DeliverHeard, which applies their ear settings; for the others
// the distance, ear and once-per-cycle rules are applied here and the message is sent immediately.
void SimServer::PlayerSay(PlayerSession& s, const std::string& message)
{
    PlayerBody& speaker = match_.Player(s.side, s.unum);
    ++speaker.counts.say;
    const int time = match_.Time();
    const long step = match_.Steps();
    for (auto& other : players_) {
        if (!other->active)
            continue;
        if (other->out->DelaysHear()) {
            // Heard at the next cycle; which messages in full is decided then.
            const PlayerBody& listener = match_.Player(other->side, other->unum);
            const Vector2 rel = speaker.pos - listener.pos;
            if (other.get() != &s && rel.Length() > settings_.server.audio_cut_dist)
                continue;
            // One message per speaker and cycle is kept (the first), so a flood of
            // says cannot pile up before the cycle ends.
            const bool already = std::any_of(other->heard.begin(), other->heard.end(), [&](const HeardMessage& m) {
                return m.side == s.side && m.unum == s.unum;
            });
            if (already)
                continue;
            // The direction is fixed now, since both players may have moved by the time the
            // message is delivered. A speaker at -170 degrees seen from a body facing 170 gives
            // -340, which is a direction of 20.
            const int dir = other->out->Direction(NormalizeAngle(rel.AngleDeg() - listener.body));
            other->heard.push_back({s.side, s.unum, dir, message});
            continue;
        }
        // The speaker's own echo skips the distance, ear and once-per-cycle tests.
        if (other.get() == &s) {
            SendTo(s, s.out->HearSelf(time, message));
            continue;
        }
        const PlayerBody& listener = match_.Player(other->side, other->unum);
        const Vector2 rel = speaker.pos - listener.pos;
        if (rel.Length() > settings_.server.audio_cut_dist)
            continue;
        const bool team = other->side == s.side;
        if (team ? !other->hearOwn : !other->hearOpp)
            continue;
        // The cycle's place for this team is taken only after the distance and ear tests have
        // passed, so a message that could not be heard does not block a later one. Own team and
        // opponents have separate places: after teammate 4 is heard, teammate 7 is dropped in that
        // step, but an opponent still gets through.
        long& last = team ? other->heardTeamStep : other->heardOppStep;
        if (last == step)
            continue; // one message per cycle from each team
        last = step;
        const int dir = other->out->Direction(NormalizeAngle(rel.AngleDeg() - listener.body));
        SendTo(*other, other->out->HearPlayer(time, dir, team, s.unum, message));
    }
    for (auto& c : coaches_) {
        // Coaches hear the message whatever the distance.
        SendTo(*c, CoachMessagesV7::HearPlayer(time, match_.TeamName(s.side), s.unum, speaker.goalie, message));
    }
}

void SimServer::CoachCommands(CoachSession& s, std::string_view text)
{
    if (SynchMode()) {
        // Unlike a player's text, a coach's (done) is the whole datagram, so there is nothing to
        // keep for the end of the turn.
        if (CoachCommandParser::Parse(text, static_cast<std::size_t>(settings_.server.say_coach_msg_size)).kind ==
            CoachCommand::Kind::Done) {
            turn_.Answered(s.channel);
            return;
        }
        turn_.Keep({s.channel, true, s.side, 0}, text);
        return;
    }
    RunCoachCommands(s, text);
}

void SimServer::RunCoachCommands(CoachSession& s, std::string_view text)
{
    using Kind = CoachCommand::Kind;
    if (text_ != nullptr)
        LogCommand(match_.TeamName(s.side) + "_Coach", text);
    const CoachCommand c =
        CoachCommandParser::Parse(text, static_cast<std::size_t>(settings_.server.say_coach_msg_size));
    switch (c.kind) {
    case Kind::Unknown: SendTo(s, "(error unknown_command)"); return;
    case Kind::Malformed: SendTo(s, "(error illegal_command_form)"); return;
    case Kind::SayMalformed: SendTo(s, "(error could_not_parse_say)"); return;
    case Kind::EyeOn:
        s.eye = true;
        SendTo(s, "(ok eye on)");
        return;
    case Kind::EyeOff:
        s.eye = false;
        SendTo(s, "(ok eye off)");
        return;
    case Kind::Ear: return;
    case Kind::Look: SendTo(s, CoachMessagesV7::SeeGlobal(match_, true, s.version)); return;
    case Kind::TeamGraphic: {
        // The team's picture is 32 x 8 tiles.
        if (c.unum < 0 || c.unum >= 32 || c.type < 0 || c.type >= 8) {
            SendTo(s, "(warning invalid_tile_location)");
            return;
        }
        SendTo(s, "(ok team_graphic " + std::to_string(c.unum) + " " + std::to_string(c.type) + ")");
        return;
    }
    case Kind::TeamNames: SendTo(s, CoachMessagesV7::TeamNames(match_)); return;
    case Kind::CheckBall: SendTo(s, CoachMessagesV7::CheckBall(match_)); return;
    case Kind::Bye:
        // The inactive session stays in the list until the next coach of this side connects.
        s.active = false;
        transport_.CloseChannel(s.channel);
        return;
    case Kind::Done:
    case Kind::Compression: return;
    case Kind::ChangePlayerType: {
        // An empty team name stands for the coach's own team. Any other name must match it, so a
        // coach cannot change the opponents.
        if (!c.text.empty() && c.text != match_.TeamName(s.side)) {
            SendTo(s, "(warning no_such_player)");
            return;
        }
        const std::string u = std::to_string(c.unum);
        if (c.toGoalie) {
            // The range is tested first, so that Player is asked for numbers 1 to 11 only.
            if (c.unum < 1 || c.unum > 11 || !match_.Player(s.side, c.unum).onField) {
                SendTo(s, "(warning no_such_player)");
                return;
            }
            SendTo(s, "(ok change_player_type " + u + " goalie)");
            return;
        }
        switch (match_.Substitute(s.side, c.unum, c.type)) {
        case SubstituteResult::Ok: SendTo(s, "(ok change_player_type " + u + " " + std::to_string(c.type) + ")"); break;
        case SubstituteResult::NotWhilePlayOn: SendTo(s, "(warning cannot_sub_while_playon)"); break;
        case SubstituteResult::NotAfterFullTime: SendTo(s, "(warning cannot_sub_while_penalty_shootouts)"); break;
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
            // Counted from the start of play_on, steps 600 to 619 are open, 620 to 1199 closed,
            // and 1200 to 1219 open again. The first test is needed because steps 0 to 19 would
            // otherwise pass the remainder test.
            if (age < 600 || age % 600 >= 20) {
                SendTo(s, "(error cannot_say_freeform_while_playon)");
                return;
            }
        }
        if (s.freeformLeft <= 0) {
            SendTo(s, "(error said_too_many_freeform_messages)");
            return;
        }
        // Messages refused above do not use up the coach's allowance.
        --s.freeformLeft;
        const long delay = match_.Mode() == PlayMode::PlayOn ? settings_.server.clang_mess_delay : 1;
        freeforms_.push_back({match_.Steps() + delay, s.side, c.text});
        SendTo(s, "(ok say)");
        return;
    }
    }
}

// Hands over the messages that are due, in the order they were said. Only the front is examined:
// if the first is due at step 150 and a later one, said in a stopped mode, at step 111, both go
// out at step 150.
void SimServer::DeliverFreeforms()
{
    while (!freeforms_.empty() && freeforms_.front().deliverStep <= match_.Steps()) {
        // Copied, because pop_front destroys the element while its side and text are still needed.
        const Freeform f = freeforms_.front();
        freeforms_.pop_front();
        for (auto& p : players_) {
            if (!p->active || p->side != f.side)
                continue;
            // True when the client's range of clang versions overlaps 7 to 8. A range of 5 to 7
            // passes; 9 to 10 and the initial 0 to 0 do not, and such players are told of the
            // message without its text.
            const bool speaks = p->clangMin <= 8 && p->clangMax >= 7;
            SendTo(*p, speaks ? p->out->HearCoachFreeform(match_.Time(), f.side, f.text)
                              : p->out->HearCoachUnsupported(match_.Time(), f.side));
        }
        if (log_ != nullptr)
            log_->WriteMessage(match_.Time(), std::string("coach ") + f.side + ": " + f.text);
    }
}

} // namespace sim
