// Version 7: more command counts, quoted hear texts.

#include "Numbers.h"
#include "PlayerSerializerBands.h"

namespace sim {

// Only sets the option; whoever builds the seen objects has to apply it.
void PlayerSerializerV7::AdjustSee(SeeOptions& options) const { options.roundDirections = true; }

int PlayerSerializerV7::Direction(double deg) const { return RoundInt(deg); }

std::string PlayerSerializerV7::HearSelf(int time, std::string_view message) const
{
    // The message goes between the quotes as it is, with no escaping.
    return "(hear " + std::to_string(time) + " self \"" + std::string(message) + "\")";
}

// Still drops team and number, as version 5 does; the quotes are the only difference.
std::string PlayerSerializerV7::HearPlayer(int time, int dir, bool, int, std::string_view message) const
{
    return "(hear " + std::to_string(time) + " " + std::to_string(dir) + " \"" + std::string(message) + "\")";
}

void PlayerSerializerV7::AppendCounts(std::string& out, const PlayerBody& p) const
{
    // The five older counts come first, so their order is unchanged for clients.
    PlayerSerializerV6::AppendCounts(out, p);
    out += " (catch " + std::to_string(p.counts.catchBall) + ")";
    out += " (move " + std::to_string(p.counts.move) + ")";
    out += " (change_view " + std::to_string(p.counts.changeView) + ")";
}

} // namespace sim
