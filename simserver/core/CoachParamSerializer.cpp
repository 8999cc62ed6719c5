#include "CoachParamSerializer.h"

#include <array>

#include "Numbers.h"

namespace sim {

namespace {

// The version 7 order of server_param; "" marks a -1 placeholder.
constexpr std::array<std::string_view, 103> kServerOrderV7 = {
    "goal_width", "inertia_moment", "player_size", "player_decay", "player_rand", "player_weight",
    "player_speed_max", "player_accel_max", "stamina_max", "stamina_inc_max", "recover_init",
    "recover_dec_thr", "recover_min", "recover_dec", "effort_init", "effort_dec_thr", "effort_min",
    "effort_dec", "effort_inc_thr", "effort_inc", "kick_rand", "team_actuator_noise", "prand_factor_l",
    "prand_factor_r", "kick_rand_factor_l", "kick_rand_factor_r", "ball_size", "ball_decay", "ball_rand",
    "ball_weight", "ball_speed_max", "ball_accel_max", "dash_power_rate", "kick_power_rate",
    "kickable_margin", "control_radius", "control_radius_width", "maxpower", "minpower", "maxmoment",
    "minmoment", "maxneckmoment", "minneckmoment", "maxneckang", "minneckang", "visible_angle",
    "visible_distance", "wind_dir", "wind_force", "wind_ang", "wind_rand", "kickable_area",
    "catchable_area_l", "catchable_area_w", "catch_probability", "goalie_max_moves", "ckick_margin",
    "offside_active_area_size", "wind_none", "wind_random", "say_coach_cnt_max", "say_coach_msg_size",
    "clang_win_size", "clang_define_win", "clang_meta_win", "clang_advice_win", "clang_info_win",
    "clang_mess_delay", "clang_mess_per_cycle", "half_time", "simulator_step", "send_step", "recv_step",
    "sense_body_step", "lcm_step", "say_msg_size", "hear_max", "hear_inc", "hear_decay", "catch_ban_cycle",
    "slow_down_factor", "use_offside", "forbid_kick_off_offside", "offside_kick_margin", "audio_cut_dist",
    "quantize_step", "quantize_step_l", "", "", "", "", "", "", "", "coach", "coach_w_referee",
    "old_coach_hear", "send_vi_step", "start_goal_l", "start_goal_r", "fullstate_l", "fullstate_r",
    "drop_ball_time",
};

double MemberValue(const ServerParams& sp, std::string_view name) {
    if (name == "kickable_area") return sp.KickableArea();
    if (name == "control_radius_width") return sp.ControlRadiusWidth();
    const ServerParamEntry* e = FindServerParam(name);
    if (e == nullptr) return -1.0;
    double v = 0.0;
    std::visit(
        [&](auto field) {
            using Field = std::remove_cvref_t<decltype(sp.*field)>;
            if constexpr (std::is_same_v<Field, std::string>) v = 0.0;
            else v = static_cast<double>(sp.*field);
        },
        e->member);
    return v;
}

std::string Positional(std::string_view head, const std::vector<std::pair<std::string_view, double>>& values) {
    std::string s = "(";
    s += head;
    for (const auto& [name, v] : values) {
        s += ' ';
        s += FormatNumber(v);
    }
    s += ')';
    return s;
}

std::string Named(std::string_view head, const std::vector<std::pair<std::string_view, double>>& values) {
    std::string s = "(";
    s += head;
    for (const auto& [name, v] : values) {
        if (name.empty()) continue;
        s += " (";
        s += name;
        s += ' ';
        s += FormatNumber(v);
        s += ')';
    }
    s += ')';
    return s;
}

}  // namespace

std::unique_ptr<CoachParamSerializer> CoachParamSerializer::ForVersion(double version) {
    if (version >= 8.0) return std::make_unique<CoachParamSerializerV8>();
    return std::make_unique<CoachParamSerializerV7>();
}

std::vector<std::pair<std::string_view, double>> CoachParamSerializer::ServerValuesV7(const ServerParams& sp) {
    std::vector<std::pair<std::string_view, double>> out;
    out.reserve(kServerOrderV7.size());
    for (std::string_view name : kServerOrderV7) {
        if (name.empty()) out.emplace_back(name, -1.0);
        else if (name == "half_time") out.emplace_back(name, sp.HalfTimeCycles());
        else out.emplace_back(name, MemberValue(sp, name));
    }
    return out;
}

std::vector<std::pair<std::string_view, double>> CoachParamSerializer::PlayerParamValues(const PlayerParams& pp) {
    return {
        {"player_types", pp.player_types},
        {"subs_max", pp.subs_max},
        {"pt_max", pp.pt_max},
        {"player_speed_max_delta_min", pp.player_speed_max_delta_min},
        {"player_speed_max_delta_max", pp.player_speed_max_delta_max},
        {"stamina_inc_max_delta_factor", pp.stamina_inc_max_delta_factor},
        {"player_decay_delta_min", pp.player_decay_delta_min},
        {"player_decay_delta_max", pp.player_decay_delta_max},
        {"inertia_moment_delta_factor", pp.inertia_moment_delta_factor},
        {"dash_power_rate_delta_min", pp.dash_power_rate_delta_min},
        {"dash_power_rate_delta_max", pp.dash_power_rate_delta_max},
        {"player_size_delta_factor", pp.player_size_delta_factor},
        {"kickable_margin_delta_min", pp.kickable_margin_delta_min},
        {"kickable_margin_delta_max", pp.kickable_margin_delta_max},
        {"kick_rand_delta_factor", pp.kick_rand_delta_factor},
        {"extra_stamina_delta_min", pp.extra_stamina_delta_min},
        {"extra_stamina_delta_max", pp.extra_stamina_delta_max},
        {"effort_max_delta_factor", pp.effort_max_delta_factor},
        {"effort_min_delta_factor", pp.effort_min_delta_factor},
    };
}

std::vector<std::pair<std::string_view, double>> CoachParamSerializer::PlayerTypeValues(const HeteroType& t) {
    return {
        {"player_speed_max", t.player_speed_max}, {"stamina_inc_max", t.stamina_inc_max},
        {"player_decay", t.player_decay},         {"inertia_moment", t.inertia_moment},
        {"dash_power_rate", t.dash_power_rate},   {"player_size", t.player_size},
        {"kickable_margin", t.kickable_margin},   {"kick_rand", t.kick_rand},
        {"extra_stamina", t.extra_stamina},       {"effort_max", t.effort_max},
        {"effort_min", t.effort_min},
    };
}

std::string CoachParamSerializerV7::ServerParam(const ServerParams& sp) const {
    return Positional("server_param", ServerValuesV7(sp));
}

std::string CoachParamSerializerV7::PlayerParam(const PlayerParams& pp) const {
    return Positional("player_param", PlayerParamValues(pp));
}

std::string CoachParamSerializerV7::PlayerType(int id, const HeteroType& t) const {
    return Positional("player_type " + std::to_string(id), PlayerTypeValues(t));
}

std::string CoachParamSerializerV8::ServerParam(const ServerParams& sp) const {
    auto values = ServerValuesV7(sp);
    for (auto& [name, v] : values) {
        if (name == "half_time") v = sp.half_time;  // named form: seconds
    }
    return Named("server_param", values);
}

std::string CoachParamSerializerV8::PlayerParam(const PlayerParams& pp) const {
    return Named("player_param", PlayerParamValues(pp));
}

std::string CoachParamSerializerV8::PlayerType(int id, const HeteroType& t) const {
    std::string s = "(player_type (id " + std::to_string(id) + ")";
    const std::string rest = Named("", PlayerTypeValues(t));
    s += rest.substr(1);  // drop the "(" of the empty head, keep " (name v)...)"
    return s;
}

}  // namespace sim
