/*
 * Makes the player types from the server and player parameters and looks up a type's values by
 * name. MakeAll puts the default type first and fills the rest through Draw, which shifts the
 * default by random amounts until the top speed fits. Each draw advances the caller's generator,
 * so adding or reordering draws changes the types that follow.
 */
#include "HeteroType.h"

#include <utility>

namespace sim {

namespace {

// A field missing from this table cannot be found by name, so a new one needs an entry here.
constexpr std::pair<std::string_view, double HeteroType::*> kMembers[] = {
    {"player_speed_max", &HeteroType::player_speed_max},
    {"stamina_inc_max", &HeteroType::stamina_inc_max},
    {"player_decay", &HeteroType::player_decay},
    {"inertia_moment", &HeteroType::inertia_moment},
    {"dash_power_rate", &HeteroType::dash_power_rate},
    {"player_size", &HeteroType::player_size},
    {"kickable_margin", &HeteroType::kickable_margin},
    {"kick_rand", &HeteroType::kick_rand},
    {"extra_stamina", &HeteroType::extra_stamina},
    {"effort_max", &HeteroType::effort_max},
    {"effort_min", &HeteroType::effort_min},
    {"catchable_area_l_stretch", &HeteroType::catchable_area_l_stretch},
};

} // namespace

const double* FindHeteroValue(const HeteroType& t, std::string_view name)
{
    for (const auto& [wire, member] : kMembers) {
        // The pointer leads into t itself and is valid only as long as t is.
        if (wire == name)
            return &(t.*member);
    }
    return nullptr;
}

HeteroType HeteroTypeFactory::DefaultType(const ServerParams& sp)
{
    HeteroType t;
    t.player_speed_max = sp.player_speed_max;
    t.stamina_inc_max = sp.stamina_inc_max;
    t.player_decay = sp.player_decay;
    t.inertia_moment = sp.inertia_moment;
    t.dash_power_rate = sp.dash_power_rate;
    t.player_size = sp.player_size;
    t.kickable_margin = sp.kickable_margin;
    t.kick_rand = sp.kick_rand;
    t.extra_stamina = sp.extra_stamina;
    t.effort_max = sp.effort_init;
    t.effort_min = sp.effort_min;
    t.catchable_area_l_stretch = 1.0;
    return t;
}

HeteroType HeteroTypeFactory::Draw(const ServerParams& sp, const PlayerParams& pp, Rng& rng)
{
    const HeteroType base = DefaultType(sp);
    for (int attempt = 0; attempt < 1000; ++attempt) {
        HeteroType t = base;
        t.player_speed_max =
            base.player_speed_max + rng.Uniform(pp.player_speed_max_delta_min, pp.player_speed_max_delta_max);
        // One draw moves two values together, so a gain in one is tied to the other: with a factor
        // of 25, a d1 of 0.1 adds 0.1 to the decay and 2.5 to the inertia.
        const double d1 = rng.Uniform(pp.player_decay_delta_min, pp.player_decay_delta_max);
        t.player_decay = base.player_decay + d1;
        t.inertia_moment = base.inertia_moment + pp.inertia_moment_delta_factor * d1;
        const double d2 = rng.Uniform(pp.new_dash_power_rate_delta_min, pp.new_dash_power_rate_delta_max);
        t.dash_power_rate = base.dash_power_rate + d2;
        t.stamina_inc_max = base.stamina_inc_max + pp.new_stamina_inc_max_delta_factor * d2;
        // This draw moves the size alone; the dash power rate has already been set from d2.
        const double dsize = rng.Uniform(pp.dash_power_rate_delta_min, pp.dash_power_rate_delta_max);
        t.player_size = base.player_size + pp.player_size_delta_factor * dsize;
        const double d3 = rng.Uniform(pp.kickable_margin_delta_min, pp.kickable_margin_delta_max);
        t.kickable_margin = base.kickable_margin + d3;
        t.kick_rand = base.kick_rand + pp.kick_rand_delta_factor * d3;
        const double d4 = rng.Uniform(pp.extra_stamina_delta_min, pp.extra_stamina_delta_max);
        t.extra_stamina = base.extra_stamina + d4;
        t.effort_max = base.effort_max + pp.effort_max_delta_factor * d4;
        t.effort_min = base.effort_min + pp.effort_min_delta_factor * d4;
        t.catchable_area_l_stretch = rng.Uniform(pp.catchable_area_l_stretch_min, pp.catchable_area_l_stretch_max);
        // A decay of 1 or more would make the divisor below zero or negative.
        if (t.player_decay >= 1.0)
            continue;
        // The speed that dashing at power 100 settles at, where each cycle's gain equals the loss
        // by decay. With a rate of 0.006, effort 1.0 and decay 0.4 it is 0.6 / 0.6 = 1.0, which
        // passes for a maximum of 1.05.
        const double top = 100.0 * t.dash_power_rate * t.effort_max / (1.0 - t.player_decay);
        if (top >= 0.75 && top <= t.player_speed_max)
            return t;
    }
    // The default is returned without going through the speed test.
    return base;
}

std::vector<HeteroType> HeteroTypeFactory::MakeAll(const ServerParams& sp, const PlayerParams& pp, Rng& rng)
{
    std::vector<HeteroType> types;
    // Type 0 exists even when the setting is zero or negative; a setting of 18 gives the default
    // and 17 drawn types.
    const int n = pp.player_types < 1 ? 1 : pp.player_types;
    types.push_back(DefaultType(sp));
    for (int i = 1; i < n; ++i)
        types.push_back(Draw(sp, pp, rng));
    return types;
}

} // namespace sim
