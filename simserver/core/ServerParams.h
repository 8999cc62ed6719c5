/*
 * Holds the settings as one plain struct whose initial values are the defaults, and declares the
 * table through which code can reach a field by its wire name. A ServerParams object is usable as
 * constructed; options then overwrite single fields. Nothing in the struct guards its values, so
 * they are known to keep their limits only once CheckSettingRanges has accepted them. Values that
 * depend on several fields are computed on call, so they follow later changes.
 */
#pragma once
// The server's settings. Field names are the wire names of the parameter
// messages and of the `server::NAME=VALUE` command-line options.

#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace sim {

// A new setting needs the field here, an entry in the table in ServerParams.cpp to be reachable by
// name and, if it is a number, a line in SettingRanges.cpp to be limited.
struct ServerParams {
    // Geometry and bodies.
    double goal_width = 14.02;
    double inertia_moment = 5.0;
    double player_size = 0.3;
    double player_decay = 0.4;
    double player_rand = 0.1;
    double player_weight = 60.0;
    double player_speed_max = 1.05;
    double player_accel_max = 1.0;
    // Stamina.
    double stamina_max = 8000.0;
    double stamina_inc_max = 45.0;
    double recover_init = 1.0;
    double recover_dec_thr = 0.3;
    double recover_min = 0.5;
    double recover_dec = 0.002;
    double effort_init = 1.0;
    double effort_dec_thr = 0.3;
    double effort_min = 0.6;
    double effort_dec = 0.005;
    double effort_inc_thr = 0.6;
    double effort_inc = 0.01;
    double stamina_capacity = 130600.0;
    double extra_stamina = 50.0;
    // Noise.
    double kick_rand = 0.1;
    bool team_actuator_noise = false;
    double prand_factor_l = 1.0;
    double prand_factor_r = 1.0;
    double kick_rand_factor_l = 1.0;
    double kick_rand_factor_r = 1.0;
    // Ball.
    double ball_size = 0.085;
    double ball_decay = 0.94;
    double ball_rand = 0.05;
    double ball_weight = 0.2;
    double ball_speed_max = 3.0;
    double ball_accel_max = 2.7;
    // Actions.
    double dash_power_rate = 0.006;
    double kick_power_rate = 0.027;
    double kickable_margin = 0.7;
    double control_radius = 2.0;
    double maxpower = 100.0;
    double minpower = -100.0;
    double min_dash_power = 0.0;
    double maxmoment = 180.0;
    double minmoment = -180.0;
    double maxneckmoment = 180.0;
    double minneckmoment = -180.0;
    double maxneckang = 90.0;
    double minneckang = -90.0;
    double visible_angle = 90.0;
    double visible_distance = 3.0;
    double wind_dir = 0.0;
    double wind_force = 0.0;
    double wind_ang = 0.0;
    double wind_rand = 0.0;
    double catchable_area_l = 1.2;
    double catchable_area_w = 1.0;
    double catch_probability = 1.0;
    int goalie_max_moves = 2;
    double ckick_margin = 1.0;
    double offside_active_area_size = 2.5;
    bool wind_none = false;
    bool wind_random = false;
    // Coach language.
    int say_coach_cnt_max = 128;
    int say_coach_msg_size = 128;
    int clang_win_size = 300;
    int clang_define_win = 1;
    int clang_meta_win = 1;
    int clang_advice_win = 1;
    int clang_info_win = 1;
    int clang_mess_delay = 50;
    int clang_mess_per_cycle = 1;
    // Timing (half_time in seconds, steps in milliseconds).
    double half_time = 300.0;
    // Whole milliseconds; the divisor in the two cycle counts below, which return 0 if it is not
    // positive.
    int simulator_step = 100;
    int send_step = 150;
    int recv_step = 10;
    int sense_body_step = 100;
    int lcm_step = 300;
    int say_msg_size = 10;
    int hear_max = 1;
    int hear_inc = 1;
    int hear_decay = 1;
    int catch_ban_cycle = 5;
    int slow_down_factor = 1;
    bool use_offside = true;
    bool forbid_kick_off_offside = true;
    bool free_kick_faults = true;
    bool back_passes = true;
    double offside_kick_margin = 9.15;
    double audio_cut_dist = 50.0;
    double quantize_step = 0.1;
    double quantize_step_l = 0.01;
    bool coach = false;
    bool coach_w_referee = false;
    bool old_coach_hear = false;
    int send_vi_step = 100;
    int start_goal_l = 0;
    int start_goal_r = 0;
    bool fullstate_l = false;
    bool fullstate_r = false;
    int drop_ball_time = 100;
    // Match control.
    int port = 6000;
    int coach_port = 6001;
    int olcoach_port = 6002;
    bool auto_mode = false;
    bool synch_mode = false;
    // Counted in cycles, not time: at 100 ms per cycle the default is 10 seconds, and another
    // simulator_step changes that.
    int kick_off_wait = 100;
    int connect_wait = 300;
    int game_over_wait = 100;
    int nr_normal_halfs = 2;
    int nr_extra_halfs = 2;
    double extra_half_time = 100.0;
    bool penalty_shoot_outs = true;
    bool golden_goal = false;
    double ball_stuck_area = 3.0;
    // Ours: seeded noise, fast cycles, the game log.
    int random_seed = -1;
    bool fast_mode = false;
    int fast_wait = 3;
    int start_clients = 0;
    bool game_logging = true;
    std::string game_log_dir = ".";
    std::string game_log_fixed_name;
    bool game_log_fixed = false;
    int game_log_version = 6;
    bool text_logging = true;
    std::string text_log_dir = ".";
    std::string text_log_fixed_name;
    bool text_log_fixed = false;
    int max_monitors = 100; // the real server: -1, no limit
    bool verbose = false;
    int progress_interval = 500;

    // Derived values that the parameter messages also carry.
    double KickableArea() const { return player_size + ball_size + kickable_margin; }
    // With the defaults 2.0 - 0.3 = 1.7. The ranges allow a player_size above control_radius, so
    // the result can be negative.
    double ControlRadiusWidth() const { return control_radius - player_size; }
    int HalfTimeCycles() const;
    int ExtraHalfTimeCycles() const;
};

using ServerMember =
    std::variant<double ServerParams::*, int ServerParams::*, bool ServerParams::*, std::string ServerParams::*>;

// Ties a name to a field without holding an object: the member is applied as record.*field, so the
// same entry reads and writes one field of whichever ServerParams is given.
struct ServerParamEntry {
    const char* name;
    ServerMember member;
    // Null where the table gives no description, so test it before use.
    const char* help;
};

// Every setting, in the order `--help` lists them.
std::span<const ServerParamEntry> ServerParamTable();
// Takes the name without server:: and returns null if the table has no such entry.
const ServerParamEntry* FindServerParam(std::string_view name);

} // namespace sim
