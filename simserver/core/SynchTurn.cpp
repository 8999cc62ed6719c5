/*
 * Gathers a turn's datagrams and the channels still owing an answer, then hands the datagrams back
 * sorted and leaves both lists empty for the next turn.
 */
#include "SynchTurn.h"

#include <algorithm>
#include <tuple>

namespace sim {

void SynchTurn::Keep(const TurnClient& from, std::string_view text)
{
    kept_.push_back({from, std::string(text), arrivals_++});
}

void SynchTurn::Expect(int channel)
{
    if (!Expecting(channel))
        pending_.push_back(channel);
}

void SynchTurn::Answered(int channel) { std::erase(pending_, channel); }

bool SynchTurn::Expecting(int channel) const
{
    return std::find(pending_.begin(), pending_.end(), channel) != pending_.end();
}

std::vector<KeptDatagram> SynchTurn::End()
{
    std::vector<KeptDatagram> out;
    out.swap(kept_);
    pending_.clear();
    // false sorts before true, so players precede coaches, and 'l' precedes 'r'. The unique
    // arrival number settles ties, so the unstable std::sort still gives one fixed order.
    auto key = [](const KeptDatagram& d) { return std::make_tuple(d.from.coach, d.from.side, d.from.unum, d.arrival); };
    std::sort(out.begin(), out.end(), [&](const KeptDatagram& a, const KeptDatagram& b) { return key(a) < key(b); });
    return out;
}

} // namespace sim
