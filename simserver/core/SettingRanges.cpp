/*
 * Checks numeric settings against fixed limits and describes those limits in words.
 * CheckSettingRanges first walks kRanges, resolving a qualified name through Lookup and Ref to the
 * field inside the given Settings, then compares the pairs in kOrdered. The order matters: the
 * pairs are compared only when the single values have passed. It stops at the first violation and
 * writes one message; ports are the exception, being folded in place instead of refused.
 * FindSettingRange and RangeText give other code the same limits and wording.
 */
#include "SettingRanges.h"

#include <array>
#include <cstdio>

namespace sim {

namespace {

using K = SettingRange::Kind;

// Formats with up to 12 significant digits and no trailing zeros, so 0.1 reads 0.1 and 2147483647
// stays whole. From 1e12 on the form turns to an exponent, so the upper limit of stamina_capacity
// reads 1e+12.
std::string Text(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.12g", v);
    return buf;
}

constexpr double kBig = 1e6; // counts of cycles, messages and the like
// Below 2147483647, so an int setting such as progress_interval can hold the limit itself.
constexpr double kHuge = 1e9;

// Closed ranges unless marked positive (0 excluded, e.g. a size or a step).
constexpr std::array kRanges = {
    SettingRange{"server::goal_width", K::PositiveUpTo, 0, 68},
    SettingRange{"server::inertia_moment", K::Closed, 0, 1000},
    SettingRange{"server::player_size", K::PositiveUpTo, 0, 10},
    SettingRange{"server::player_decay", K::Closed, 0, 1},
    SettingRange{"server::player_rand", K::Closed, 0, 10},
    SettingRange{"server::player_weight", K::PositiveUpTo, 0, 1000},
    SettingRange{"server::player_speed_max", K::PositiveUpTo, 0, 100},
    SettingRange{"server::player_accel_max", K::PositiveUpTo, 0, 100},
    SettingRange{"server::stamina_max", K::PositiveUpTo, 0, kHuge},
    SettingRange{"server::stamina_inc_max", K::Closed, 0, kHuge},
    SettingRange{"server::recover_init", K::Closed, 0, 1},
    SettingRange{"server::recover_dec_thr", K::Closed, 0, 1},
    SettingRange{"server::recover_min", K::Closed, 0, 1},
    SettingRange{"server::recover_dec", K::Closed, 0, 1},
    SettingRange{"server::effort_init", K::Closed, 0, 1},
    SettingRange{"server::effort_dec_thr", K::Closed, 0, 1},
    SettingRange{"server::effort_min", K::Closed, 0, 1},
    SettingRange{"server::effort_dec", K::Closed, 0, 1},
    SettingRange{"server::effort_inc_thr", K::Closed, 0, 1},
    SettingRange{"server::effort_inc", K::Closed, 0, 1},
    SettingRange{"server::stamina_capacity", K::Closed, 0, 1e12},
    SettingRange{"server::extra_stamina", K::Closed, 0, kHuge},
    SettingRange{"server::kick_rand", K::Closed, 0, 10},
    SettingRange{"server::prand_factor_l", K::Closed, 0, 100},
    SettingRange{"server::prand_factor_r", K::Closed, 0, 100},
    SettingRange{"server::kick_rand_factor_l", K::Closed, 0, 100},
    SettingRange{"server::kick_rand_factor_r", K::Closed, 0, 100},
    SettingRange{"server::ball_size", K::PositiveUpTo, 0, 10},
    SettingRange{"server::ball_decay", K::Closed, 0, 1},
    SettingRange{"server::ball_rand", K::Closed, 0, 10},
    SettingRange{"server::ball_weight", K::PositiveUpTo, 0, 1000},
    SettingRange{"server::ball_speed_max", K::PositiveUpTo, 0, 100},
    SettingRange{"server::ball_accel_max", K::PositiveUpTo, 0, 100},
    SettingRange{"server::dash_power_rate", K::Closed, 0, 10},
    SettingRange{"server::kick_power_rate", K::Closed, 0, 10},
    SettingRange{"server::kickable_margin", K::Closed, 0, 100},
    SettingRange{"server::control_radius", K::Closed, 0, 100},
    SettingRange{"server::maxpower", K::Closed, 0, 1000},
    SettingRange{"server::minpower", K::Closed, -1000, 0},
    SettingRange{"server::min_dash_power", K::Closed, -1000, 0},
    SettingRange{"server::maxmoment", K::Closed, 0, 180},
    SettingRange{"server::minmoment", K::Closed, -180, 0},
    SettingRange{"server::maxneckmoment", K::Closed, 0, 180},
    SettingRange{"server::minneckmoment", K::Closed, -180, 0},
    SettingRange{"server::maxneckang", K::Closed, 0, 180},
    SettingRange{"server::minneckang", K::Closed, -180, 0},
    SettingRange{"server::visible_angle", K::PositiveUpTo, 0, 360},
    SettingRange{"server::visible_distance", K::Closed, 0, 200},
    SettingRange{"server::wind_dir", K::Closed, -360, 360},
    SettingRange{"server::wind_force", K::Closed, 0, 100},
    SettingRange{"server::wind_ang", K::Closed, -360, 360},
    SettingRange{"server::wind_rand", K::Closed, 0, 10},
    SettingRange{"server::catchable_area_l", K::PositiveUpTo, 0, 100},
    SettingRange{"server::catchable_area_w", K::PositiveUpTo, 0, 100},
    SettingRange{"server::catch_probability", K::Closed, 0, 1},
    SettingRange{"server::goalie_max_moves", K::Closed, 0, kBig},
    SettingRange{"server::ckick_margin", K::Closed, 0, 34},
    SettingRange{"server::offside_active_area_size", K::Closed, 0, 200},
    SettingRange{"server::say_coach_cnt_max", K::Closed, 0, kBig},
    SettingRange{"server::say_coach_msg_size", K::Closed, 0, 8192},
    SettingRange{"server::clang_win_size", K::PositiveUpTo, 0, kBig},
    SettingRange{"server::clang_define_win", K::Closed, 0, kBig},
    SettingRange{"server::clang_meta_win", K::Closed, 0, kBig},
    SettingRange{"server::clang_advice_win", K::Closed, 0, kBig},
    SettingRange{"server::clang_info_win", K::Closed, 0, kBig},
    SettingRange{"server::clang_mess_delay", K::Closed, 0, kBig},
    SettingRange{"server::clang_mess_per_cycle", K::Closed, 0, kBig},
    // Zero or less: the halves never end by time.
    SettingRange{"server::half_time", K::Closed, -kBig, kBig},
    SettingRange{"server::simulator_step", K::PositiveUpTo, 0, 10000},
    SettingRange{"server::send_step", K::PositiveUpTo, 0, 10000},
    SettingRange{"server::recv_step", K::PositiveUpTo, 0, 1000},
    SettingRange{"server::sense_body_step", K::PositiveUpTo, 0, 10000},
    SettingRange{"server::lcm_step", K::PositiveUpTo, 0, kBig},
    SettingRange{"server::say_msg_size", K::Closed, 0, 8192},
    SettingRange{"server::hear_max", K::Closed, 0, kBig},
    SettingRange{"server::hear_inc", K::Closed, 0, kBig},
    SettingRange{"server::hear_decay", K::Closed, 0, kBig},
    SettingRange{"server::catch_ban_cycle", K::Closed, 0, kBig},
    SettingRange{"server::slow_down_factor", K::PositiveUpTo, 0, 100},
    SettingRange{"server::offside_kick_margin", K::Closed, 0, 100},
    SettingRange{"server::audio_cut_dist", K::Closed, 0, 1000},
    SettingRange{"server::quantize_step", K::PositiveUpTo, 0, 10},
    SettingRange{"server::quantize_step_l", K::PositiveUpTo, 0, 10},
    SettingRange{"server::send_vi_step", K::PositiveUpTo, 0, 10000},
    SettingRange{"server::start_goal_l", K::Closed, 0, 1000},
    SettingRange{"server::start_goal_r", K::Closed, 0, 1000},
    SettingRange{"server::drop_ball_time", K::Closed, 0, kBig},
    SettingRange{"server::port", K::Port, 0, 0},
    SettingRange{"server::coach_port", K::Port, 0, 0},
    SettingRange{"server::olcoach_port", K::Port, 0, 0},
    SettingRange{"server::kick_off_wait", K::Closed, 0, kBig},
    SettingRange{"server::connect_wait", K::Closed, 0, kBig},
    SettingRange{"server::game_over_wait", K::Closed, 0, kBig},
    SettingRange{"server::nr_normal_halfs", K::Closed, 0, 100},
    SettingRange{"server::nr_extra_halfs", K::Closed, 0, 100},
    SettingRange{"server::extra_half_time", K::Closed, 0, kBig},
    SettingRange{"server::ball_stuck_area", K::Closed, 0, 200},
    // -1 seeds from the clock.
    SettingRange{"server::random_seed", K::Closed, -1, 2147483647},
    // Zero or less: fast mode does not wait for answers at all.
    SettingRange{"server::fast_wait", K::Closed, -kBig, 60000},
    // The players and coaches that the first cycle waits for.
    SettingRange{"server::start_clients", K::Closed, 0, 24},
    SettingRange{"server::progress_interval", K::Closed, 0, kHuge},
    // The game log formats written: ULG5 and ULG6.
    SettingRange{"server::game_log_version", K::Closed, 5, 6},
    // -1: no limit of its own.
    SettingRange{"server::max_monitors", K::Closed, -1, kBig},

    SettingRange{"player::player_types", K::Closed, 1, 100},
    SettingRange{"player::subs_max", K::Closed, 0, 1000},
    SettingRange{"player::pt_max", K::Closed, 0, 100},
    SettingRange{"player::player_speed_max_delta_min", K::Closed, -100, 100},
    SettingRange{"player::player_speed_max_delta_max", K::Closed, -100, 100},
    SettingRange{"player::stamina_inc_max_delta_factor", K::Closed, -kBig, kBig},
    SettingRange{"player::player_decay_delta_min", K::Closed, -1, 1},
    SettingRange{"player::player_decay_delta_max", K::Closed, -1, 1},
    SettingRange{"player::inertia_moment_delta_factor", K::Closed, -kBig, kBig},
    SettingRange{"player::dash_power_rate_delta_min", K::Closed, -10, 10},
    SettingRange{"player::dash_power_rate_delta_max", K::Closed, -10, 10},
    SettingRange{"player::player_size_delta_factor", K::Closed, -kBig, kBig},
    SettingRange{"player::kickable_margin_delta_min", K::Closed, -100, 100},
    SettingRange{"player::kickable_margin_delta_max", K::Closed, -100, 100},
    SettingRange{"player::kick_rand_delta_factor", K::Closed, -kBig, kBig},
    SettingRange{"player::extra_stamina_delta_min", K::Closed, -kHuge, kHuge},
    SettingRange{"player::extra_stamina_delta_max", K::Closed, -kHuge, kHuge},
    SettingRange{"player::effort_max_delta_factor", K::Closed, -kBig, kBig},
    SettingRange{"player::effort_min_delta_factor", K::Closed, -kBig, kBig},
    SettingRange{"player::new_dash_power_rate_delta_min", K::Closed, -10, 10},
    SettingRange{"player::new_dash_power_rate_delta_max", K::Closed, -10, 10},
    SettingRange{"player::new_stamina_inc_max_delta_factor", K::Closed, -kBig, kBig},
    SettingRange{"player::catchable_area_l_stretch_min", K::PositiveUpTo, 0, 10},
    SettingRange{"player::catchable_area_l_stretch_max", K::PositiveUpTo, 0, 10},
    SettingRange{"player::random_seed", K::Closed, -1, 2147483647},
};

// Pairs whose first may not lie above the second.
constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kOrdered = {{
    {"player::player_speed_max_delta_min", "player::player_speed_max_delta_max"},
    {"player::player_decay_delta_min", "player::player_decay_delta_max"},
    {"player::dash_power_rate_delta_min", "player::dash_power_rate_delta_max"},
    {"player::kickable_margin_delta_min", "player::kickable_margin_delta_max"},
    {"player::extra_stamina_delta_min", "player::extra_stamina_delta_max"},
    {"player::new_dash_power_rate_delta_min", "player::new_dash_power_rate_delta_max"},
    {"player::catchable_area_l_stretch_min", "player::catchable_area_l_stretch_max"},
    {"server::minpower", "server::maxpower"},
    {"server::min_dash_power", "server::maxpower"},
}};

// A pointer to the numeric value of a setting, as a double and for writing back.
struct NumberRef {
    double value = 0.0;
    // At most one of the two pointers is set, and it tells the field's type. It points into the
    // record passed to Ref and is valid only as long as that record.
    int* asInt = nullptr;
    double* asDouble = nullptr;
    // False for an unknown name and also for a bool or string setting; value is then 0.0 and means
    // nothing.
    bool found = false;
};

// One body serves both s.server and s.player. The visit calls the lambda with the member pointer
// that the entry holds, and record.*field is then the field itself. The type test runs at compile
// time, once for each alternative, so the branch that takes an int address is never compiled for a
// double. For bool and string neither branch remains and the result keeps found as false.
template <class Record, class Member>
NumberRef Ref(Record& record, const Member& member)
{
    NumberRef r;
    std::visit(
        [&](auto field) {
            using Field = std::remove_reference_t<decltype(record.*field)>;
            // record.*field is an lvalue, so its decltype is int& or the like; without the
            // remove_reference above neither comparison would match.
            if constexpr (std::is_same_v<Field, int>) {
                r.asInt = &(record.*field);
                r.value = *r.asInt;
                r.found = true;
            } else if constexpr (std::is_same_v<Field, double>) {
                r.asDouble = &(record.*field);
                r.value = *r.asDouble;
                r.found = true;
            }
        },
        member);
    return r;
}

// The prefix picks the record, which keeps server::random_seed and player::random_seed apart. The
// rest of the name goes to that record's table. A name without either prefix, or absent from its
// table, gives an empty result instead of an error.
NumberRef Lookup(Settings& s, std::string_view qualified)
{
    // Both prefixes are 8 characters long, which is the 8 in substr; starts_with has made sure
    // that the name is at least that long, so substr cannot throw.
    if (qualified.starts_with("server::")) {
        if (const auto* e = FindServerParam(qualified.substr(8)))
            return Ref(s.server, e->member);
    } else if (qualified.starts_with("player::")) {
        if (const auto* e = FindPlayerParam(qualified.substr(8)))
            return Ref(s.player, e->member);
    }
    return {};
}

// Closed and PositiveUpTo differ only at the lower end: with lo at 0, the first accepts 0 and the
// second refuses it, while hi itself is accepted by both. A NaN fails these comparisons and so
// counts as outside.
bool Inside(const SettingRange& r, double v)
{
    switch (r.kind) {
    case K::Closed: return v >= r.lo && v <= r.hi;
    case K::PositiveUpTo: return v > r.lo && v <= r.hi;
    // A port's lo and hi are not read; CheckSettingRanges folds any value to 16 bits instead.
    case K::Port: return true;
    }
    return false;
}

} // namespace

// Needs the full name with its prefix: server::goal_width is found, goal_width is not. Null means
// that no limits are listed, as for a flag such as server::verbose, and not that the setting is
// unknown.
const SettingRange* FindSettingRange(std::string_view qualifiedName)
{
    for (const auto& r : kRanges)
        if (r.name == qualifiedName)
            return &r;
    return nullptr;
}

// For player_size this gives "above 0, up to 10" and for player_decay "0..1", so the wording shows
// whether the lower end is included.
std::string RangeText(const SettingRange& r)
{
    switch (r.kind) {
    case K::Closed: return Text(r.lo) + ".." + Text(r.hi);
    case K::PositiveUpTo: return "above " + Text(r.lo) + ", up to " + Text(r.hi);
    case K::Port: return "a port, taken modulo 65536";
    }
    return {};
}

// Returns true with error untouched when everything passes. On false, error names the first
// offending setting or pair alone. The settings may have changed even then: ports that stand
// before the offender in kRanges are already folded.
bool CheckSettingRanges(Settings& settings, std::string& error)
{
    for (const auto& r : kRanges) {
        NumberRef ref = Lookup(settings, r.name);
        // Skips names that do not lead to a number. A misspelt name in kRanges is passed over in
        // the same way and leaves its setting unchecked, so compare it with the parameter table
        // when adding a line.
        if (!ref.found)
            continue;
        // 70000 becomes 70000 - 65536 = 4464, 65536 becomes 0 and -1 becomes 65535. The cast to
        // unsigned makes the mask well defined for negative numbers. This is the only place where
        // the check writes to the settings.
        if (r.kind == K::Port) {
            // The low 16 bits, as a socket address keeps them.
            if (ref.asInt != nullptr)
                *ref.asInt = static_cast<int>(static_cast<unsigned>(*ref.asInt) & 0xFFFFu);
            continue;
        }
        if (!Inside(r, ref.value)) {
            error = std::string(r.name) + "=" + Text(ref.value) + " is out of its range (" + RangeText(r) + ")";
            return false;
        }
    }
    // Two values may each be in range and still contradict each other: a
    // player_speed_max_delta_min of 0.1 with a player_speed_max_delta_max of 0 passes the loop
    // above and is refused here. Equal values pass.
    for (const auto& [low, high] : kOrdered) {
        // found is not looked at, so both names of a pair must lead to numbers; a name that does
        // not would compare as 0.
        const double a = Lookup(settings, low).value;
        const double b = Lookup(settings, high).value;
        if (a > b) {
            error = std::string(low) + "=" + Text(a) + " lies above " + std::string(high) + "=" + Text(b);
            return false;
        }
    }
    return true;
}

} // namespace sim
