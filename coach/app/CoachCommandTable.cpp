/*
 * Holds the coach commands as a fixed table of name, number and function, listed for the menu bar
 * and searched for typed lines. Those that reach for the agent do nothing further when the session
 * has none.
 */
#include "CoachCommandTable.h"

#include <array>
#include <string>

namespace {

void Connect(CCoachSession& session)
{
    session.AppendLine("try connecting");
    if (CCoachAgent* agent = session.Agent())
        agent->ConnectConfigured();
}

void Statics(CCoachSession& session) { session.ShowSpeedStats(); }

void Disconnect(CCoachSession& session)
{
    if (CCoachAgent* agent = session.Agent())
        agent->SayBye();
}

void EyeOn(CCoachSession& session)
{
    if (CCoachAgent* agent = session.Agent())
        agent->SendEye(true);
}

void Look(CCoachSession& session)
{
    if (CCoachAgent* agent = session.Agent())
        agent->SendLook();
}

// Array order is menu order. CMainFrame stores these ids in one map with the menu numbers, so the
// two sets must not overlap.
constexpr std::array<CoachCommand, 5> kCommands{{
    {"connect", 32771, &Connect},
    {"statics", 32774, &Statics},
    {"disconnect", 32775, &Disconnect},
    {"eye on", 32776, &EyeOn},
    {"look", 32777, &Look},
}};

// Words separated by single spaces.
std::string Normalised(std::string_view text)
{
    std::string out;
    bool gap = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            // A blank only marks a gap, and the space is written before the next word, so none
            // leads or trails: "  eye   on " becomes "eye on".
            gap = !out.empty();
            continue;
        }
        if (gap)
            out += ' ';
        gap = false;
        out += c;
    }
    return out;
}

} // namespace

const CoachCommand* CoachCommands(std::size_t& count)
{
    count = kCommands.size();
    return kCommands.data();
}

const CoachCommand* FindCoachCommand(std::string_view typed)
{
    std::string name = Normalised(typed);
    for (const CoachCommand& command : kCommands) {
        if (command.name == name)
            return &command;
    }
    return nullptr;
}
