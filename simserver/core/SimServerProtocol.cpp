// SimServer: what the player protocol version bands add to a session: the
// messages after init, delayed hear, the see options, and the commands with
// small effects (attentionto, pointto, change_focus, ear, compression ...).

#include <algorithm>

#include "CoachParamSerializer.h"
#include "Numbers.h"
#include "SimServer.h"
#include "VisualSensor.h"

namespace sim {

// Covers the parts of a player session that depend on the protocol version. The serializer in
// s.out decides which messages a client gets and how they read, while the session's flags hold
// what the client has chosen by command. ExecuteProtocol sets those flags and the body's attention
// and focus; DeliverHeard and SeeFor use them later, when messages and sees are built. The
// messages after init also start the synchronous see schedule for versions that have it from the
// beginning.
void SimServer::SendInitMessages(PlayerSession& s, bool reconnect)
{
    if (s.out->SendsParams()) {
        const auto params = CoachParamSerializer::ForVersion(s.version);
        SendTo(s, params->ServerParam(settings_.server));
        SendTo(s, params->PlayerParam(settings_.player));
        for (std::size_t i = 0; i < match_.Types().size(); ++i) {
            SendTo(s, params->PlayerType(static_cast<int>(i), match_.Types()[i]));
        }
    }
    if (s.out->HearsTypeChanges()) {
        for (char team : {s.side, s.side == 'l' ? 'r' : 'l'}) {
            for (int u = 1; u <= 11; ++u) {
                const PlayerBody& p = match_.Player(team, u);
                // The player's own entry is left out as well as type 0, so a client is not told
                // here of its own changed type.
                if (!p.onField || p.typeId == 0 || (team == s.side && u == s.unum))
                    continue;
                // For a teammate the type is included, for an opponent just the number.
                SendTo(s,
                       team == s.side ? PlayerSerializer::TypeChanged(u, p.typeId) : PlayerSerializer::TypeChanged(u));
            }
        }
    }
    if (s.out->SynchSeeFromStart()) {
        s.synchSee = true;
        // The first see comes one full interval after connecting: at step 10 with a wide view that
        // is step 13.
        s.nextSeeStep = match_.Steps() + SynchSeeEvery(match_.Player(s.side, s.unum));
        if (!reconnect)
            SendTo(s, "(ok synch_see)");
    }
}

std::string SimServer::SeeFor(const PlayerSession& s, const PlayerBody& p)
{
    SeeOptions options;
    options.synchSee = s.synchSee;
    options.gaussian = s.gaussianSee;
    // Runs after the session's choices are filled in, so the version's rules have the last word.
    s.out->AdjustSee(options);
    return VisualSensor::See(match_, p, rng_, *s.out, options);
}

// Sends what PlayerSay queued. The player's own message goes first and ignores the ear settings;
// then teammates and opponents are handled separately, each with its own complete and partial
// flags.
void SimServer::DeliverHeard(PlayerSession& s)
{
    if (s.heard.empty())
        return;
    std::vector<HeardMessage> heard;
    // The swap empties the queue before anything is sent, so these messages are not delivered
    // again.
    heard.swap(s.heard);
    const int time = match_.Time();
    const PlayerBody& me = match_.Player(s.side, s.unum);
    for (const HeardMessage& m : heard) {
        if (m.side == s.side && m.unum == s.unum)
            SendTo(s, s.out->HearSelf(time, m.text));
    }
    // At most one message in full per team and cycle: the attention target's,
    // else the first; the others in the short form when partial hearing is on.
    for (const bool teammates : {true, false}) {
        const char side = teammates ? s.side : (s.side == 'l' ? 'r' : 'l');
        const bool complete = teammates ? s.hearOwn : s.hearOpp;
        const bool partial = teammates ? s.partialOwn : s.partialOpp;
        std::vector<const HeardMessage*> from;
        for (const HeardMessage& m : heard) {
            if (m.side == side && !(m.side == s.side && m.unum == s.unum))
                from.push_back(&m);
        }
        if (from.empty())
            continue;
        const HeardMessage* full = nullptr;
        if (complete) {
            // The first message stands unless the attention target also spoke. If teammates 3, 5
            // and 7 spoke and the attention is on 5, then 5 is heard in full and 3 and 7 can come
            // in the short form.
            full = from.front();
            for (const HeardMessage* m : from) {
                if (me.attention.side == m->side && me.attention.unum == m->unum)
                    full = m;
            }
            SendTo(s, s.out->HearPlayer(time, full->dir, teammates, full->unum, full->text));
        }
        if (!partial)
            continue;
        for (const HeardMessage* m : from) {
            // With complete hearing off, full is null, so all of them come in the short form, the
            // attention target's included.
            if (m != full)
                SendTo(s, s.out->HearPartial(time, teammates, m->unum));
        }
    }
}

// Builds the line that tells coaches a player's clang range, for example (clang (ver (p "Blue" 1
// goalie) 7 8)).
std::string SimServer::ClangInfo(const PlayerSession& s) const
{
    const bool goalie = match_.Player(s.side, s.unum).goalie;
    return "(clang (ver (p \"" + match_.TeamName(s.side) + "\" " + std::to_string(s.unum) + (goalie ? " goalie" : "") +
           ") " + std::to_string(s.clangMin) + " " + std::to_string(s.clangMax) + "))";
}

// Handles the commands that Execute passes on. The result tells Execute whether to count the
// command as executed, so a refusal must return false.
bool SimServer::ExecuteProtocol(PlayerSession& s, const PlayerCommand& c)
{
    using Kind = PlayerCommand::Kind;
    PlayerBody& p = match_.Player(s.side, s.unum);
    const char other = s.side == 'l' ? 'r' : 'l';
    // A team word of ear and attentionto: the side it names, or 0.
    auto sideOf = [&](const std::string& word) -> char {
        if (word == "our" || word == std::string(1, s.side))
            return s.side;
        if (word == "opp" || word == std::string(1, other))
            return other;
        if (word == "left")
            return 'l';
        if (word == "right")
            return 'r';
        for (char team : {'l', 'r'}) {
            if (match_.HasTeam(team) && word == match_.TeamName(team))
                return team;
        }
        return 0;
    };
    switch (c.kind) {
    case Kind::Ear: {
        const char side = c.text.empty() ? 0 : sideOf(c.text);
        if (!c.text.empty() && side == 0) {
            SendTo(s, "(error no team with name " + c.text + ")");
            return false;
        }
        // A mode that is neither Partial nor Complete sets both flags. Switching off complete
        // hearing of the opponents leaves partialOpp as it was.
        const bool complete = c.earMode != PlayerCommand::EarMode::Partial;
        const bool partial = c.earMode != PlayerCommand::EarMode::Complete;
        for (char team : {s.side, other}) {
            // Without a team word side is 0 and both teams are changed.
            if (side != 0 && side != team)
                continue;
            if (complete)
                (team == s.side ? s.hearOwn : s.hearOpp) = c.earOn;
            if (partial)
                (team == s.side ? s.partialOwn : s.partialOpp) = c.earOn;
        }
        return true;
    }
    case Kind::AttentionTo: {
        if (c.off) {
            p.attention = {};
            ++p.counts.attentionTo;
            return true;
        }
        const char side = sideOf(c.text);
        // Rejects an unknown team word and bad numbers before Player is asked.
        if (side == 0 || c.unum < 1 || c.unum > 11)
            return false;
        if (side == s.side && c.unum == s.unum)
            return false;
        if (!match_.Player(side, c.unum).onField)
            return false;
        p.attention = {side, c.unum};
        ++p.counts.attentionTo;
        return true;
    }
    case Kind::PointTo:
        if (c.off) {
            match_.CmdPointOff(p);
            return true;
        }
        return match_.CmdPointTo(p, c.a, c.b);
    case Kind::ChangeFocus:
        // The focus adds up over commands, so one infinite or NaN value would spoil all later
        // ones.
        if (!std::isfinite(c.a) || !std::isfinite(c.b))
            return false;
        // Both arguments are changes, not targets. From a distance of 5, a change of -8 stops at
        // 0; from a direction of 170, a change of 20 gives 190, which is the angle -170.
        p.focusDist = std::max(0.0, p.focusDist + c.a);
        p.focusDir = NormalizeAngle(p.focusDir + c.b);
        ++p.counts.changeFocus;
        return true;
    case Kind::GaussianSee:
        s.gaussianSee = true;
        SendTo(s, "(ok gaussian_see)");
        return true;
    case Kind::Compression: {
        // Levels outside zlib's range are brought into it: 12 becomes 9 and -1 becomes 0.
        const int level = std::clamp(static_cast<int>(c.a), 0, 9);
        SendTo(s, "(ok compression " + std::to_string(level) + ")");
        // Set after the reply, so the confirmation itself still goes out at the previous level.
        s.compression = level;
        return true;
    }
    case Kind::Done:
    // Accepted without any effect on the match, yet counted as executed.
    case Kind::LongKick: return true;
    default: return false;
    }
}

} // namespace sim
