// SimServer: the start of the clock and the turns of synch mode.

#include "SimServer.h"

namespace sim {

bool SimServer::Started()
{
    if (started_)
        return true;
    int connected = 0;
    for (const auto& p : players_)
        connected += p->active ? 1 : 0;
    for (const auto& c : coaches_)
        connected += c->active ? 1 : 0;
    started_ = connected >= settings_.server.start_clients && !turn_.Waiting();
    return started_;
}

void SimServer::ThinkWhileHeld(int channel)
{
    if (!SynchMode() || started_ || settings_.server.start_clients <= 0)
        return;
    transport_.Send(channel, "(think)");
    turn_.Expect(channel);
}

void SimServer::RunCycle()
{
    bool stepped = false;
    while (!match_.Finished()) {
        const bool step = NextIsStep();
        if (step && stepped)
            break;
        RunNextEvent();
        stepped = stepped || step;
    }
}

void SimServer::SendThink()
{
    static const std::string kThink = "(think)";
    for (auto& p : players_) {
        // A player that connected after this cycle ran has not had its
        // messages yet: its first turn is the next one.
        if (!p->active || p->joinedStep >= match_.Steps())
            continue;
        SendTo(*p, kThink);
        turn_.Expect(p->channel);
    }
    for (auto& c : coaches_) {
        if (!c->active || !c->eye)
            continue;
        SendTo(*c, kThink);
        turn_.Expect(c->channel);
    }
}

void SimServer::EndTurn()
{
    for (const KeptDatagram& d : turn_.End()) {
        if (d.from.coach) {
            if (CoachSession* c = CoachByChannel(d.from.channel))
                RunCoachCommands(*c, d.text);
        } else if (PlayerSession* p = PlayerByChannel(d.from.channel)) {
            RunPlayerCommands(*p, d.text);
        }
    }
}

} // namespace sim
