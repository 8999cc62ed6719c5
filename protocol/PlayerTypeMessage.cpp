/*
 * Holds the fields of one "player_type" entry and hands them out as one constant table. The row
 * order is itself the wire order, so a new field belongs where the server writes it, not where its
 * name would sort. Filtering by namedSince makes the message grow with the version: 11 fields at
 * version 8, 14 at version 14, 25 at version 18 and 29 at version 19.
 */
#include "ParamTable.h"
#include "TableChecks.h"

#include <array>

namespace protocol {

namespace {

// The fields of one player type in wire order: the eleven of every version,
// then what versions 14, 18 and 19 add.
constexpr std::array kRows = {
    ParamRow{"player_speed_max", ValueKind::Real, 0, 8},
    ParamRow{"stamina_inc_max", ValueKind::Real, 1, 8},
    ParamRow{"player_decay", ValueKind::Real, 2, 8},
    ParamRow{"inertia_moment", ValueKind::Real, 3, 8},
    ParamRow{"dash_power_rate", ValueKind::Real, 4, 8},
    ParamRow{"player_size", ValueKind::Real, 5, 8},
    ParamRow{"kickable_margin", ValueKind::Real, 6, 8},
    ParamRow{"kick_rand", ValueKind::Real, 7, 8},
    ParamRow{"extra_stamina", ValueKind::Real, 8, 8},
    ParamRow{"effort_max", ValueKind::Real, 9, 8},
    ParamRow{"effort_min", ValueKind::Real, 10, 8},
    ParamRow{"kick_power_rate", ValueKind::Real, kNotPositional, 14},
    ParamRow{"foul_detect_probability", ValueKind::Real, kNotPositional, 14},
    ParamRow{"catchable_area_l_stretch", ValueKind::Real, kNotPositional, 14},
    ParamRow{"unum_far_length", ValueKind::Real, kNotPositional, 18},
    ParamRow{"unum_too_far_length", ValueKind::Real, kNotPositional, 18},
    ParamRow{"team_far_length", ValueKind::Real, kNotPositional, 18},
    ParamRow{"team_too_far_length", ValueKind::Real, kNotPositional, 18},
    ParamRow{"player_max_observation_length", ValueKind::Real, kNotPositional, 18},
    ParamRow{"ball_vel_far_length", ValueKind::Real, kNotPositional, 18},
    ParamRow{"ball_vel_too_far_length", ValueKind::Real, kNotPositional, 18},
    ParamRow{"ball_max_observation_length", ValueKind::Real, kNotPositional, 18},
    ParamRow{"flag_chg_far_length", ValueKind::Real, kNotPositional, 18},
    ParamRow{"flag_chg_too_far_length", ValueKind::Real, kNotPositional, 18},
    ParamRow{"flag_max_observation_length", ValueKind::Real, kNotPositional, 18},
    ParamRow{"dist_noise_rate", ValueKind::Real, kNotPositional, 19},
    ParamRow{"focus_dist_noise_rate", ValueKind::Real, kNotPositional, 19},
    ParamRow{"land_dist_noise_rate", ValueKind::Real, kNotPositional, 19},
    ParamRow{"land_focus_dist_noise_rate", ValueKind::Real, kNotPositional, 19},
};

// The first eleven rows take positions 0 to 10, the same as their row indexes, so both forms begin
// with the same fields in the same order.
constexpr std::size_t kPositionalSlots = 11;
// Only the positions are checked, with no sort check as the names are not in alphabetical order.
static_assert(checks::PositionsFit(kRows, kPositionalSlots));

constexpr ParamTable kTable{kRows, kPositionalSlots};

} // namespace

// Each call returns the same static object, so references and row pointers taken from it stay
// valid for the whole run.
const ParamTable& PlayerTypeMessage() { return kTable; }

} // namespace protocol
