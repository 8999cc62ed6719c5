// Versions 18 and 19: the focus point, synchronous see from the start, and
// teams made out at any distance on the pitch.

#include <cmath>

#include "Field.h"
#include "Numbers.h"
#include "PlayerSerializerBands.h"

namespace sim {

void PlayerSerializerV18::AdjustSee(SeeOptions& options) const
{
    PlayerSerializerV14::AdjustSee(options);
    const double diagonal = std::hypot(2.0 * FieldGeometry::kHalfLength, 2.0 * FieldGeometry::kHalfWidth);
    options.teamFar = diagonal;
    options.teamTooFar = diagonal;
}

void PlayerSerializerV18::AppendCounts(std::string& out, const PlayerBody& p) const
{
    PlayerSerializerV14::AppendCounts(out, p);
    out += " (change_focus " + std::to_string(p.counts.changeFocus) + ")";
}

void PlayerSerializerV18::AppendState(std::string& out, long step, const PlayerBody& p) const
{
    PlayerSerializerV14::AppendState(out, step, p);
    out += " (focus_point " + FormatNumber(p.focusDist) + " " + FormatNumber(p.focusDir) + ")";
}

} // namespace sim
