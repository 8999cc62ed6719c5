/*
 * Converts the half lengths from seconds to cycles and publishes a table that ties a setting's
 * wire name to its field in ServerParams and to an optional help text. The table holds pointers to
 * members, not values, so one constant table serves whichever ServerParams object the caller
 * applies it to. Callers either walk it whole through ServerParamTable or fetch one entry by name
 * through FindServerParam, then reach the field by visiting the entry's variant. Nothing here
 * checks a value: the limits live in SettingRanges.cpp, which finds the fields again through the
 * same names.
 */
#include "ServerParams.h"

#include <array>

namespace sim {

// Seconds times 1000 gives milliseconds, and dividing by the step gives cycles. half_time is a
// double, so the whole sum is done in floating point and only the cast drops the fraction; the
// added 0.5 makes that a rounding to the nearest cycle. The defaults give 300 * 1000 / 100 = 3000,
// and 1 second with a step of 300 gives 3.83, cast to 3.
int ServerParams::HalfTimeCycles() const {
    // A step of zero or less yields 0 instead of a division by zero. A negative half_time passes
    // through as a zero or negative count, which callers must expect, since such lengths are
    // allowed and mean that halves never end. The longest half that the range check accepts,
    // 1000000 seconds with a step of 1 ms, gives 1000000000 cycles and still fits an int.
    return simulator_step > 0 ? static_cast<int>(half_time * 1000.0 / simulator_step + 0.5) : 0;
}

// Same rounding as HalfTimeCycles, on the length of an extra half. The defaults give 100 * 1000 /
// 100 = 1000 cycles, a third of a normal half. The two lengths are separate settings, so changing
// half_time leaves extra halves as they were.
int ServerParams::ExtraHalfTimeCycles() const {
    // The range check takes no negative extra_half_time, so after it the result here is zero or
    // more, unlike that of HalfTimeCycles.
    return simulator_step > 0 ? static_cast<int>(extra_half_time * 1000.0 / simulator_step + 0.5) : 0;
}

namespace {

// The array's length is deduced from the list, so a new entry needs no count. The variant
// alternative follows from the field's declared type: &ServerParams::port selects the int member
// pointer and &ServerParams::verbose the bool one, and a field of a type that ServerMember lacks
// does not compile. Changing a field from int to double in the struct therefore changes its entry
// without an edit here. The name is a plain string that the compiler cannot compare with the
// field, so renaming a field means changing the string by hand as well.
const std::array kTable = {
    ServerParamEntry{"goal_width", &ServerParams::goal_width, nullptr},
    ServerParamEntry{"inertia_moment", &ServerParams::inertia_moment, nullptr},
    ServerParamEntry{"player_size", &ServerParams::player_size, nullptr},
    ServerParamEntry{"player_decay", &ServerParams::player_decay, nullptr},
    ServerParamEntry{"player_rand", &ServerParams::player_rand, nullptr},
    ServerParamEntry{"player_weight", &ServerParams::player_weight, nullptr},
    ServerParamEntry{"player_speed_max", &ServerParams::player_speed_max, nullptr},
    ServerParamEntry{"player_accel_max", &ServerParams::player_accel_max, nullptr},
    ServerParamEntry{"stamina_max", &ServerParams::stamina_max, nullptr},
    ServerParamEntry{"stamina_inc_max", &ServerParams::stamina_inc_max, nullptr},
    ServerParamEntry{"recover_init", &ServerParams::recover_init, nullptr},
    ServerParamEntry{"recover_dec_thr", &ServerParams::recover_dec_thr, nullptr},
    ServerParamEntry{"recover_min", &ServerParams::recover_min, nullptr},
    ServerParamEntry{"recover_dec", &ServerParams::recover_dec, nullptr},
    ServerParamEntry{"effort_init", &ServerParams::effort_init, nullptr},
    ServerParamEntry{"effort_dec_thr", &ServerParams::effort_dec_thr, nullptr},
    ServerParamEntry{"effort_min", &ServerParams::effort_min, nullptr},
    ServerParamEntry{"effort_dec", &ServerParams::effort_dec, nullptr},
    ServerParamEntry{"effort_inc_thr", &ServerParams::effort_inc_thr, nullptr},
    ServerParamEntry{"effort_inc", &ServerParams::effort_inc, nullptr},
    ServerParamEntry{"stamina_capacity", &ServerParams::stamina_capacity, nullptr},
    ServerParamEntry{"extra_stamina", &ServerParams::extra_stamina, nullptr},
    ServerParamEntry{"kick_rand", &ServerParams::kick_rand, nullptr},
    ServerParamEntry{"team_actuator_noise", &ServerParams::team_actuator_noise, nullptr},
    ServerParamEntry{"prand_factor_l", &ServerParams::prand_factor_l, nullptr},
    ServerParamEntry{"prand_factor_r", &ServerParams::prand_factor_r, nullptr},
    ServerParamEntry{"kick_rand_factor_l", &ServerParams::kick_rand_factor_l, nullptr},
    ServerParamEntry{"kick_rand_factor_r", &ServerParams::kick_rand_factor_r, nullptr},
    ServerParamEntry{"ball_size", &ServerParams::ball_size, nullptr},
    ServerParamEntry{"ball_decay", &ServerParams::ball_decay, nullptr},
    ServerParamEntry{"ball_rand", &ServerParams::ball_rand, nullptr},
    ServerParamEntry{"ball_weight", &ServerParams::ball_weight, nullptr},
    ServerParamEntry{"ball_speed_max", &ServerParams::ball_speed_max, nullptr},
    ServerParamEntry{"ball_accel_max", &ServerParams::ball_accel_max, nullptr},
    ServerParamEntry{"dash_power_rate", &ServerParams::dash_power_rate, nullptr},
    ServerParamEntry{"kick_power_rate", &ServerParams::kick_power_rate, nullptr},
    ServerParamEntry{"kickable_margin", &ServerParams::kickable_margin, nullptr},
    ServerParamEntry{"control_radius", &ServerParams::control_radius, nullptr},
    ServerParamEntry{"maxpower", &ServerParams::maxpower, nullptr},
    ServerParamEntry{"minpower", &ServerParams::minpower, nullptr},
    ServerParamEntry{"min_dash_power", &ServerParams::min_dash_power, nullptr},
    ServerParamEntry{"maxmoment", &ServerParams::maxmoment, nullptr},
    ServerParamEntry{"minmoment", &ServerParams::minmoment, nullptr},
    ServerParamEntry{"maxneckmoment", &ServerParams::maxneckmoment, nullptr},
    ServerParamEntry{"minneckmoment", &ServerParams::minneckmoment, nullptr},
    ServerParamEntry{"maxneckang", &ServerParams::maxneckang, nullptr},
    ServerParamEntry{"minneckang", &ServerParams::minneckang, nullptr},
    ServerParamEntry{"visible_angle", &ServerParams::visible_angle, nullptr},
    ServerParamEntry{"visible_distance", &ServerParams::visible_distance, nullptr},
    ServerParamEntry{"wind_dir", &ServerParams::wind_dir, nullptr},
    ServerParamEntry{"wind_force", &ServerParams::wind_force, nullptr},
    ServerParamEntry{"wind_ang", &ServerParams::wind_ang, nullptr},
    ServerParamEntry{"wind_rand", &ServerParams::wind_rand, nullptr},
    ServerParamEntry{"catchable_area_l", &ServerParams::catchable_area_l, nullptr},
    ServerParamEntry{"catchable_area_w", &ServerParams::catchable_area_w, nullptr},
    ServerParamEntry{"catch_probability", &ServerParams::catch_probability, nullptr},
    ServerParamEntry{"goalie_max_moves", &ServerParams::goalie_max_moves, nullptr},
    ServerParamEntry{"ckick_margin", &ServerParams::ckick_margin, nullptr},
    ServerParamEntry{"offside_active_area_size", &ServerParams::offside_active_area_size, nullptr},
    ServerParamEntry{"wind_none", &ServerParams::wind_none, nullptr},
    ServerParamEntry{"wind_random", &ServerParams::wind_random, nullptr},
    ServerParamEntry{"say_coach_cnt_max", &ServerParams::say_coach_cnt_max, nullptr},
    ServerParamEntry{"say_coach_msg_size", &ServerParams::say_coach_msg_size, nullptr},
    ServerParamEntry{"clang_win_size", &ServerParams::clang_win_size, nullptr},
    ServerParamEntry{"clang_define_win", &ServerParams::clang_define_win, nullptr},
    ServerParamEntry{"clang_meta_win", &ServerParams::clang_meta_win, nullptr},
    ServerParamEntry{"clang_advice_win", &ServerParams::clang_advice_win, nullptr},
    ServerParamEntry{"clang_info_win", &ServerParams::clang_info_win, nullptr},
    ServerParamEntry{"clang_mess_delay", &ServerParams::clang_mess_delay, nullptr},
    ServerParamEntry{"clang_mess_per_cycle", &ServerParams::clang_mess_per_cycle, nullptr},
    ServerParamEntry{"half_time", &ServerParams::half_time, "length of a half in seconds (300: 3000 cycles of 100 ms; 0 or less: halves never end)"},
    ServerParamEntry{"simulator_step", &ServerParams::simulator_step, "cycle length in milliseconds"},
    ServerParamEntry{"send_step", &ServerParams::send_step, "see interval (normal width, high quality) in ms"},
    ServerParamEntry{"recv_step", &ServerParams::recv_step, nullptr},
    ServerParamEntry{"sense_body_step", &ServerParams::sense_body_step, nullptr},
    ServerParamEntry{"lcm_step", &ServerParams::lcm_step, nullptr},
    ServerParamEntry{"say_msg_size", &ServerParams::say_msg_size, nullptr},
    ServerParamEntry{"hear_max", &ServerParams::hear_max, nullptr},
    ServerParamEntry{"hear_inc", &ServerParams::hear_inc, nullptr},
    ServerParamEntry{"hear_decay", &ServerParams::hear_decay, nullptr},
    ServerParamEntry{"catch_ban_cycle", &ServerParams::catch_ban_cycle, nullptr},
    ServerParamEntry{"slow_down_factor", &ServerParams::slow_down_factor, nullptr},
    ServerParamEntry{"use_offside", &ServerParams::use_offside, nullptr},
    ServerParamEntry{"forbid_kick_off_offside", &ServerParams::forbid_kick_off_offside, nullptr},
    ServerParamEntry{"free_kick_faults", &ServerParams::free_kick_faults, "call a set-piece taker who touches the ball again after a dash"},
    ServerParamEntry{"offside_kick_margin", &ServerParams::offside_kick_margin, nullptr},
    ServerParamEntry{"audio_cut_dist", &ServerParams::audio_cut_dist, nullptr},
    ServerParamEntry{"quantize_step", &ServerParams::quantize_step, nullptr},
    ServerParamEntry{"quantize_step_l", &ServerParams::quantize_step_l, nullptr},
    ServerParamEntry{"coach", &ServerParams::coach, nullptr},
    ServerParamEntry{"coach_w_referee", &ServerParams::coach_w_referee, nullptr},
    ServerParamEntry{"old_coach_hear", &ServerParams::old_coach_hear, nullptr},
    ServerParamEntry{"send_vi_step", &ServerParams::send_vi_step, nullptr},
    ServerParamEntry{"start_goal_l", &ServerParams::start_goal_l, nullptr},
    ServerParamEntry{"start_goal_r", &ServerParams::start_goal_r, nullptr},
    ServerParamEntry{"fullstate_l", &ServerParams::fullstate_l, nullptr},
    ServerParamEntry{"fullstate_r", &ServerParams::fullstate_r, nullptr},
    ServerParamEntry{"drop_ball_time", &ServerParams::drop_ball_time, "cycles a set piece may wait before a drop ball"},
    ServerParamEntry{"port", &ServerParams::port, "player port (0: any free port)"},
    ServerParamEntry{"coach_port", &ServerParams::coach_port, "offline coach port (not served)"},
    ServerParamEntry{"olcoach_port", &ServerParams::olcoach_port, "online coach port (0: any free port)"},
    ServerParamEntry{"auto_mode", &ServerParams::auto_mode, "kick off by itself and end after the match"},
    ServerParamEntry{"synch_mode", &ServerParams::synch_mode, "send (think) after each cycle's messages and go on once every client answered (done)"},
    ServerParamEntry{"kick_off_wait", &ServerParams::kick_off_wait, "cycles from all players connected (or half time) to the kick-off in auto mode"},
    ServerParamEntry{"connect_wait", &ServerParams::connect_wait, "cycles to wait for all 22 players before kicking off anyway in auto mode"},
    ServerParamEntry{"game_over_wait", &ServerParams::game_over_wait, "cycles after time_over before the server exits"},
    ServerParamEntry{"nr_normal_halfs", &ServerParams::nr_normal_halfs, "halves of normal time"},
    ServerParamEntry{"nr_extra_halfs", &ServerParams::nr_extra_halfs, "extra halves after a draw"},
    ServerParamEntry{"extra_half_time", &ServerParams::extra_half_time, "length of an extra half in seconds"},
    ServerParamEntry{"penalty_shoot_outs", &ServerParams::penalty_shoot_outs, "penalties after a draw (not played: the match then ends)"},
    ServerParamEntry{"golden_goal", &ServerParams::golden_goal, nullptr},
    ServerParamEntry{"ball_stuck_area", &ServerParams::ball_stuck_area, nullptr},
    ServerParamEntry{"random_seed", &ServerParams::random_seed, "seed of all noise and of the player types; -1 picks one from the clock"},
    ServerParamEntry{"fast_mode", &ServerParams::fast_mode, "end a cycle as soon as every player answered its last see"},
    ServerParamEntry{"fast_wait", &ServerParams::fast_wait, "fast mode: longest wait in milliseconds for the answers to a see (0 or less: none)"},
    ServerParamEntry{"start_clients", &ServerParams::start_clients, "the first cycle waits until N players and online coaches have connected (0: at once)"},
    ServerParamEntry{"game_logging", &ServerParams::game_logging, "write the game log"},
    ServerParamEntry{"game_log_dir", &ServerParams::game_log_dir, "folder of the game log"},
    ServerParamEntry{"game_log_fixed_name", &ServerParams::game_log_fixed_name, "name of the game log, NAME.rcg (default: date, teams and score)"},
    ServerParamEntry{"game_log_fixed", &ServerParams::game_log_fixed, "name the game log game_log_fixed_name.rcg (simserver.rcg if empty)"},
    ServerParamEntry{"game_log_version", &ServerParams::game_log_version, "game log format: 6 (ULG6) or 5 (ULG5)"},
    ServerParamEntry{"text_logging", &ServerParams::text_logging, "write the text log (.rcl) of every command and referee message"},
    ServerParamEntry{"text_log_dir", &ServerParams::text_log_dir, "folder of the text log"},
    ServerParamEntry{"text_log_fixed_name", &ServerParams::text_log_fixed_name, "name of the text log, NAME.rcl (default: date, teams and score)"},
    ServerParamEntry{"text_log_fixed", &ServerParams::text_log_fixed, "name the text log text_log_fixed_name.rcl (simserver.rcl if empty)"},
    ServerParamEntry{"max_monitors", &ServerParams::max_monitors, "monitors served at once (-1: no limit; each one costs a socket)"},
    ServerParamEntry{"verbose", &ServerParams::verbose, "print every connection and referee message"},
    ServerParamEntry{"progress_interval", &ServerParams::progress_interval, "print a progress line every N cycles (0: never)"},
};

}  // namespace

// The span views the constant array without copying it. The array has static storage, so the span
// and pointers to its entries stay valid until the program ends. Entries are found by name and not
// by index, so moving one changes the order of a listing and nothing in the lookup.
std::span<const ServerParamEntry> ServerParamTable() { return kTable; }

// A linear search, case-sensitive and on the whole name: "port" finds port and not coach_port, and
// "Port" finds nothing. The name comes bare, without the server:: prefix; Lookup in
// SettingRanges.cpp cuts that off before it calls. The result points into the constant table, so
// the caller neither frees it nor can change it, and applies its member pointer to a ServerParams
// object of its own.
const ServerParamEntry* FindServerParam(std::string_view name) {
    for (const auto& e : kTable) {
        // The comparison reads characters, not addresses, since one side is a string_view, which
        // also means that the name passed in needs no terminating zero. The first match wins, so a
        // second entry with the same name would never be found.
        if (name == e.name) return &e;
    }
    // An unknown name is an ordinary result, not an error; the caller must test for null before it
    // reads the member, as Lookup does.
    return nullptr;
}

}  // namespace sim
