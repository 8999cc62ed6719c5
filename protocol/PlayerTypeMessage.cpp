#include "ParamTable.h"
#include "TableChecks.h"

#include <array>

namespace protocol {

namespace {

// The fields of one player type in wire order: the eleven of every version,
// then what versions 14, 18 and 19 add.
constexpr std::array kRows = {
    ParamSpec{"player_speed_max", ValueKind::Real, 0, 8},
    ParamSpec{"stamina_inc_max", ValueKind::Real, 1, 8},
    ParamSpec{"player_decay", ValueKind::Real, 2, 8},
    ParamSpec{"inertia_moment", ValueKind::Real, 3, 8},
    ParamSpec{"dash_power_rate", ValueKind::Real, 4, 8},
    ParamSpec{"player_size", ValueKind::Real, 5, 8},
    ParamSpec{"kickable_margin", ValueKind::Real, 6, 8},
    ParamSpec{"kick_rand", ValueKind::Real, 7, 8},
    ParamSpec{"extra_stamina", ValueKind::Real, 8, 8},
    ParamSpec{"effort_max", ValueKind::Real, 9, 8},
    ParamSpec{"effort_min", ValueKind::Real, 10, 8},
    ParamSpec{"kick_power_rate", ValueKind::Real, kNotPositional, 14},
    ParamSpec{"foul_detect_probability", ValueKind::Real, kNotPositional, 14},
    ParamSpec{"catchable_area_l_stretch", ValueKind::Real, kNotPositional, 14},
    ParamSpec{"unum_far_length", ValueKind::Real, kNotPositional, 18},
    ParamSpec{"unum_too_far_length", ValueKind::Real, kNotPositional, 18},
    ParamSpec{"team_far_length", ValueKind::Real, kNotPositional, 18},
    ParamSpec{"team_too_far_length", ValueKind::Real, kNotPositional, 18},
    ParamSpec{"player_max_observation_length", ValueKind::Real, kNotPositional, 18},
    ParamSpec{"ball_vel_far_length", ValueKind::Real, kNotPositional, 18},
    ParamSpec{"ball_vel_too_far_length", ValueKind::Real, kNotPositional, 18},
    ParamSpec{"ball_max_observation_length", ValueKind::Real, kNotPositional, 18},
    ParamSpec{"flag_chg_far_length", ValueKind::Real, kNotPositional, 18},
    ParamSpec{"flag_chg_too_far_length", ValueKind::Real, kNotPositional, 18},
    ParamSpec{"flag_max_observation_length", ValueKind::Real, kNotPositional, 18},
    ParamSpec{"dist_noise_rate", ValueKind::Real, kNotPositional, 19},
    ParamSpec{"focus_dist_noise_rate", ValueKind::Real, kNotPositional, 19},
    ParamSpec{"land_dist_noise_rate", ValueKind::Real, kNotPositional, 19},
    ParamSpec{"land_focus_dist_noise_rate", ValueKind::Real, kNotPositional, 19},
};

constexpr std::size_t kPositionalSlots = 11;
static_assert(checks::PositionsFit(kRows, kPositionalSlots));

constexpr ParamTable kTable{kRows, kPositionalSlots};

} // namespace

const ParamTable& PlayerTypeMessage() { return kTable; }

} // namespace protocol
