/*
 * Links each parameter's text name to the matching PlayerParams field, so that code can read or
 * set fields by name or walk through them in order. PlayerParamTable exposes the whole table and
 * FindPlayerParam searches it. Both hand out views of the same constant array, which lives as long
 * as the program, so callers neither free nor copy it.
 */
#include "PlayerParams.h"

#include <array>

namespace sim {

namespace {

// The array size is deduced from the entries. The entries hold member pointers, not values, so one
// table serves any PlayerParams object. The order matches the struct's fields, and code walking
// the span sees it. A field added to the struct stays unreachable by name until it gets an entry
// here.
const std::array kTable = {
    PlayerParamEntry{"player_types", &PlayerParams::player_types},
    PlayerParamEntry{"subs_max", &PlayerParams::subs_max},
    PlayerParamEntry{"pt_max", &PlayerParams::pt_max},
    PlayerParamEntry{"player_speed_max_delta_min", &PlayerParams::player_speed_max_delta_min},
    PlayerParamEntry{"player_speed_max_delta_max", &PlayerParams::player_speed_max_delta_max},
    PlayerParamEntry{"stamina_inc_max_delta_factor", &PlayerParams::stamina_inc_max_delta_factor},
    PlayerParamEntry{"player_decay_delta_min", &PlayerParams::player_decay_delta_min},
    PlayerParamEntry{"player_decay_delta_max", &PlayerParams::player_decay_delta_max},
    PlayerParamEntry{"inertia_moment_delta_factor", &PlayerParams::inertia_moment_delta_factor},
    PlayerParamEntry{"dash_power_rate_delta_min", &PlayerParams::dash_power_rate_delta_min},
    PlayerParamEntry{"dash_power_rate_delta_max", &PlayerParams::dash_power_rate_delta_max},
    PlayerParamEntry{"player_size_delta_factor", &PlayerParams::player_size_delta_factor},
    PlayerParamEntry{"kickable_margin_delta_min", &PlayerParams::kickable_margin_delta_min},
    PlayerParamEntry{"kickable_margin_delta_max", &PlayerParams::kickable_margin_delta_max},
    PlayerParamEntry{"kick_rand_delta_factor", &PlayerParams::kick_rand_delta_factor},
    PlayerParamEntry{"extra_stamina_delta_min", &PlayerParams::extra_stamina_delta_min},
    PlayerParamEntry{"extra_stamina_delta_max", &PlayerParams::extra_stamina_delta_max},
    PlayerParamEntry{"effort_max_delta_factor", &PlayerParams::effort_max_delta_factor},
    PlayerParamEntry{"effort_min_delta_factor", &PlayerParams::effort_min_delta_factor},
    PlayerParamEntry{"new_dash_power_rate_delta_min", &PlayerParams::new_dash_power_rate_delta_min},
    PlayerParamEntry{"new_dash_power_rate_delta_max", &PlayerParams::new_dash_power_rate_delta_max},
    PlayerParamEntry{"new_stamina_inc_max_delta_factor", &PlayerParams::new_stamina_inc_max_delta_factor},
    PlayerParamEntry{"catchable_area_l_stretch_min", &PlayerParams::catchable_area_l_stretch_min},
    PlayerParamEntry{"catchable_area_l_stretch_max", &PlayerParams::catchable_area_l_stretch_max},
    PlayerParamEntry{"random_seed", &PlayerParams::random_seed},
    PlayerParamEntry{"allow_mult_default_type", &PlayerParams::allow_mult_default_type},
};

} // namespace

std::span<const PlayerParamEntry> PlayerParamTable() { return kTable; }

// Compares the full text with case counted, going through the entries in turn. An unknown name
// gives nullptr, so the result must be checked before use.
const PlayerParamEntry* FindPlayerParam(std::string_view name)
{
    for (const auto& e : kTable) {
        // The string_view on the left makes this compare characters and not addresses.
        if (name == e.name)
            return &e;
    }
    return nullptr;
}

} // namespace sim
