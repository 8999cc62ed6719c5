/*
 * Holds the player type settings with their defaults, plus the types that let code reach a setting
 * by its name. A PlayerParamEntry pairs the name with a pointer to the field, and that pointer
 * needs a PlayerParams object before it yields a value.
 */
#pragma once
// Ranges of the heterogeneous player types (`player::NAME=VALUE`).

#include <span>
#include <string_view>
#include <variant>

namespace sim {

// A default-constructed object is ready for use, since each field has an initial value.
struct PlayerParams {
    int player_types = 18;
    int subs_max = 3;
    int pt_max = 1;
    double player_speed_max_delta_min = 0.0;
    double player_speed_max_delta_max = 0.0;
    double stamina_inc_max_delta_factor = 0.0;
    double player_decay_delta_min = -0.1;
    double player_decay_delta_max = 0.1;
    double inertia_moment_delta_factor = 25.0;
    double dash_power_rate_delta_min = 0.0;
    double dash_power_rate_delta_max = 0.0;
    double player_size_delta_factor = -100.0;
    double kickable_margin_delta_min = -0.1;
    double kickable_margin_delta_max = 0.1;
    double kick_rand_delta_factor = 1.0;
    double extra_stamina_delta_min = 0.0;
    double extra_stamina_delta_max = 50.0;
    double effort_max_delta_factor = -0.004;
    double effort_min_delta_factor = -0.004;
    // The dash-rate range current servers draw from (the two legacy fields
    // above stay 0 in the messages).
    double new_dash_power_rate_delta_min = -0.0012;
    double new_dash_power_rate_delta_max = 0.0008;
    double new_stamina_inc_max_delta_factor = -6000.0;
    double catchable_area_l_stretch_min = 1.0;
    double catchable_area_l_stretch_max = 1.3;
    int random_seed = -1;
    bool allow_mult_default_type = false;
};

using PlayerMember = std::variant<double PlayerParams::*, int PlayerParams::*, bool PlayerParams::*>;

struct PlayerParamEntry {
    const char* name;
    // The alternative held tells whether the field is double, int or bool, so a user has to visit
    // the variant before reading or writing through it.
    PlayerMember member;
};

std::span<const PlayerParamEntry> PlayerParamTable();
// Returns nullptr for an unknown name.
const PlayerParamEntry* FindPlayerParam(std::string_view name);

} // namespace sim
