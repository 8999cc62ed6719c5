/*
 * Keeps a default for every setting and lets the settings be written by name. Table() describes
 * them as ParamEntry items, each with a name, a type and a raw pointer to a member.
 * ReadServerParam loads that table into a CParamList, and a value set through an entry lands
 * directly in the member, with no copying back. Parameters that a message does not mention keep
 * the value they had.
 */
#pragma once
// The server's parameters as the coach knows them: one value per name with
// its default, and the ordered table of typed entries that the server_param
// reader fills. Two names appear twice in the table (verbose and
// record_messages); each pair shares one value and the later entry, a flag,
// is the one a lookup finds.

#include "ParamEntry.h"

#include <array>
#include <cstdint>
#include <string>

// The member types are tied to the ParamEntry factories: Integer takes a std::int32_t, Real a
// float, Flag and Switch a bool, Text a std::string. A double or a plain long would not bind to
// them. Entries point into one particular object, so those made from a ServerParams must not be
// used after it is gone, and a copy of the struct needs a table of its own.
struct ServerParams {
    std::string host = "127.0.0.1";
    std::int32_t port = 6000;
    std::int32_t coach_port = 6001;
    std::int32_t olcoach_port = 6002;
    float goal_width = 14.02f;
    float player_size = 0.3f;
    float player_decay = 0.4f;
    float player_rand = 0.1f;
    float player_weight = 60.0f;
    float player_speed_max = 1.0f;
    float stamina_max = 4000.0f;
    float stamina_inc_max = 45.0f;
    float recover_dec_thr = 0.3f;
    float recover_min = 0.1f;
    float recover_dec = 0.05f;
    float effort_dec_thr = 0.4f;
    float effort_min = 0.1f;
    float effort_dec = 0.05f;
    float effort_inc_thr = 0.9f;
    float effort_inc = 0.05f;
    float ball_size = 0.085f;
    float ball_decay = 0.94f;
    float ball_rand = 0.05f;
    float ball_weight = 0.2f;
    float ball_speed_max = 2.7f;
    // The name ball_accel_max writes this member as well, through the extra entry ReadServerParam
    // adds. If a message has groups for both names, the later one wins.
    float baccel_max = 2.7f;
    float dash_power_rate = 0.006f;
    float kick_power_rate = 0.027f;
    float kickable_margin = 0.7f;
    float catch_probability = 1.0f;
    float catchable_area_l = 2.0f;
    float catchable_area_w = 1.0f;
    float maxpower = 100.0f;
    float minpower = -30.0f;
    float maxmoment = 180.0f;
    float minmoment = -180.0f;
    float maxneckang = 90.0f;
    float minneckang = -90.0f;
    float maxneckmoment = 180.0f;
    float minneckmoment = -180.0f;
    float visible_angle = 90.0f;
    float audio_cut_dist = 50.0f;
    float quantize_step = 0.1f;
    float quantize_step_l = 0.01f;
    float ckick_margin = 1.0f;
    float wind_dir = 0.0f;
    float wind_force = 0.0f;
    float wind_rand = 0.0f;
    bool wind_none = false;
    bool wind_random = false;
    std::int32_t half_time = 300;
    std::int32_t simulator_step = 100;
    std::int32_t send_step = 150;
    std::int32_t recv_step = 10;
    std::int32_t say_msg_size = 10;
    std::int32_t hear_max = 2;
    std::int32_t hear_inc = 1;
    std::int32_t hear_decay = 2;
    std::int32_t catch_ban_cycle = 5;
    bool coach = false;
    bool coach_w_referee = false;
    std::int32_t say_coach_cnt_max = 128;
    std::int32_t say_coach_msg_size = 128;
    std::int32_t send_vi_step = 100;
    std::int32_t look_step = 100;
    bool use_offside = true;
    bool forbid_kick_off_offside = false;
    bool record_log = false;
    std::int32_t record_version = 2;
    bool send_log = false;
    bool verbose = false;
    float offside_active_area_size = 9.15f;
    float inertia_moment = 5.0f;
    std::int32_t sense_body_step = 100;
    float offside_kick_margin = 9.15f;
    bool record_messages = false;
    std::int32_t clang_win_size = 300;
    std::int32_t clang_define_win = 1;
    std::int32_t clang_meta_win = 1;
    std::int32_t clang_advice_win = 1;
    std::int32_t clang_info_win = 1;
    std::int32_t clang_mess_delay = 50;
    std::int32_t clang_mess_per_cycle = 1;
    // The default equals GameState::kPlayerTypes, but that constant alone sizes the record array.
    // A larger value here makes no room for more types, and ReadPlayerType still stores ids 0 to 6
    // only.
    std::int32_t player_types = 7;
    std::int32_t subs_max = 3;
    float player_speed_max_delta_min = 0.0f;
    float player_speed_max_delta_max = 0.2f;
    float stamina_inc_max_delta_factor = -100.0f;
    float player_decay_delta_min = 0.0f;
    float player_decay_delta_max = 0.2f;
    float inertia_moment_delta_factor = 25.0f;
    float dash_power_rate_delta_min = 0.0f;
    float dash_power_rate_delta_max = 0.002f;
    float player_size_delta_factor = -100.0f;
    float kickable_margin_delta_min = 0.0f;
    float kickable_margin_delta_max = 0.2f;
    float kick_rand_delta_factor = 0.5f;
    float extra_stamina_delta_min = 0.0f;
    float extra_stamina_delta_max = 100.0f;
    float effort_max_delta_factor = -0.002f;
    float effort_min_delta_factor = -0.002f;
    std::int32_t drop_ball_time = 200;
    std::int32_t goalie_max_moves = 0;
    std::int32_t start_goal_l = 0;
    std::int32_t start_goal_r = 0;
    bool fullstate_l = false;
    bool fullstate_r = false;
    float slowness_on_top_for_left_team = 1.0f;
    float slowness_on_top_for_right_team = 1.0f;
    // This and the next two members start with the same numbers as port, coach_port and
    // olcoach_port, yet they are separate values: setting one leaves its counterpart alone.
    std::int32_t portnum = 6000;
    std::int32_t coach_pnum = 6001;
    std::int32_t olcoach_pnum = 6002;
    std::string replay = {};
    bool synch_mode = false;
    std::int32_t synch_offset = 60;
    std::int32_t synch_micro_sleep = 1;
    bool send_comms = false;
    bool text_logging = true;
    bool game_logging = true;
    std::int32_t game_log_version = 3;
    std::string text_log_dir = {};
    std::string game_log_dir = {};
    std::string text_log_fixed_name = {};
    std::string game_log_fixed_name = {};
    bool text_log_fixed = false;
    bool game_log_fixed = false;
    bool text_log_dated = true;
    bool game_log_dated = true;
    std::string log_date_format = {};
    bool log_times = false;
    std::int32_t text_log_compression = 0;
    std::int32_t game_log_compression = 0;
    std::int32_t profile = 0;
    std::int32_t point_to_ban = 5;
    std::int32_t point_to_duration = 20;

    // There are 135 members above, and the second entries for verbose and record_messages bring
    // the table to 137. The array has one more element for the end marker, which tells a reader of
    // the bare pointer where to stop. Adding a parameter means changing the member, the table and
    // this number together.
    static constexpr std::size_t kTableSize = 137;
    // The table in order, ending with an end marker, bound to these values.
    std::array<ParamEntry, kTableSize + 1> Table();
};
