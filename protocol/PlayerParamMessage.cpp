/*
 * Holds the rows of the "player_param" message and hands them out as one constant table. The row
 * order is the wire order of the named form, while positionV7 separately gives each value's place
 * in the protocol 7 list. The static_asserts check the rows during compilation, so a badly edited
 * row stops the build instead of changing a message.
 */
#include "ParamTable.h"
#include "TableChecks.h"

#include <array>

namespace protocol {

namespace {

// The ranges of the heterogeneous player types, sorted by name.
constexpr std::array kRows = {
    ParamRow{"allow_mult_default_type", ValueKind::Bool, kNotPositional, 12},
    ParamRow{"catchable_area_l_stretch_max", ValueKind::Real, kNotPositional, 14},
    ParamRow{"catchable_area_l_stretch_min", ValueKind::Real, kNotPositional, 14},
    ParamRow{"dash_power_rate_delta_max", ValueKind::Real, 10, 8},
    ParamRow{"dash_power_rate_delta_min", ValueKind::Real, 9, 8},
    ParamRow{"effort_max_delta_factor", ValueKind::Real, 17, 8},
    ParamRow{"effort_min_delta_factor", ValueKind::Real, 18, 8},
    ParamRow{"extra_stamina_delta_max", ValueKind::Real, 16, 8},
    ParamRow{"extra_stamina_delta_min", ValueKind::Real, 15, 8},
    ParamRow{"foul_detect_probability_delta_factor", ValueKind::Real, kNotPositional, 14},
    ParamRow{"inertia_moment_delta_factor", ValueKind::Real, 8, 8},
    ParamRow{"kick_power_rate_delta_max", ValueKind::Real, kNotPositional, 14},
    ParamRow{"kick_power_rate_delta_min", ValueKind::Real, kNotPositional, 14},
    ParamRow{"kick_rand_delta_factor", ValueKind::Real, 14, 8},
    ParamRow{"kickable_margin_delta_max", ValueKind::Real, 13, 8},
    ParamRow{"kickable_margin_delta_min", ValueKind::Real, 12, 8},
    ParamRow{"new_dash_power_rate_delta_max", ValueKind::Real, kNotPositional, 8},
    ParamRow{"new_dash_power_rate_delta_min", ValueKind::Real, kNotPositional, 8},
    ParamRow{"new_stamina_inc_max_delta_factor", ValueKind::Real, kNotPositional, 8},
    ParamRow{"player_decay_delta_max", ValueKind::Real, 7, 8},
    ParamRow{"player_decay_delta_min", ValueKind::Real, 6, 8},
    ParamRow{"player_size_delta_factor", ValueKind::Real, 11, 8},
    ParamRow{"player_speed_max_delta_max", ValueKind::Real, 4, 8},
    ParamRow{"player_speed_max_delta_min", ValueKind::Real, 3, 8},
    ParamRow{"player_types", ValueKind::Integer, 0, 8},
    ParamRow{"pt_max", ValueKind::Integer, 2, 8},
    ParamRow{"random_seed", ValueKind::Integer, kNotPositional, 8},
    ParamRow{"stamina_inc_max_delta_factor", ValueKind::Real, 5, 8},
    ParamRow{"subs_max", ValueKind::Integer, 1, 8},
};

// The rows fill positions 0 to 18 with no gap, so this message has no placeholders in protocol 7.
constexpr std::size_t kPositionalSlots = 19;
// Named keeps the row order and does not sort, so a row out of place here would go out of place on
// the wire.
static_assert(checks::SortedByName(kRows));
// PositionalV7 indexes its slots without a bounds check; a row at position 19 would write past the
// end.
static_assert(checks::PositionsFit(kRows, kPositionalSlots));

// The table only views kRows, so the rows need static storage as well.
constexpr ParamTable kTable{kRows, kPositionalSlots};

} // namespace

const ParamTable& PlayerParamMessage() { return kTable; }

} // namespace protocol
