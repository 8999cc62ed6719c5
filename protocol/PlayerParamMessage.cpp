#include "ParamTable.h"
#include "TableChecks.h"

#include <array>

namespace protocol {

namespace {

// The ranges of the heterogeneous player types, sorted by name.
constexpr std::array kRows = {
    ParamSpec{"allow_mult_default_type", ValueKind::Bool, kNotPositional, 12},
    ParamSpec{"catchable_area_l_stretch_max", ValueKind::Real, kNotPositional, 14},
    ParamSpec{"catchable_area_l_stretch_min", ValueKind::Real, kNotPositional, 14},
    ParamSpec{"dash_power_rate_delta_max", ValueKind::Real, 10, 8},
    ParamSpec{"dash_power_rate_delta_min", ValueKind::Real, 9, 8},
    ParamSpec{"effort_max_delta_factor", ValueKind::Real, 17, 8},
    ParamSpec{"effort_min_delta_factor", ValueKind::Real, 18, 8},
    ParamSpec{"extra_stamina_delta_max", ValueKind::Real, 16, 8},
    ParamSpec{"extra_stamina_delta_min", ValueKind::Real, 15, 8},
    ParamSpec{"foul_detect_probability_delta_factor", ValueKind::Real, kNotPositional, 14},
    ParamSpec{"inertia_moment_delta_factor", ValueKind::Real, 8, 8},
    ParamSpec{"kick_power_rate_delta_max", ValueKind::Real, kNotPositional, 14},
    ParamSpec{"kick_power_rate_delta_min", ValueKind::Real, kNotPositional, 14},
    ParamSpec{"kick_rand_delta_factor", ValueKind::Real, 14, 8},
    ParamSpec{"kickable_margin_delta_max", ValueKind::Real, 13, 8},
    ParamSpec{"kickable_margin_delta_min", ValueKind::Real, 12, 8},
    ParamSpec{"new_dash_power_rate_delta_max", ValueKind::Real, kNotPositional, 8},
    ParamSpec{"new_dash_power_rate_delta_min", ValueKind::Real, kNotPositional, 8},
    ParamSpec{"new_stamina_inc_max_delta_factor", ValueKind::Real, kNotPositional, 8},
    ParamSpec{"player_decay_delta_max", ValueKind::Real, 7, 8},
    ParamSpec{"player_decay_delta_min", ValueKind::Real, 6, 8},
    ParamSpec{"player_size_delta_factor", ValueKind::Real, 11, 8},
    ParamSpec{"player_speed_max_delta_max", ValueKind::Real, 4, 8},
    ParamSpec{"player_speed_max_delta_min", ValueKind::Real, 3, 8},
    ParamSpec{"player_types", ValueKind::Integer, 0, 8},
    ParamSpec{"pt_max", ValueKind::Integer, 2, 8},
    ParamSpec{"random_seed", ValueKind::Integer, kNotPositional, 8},
    ParamSpec{"stamina_inc_max_delta_factor", ValueKind::Real, 5, 8},
    ParamSpec{"subs_max", ValueKind::Integer, 1, 8},
};

constexpr std::size_t kPositionalSlots = 19;
static_assert(checks::SortedByName(kRows));
static_assert(checks::PositionsFit(kRows, kPositionalSlots));

constexpr ParamTable kTable{kRows, kPositionalSlots};

} // namespace

const ParamTable& PlayerParamMessage() { return kTable; }

} // namespace protocol
