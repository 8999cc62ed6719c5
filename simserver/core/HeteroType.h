#pragma once
// Heterogeneous player types: type 0 is the default body, types 1..N-1 are
// drawn once at start-up from the ranges of PlayerParams.

#include <string_view>
#include <vector>

#include "PlayerParams.h"
#include "Rng.h"
#include "ServerParams.h"

namespace sim {

struct HeteroType {
    double player_speed_max = 1.05;
    double stamina_inc_max = 45.0;
    double player_decay = 0.4;
    double inertia_moment = 5.0;
    double dash_power_rate = 0.006;
    double player_size = 0.3;
    double kickable_margin = 0.7;
    double kick_rand = 0.1;
    double extra_stamina = 50.0;
    double effort_max = 1.0;
    double effort_min = 0.6;
    double catchable_area_l_stretch = 1.0;
};

// A type's value by its wire name in player_type, or null for a name the
// type holds no value for.
const double* FindHeteroValue(const HeteroType& t, std::string_view name);

class HeteroTypeFactory {
public:
    static HeteroType DefaultType(const ServerParams& sp);
    // One random type: ranges drawn and redrawn (at most 1000 times, then
    // the default) until the top speed lies in [0.75, player_speed_max].
    static HeteroType Draw(const ServerParams& sp, const PlayerParams& pp, Rng& rng);
    // All types, id = index.
    static std::vector<HeteroType> MakeAll(const ServerParams& sp, const PlayerParams& pp, Rng& rng);
};

} // namespace sim
