/*
 * Writes the three parameter messages as runs of (name value) groups. The protocol tables decide
 * which names version_ gets. Each name is looked up among the settings this server holds; one not
 * found there takes its text from the default tables below, or 0 when they lack it too. A name
 * from the protocol tables is therefore never left out, whether or not the server models it.
 */
#include "NamedParamSerializer.h"

#include <algorithm>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "Numbers.h"
#include "ParamTable.h"

namespace sim {

namespace {

// The value is output text, copied into the message unchanged, so a string default carries its own
// quotes: "\"\"" is sent as two quote characters. Both views point to literals, which last as long
// as the program.
struct Default {
    std::string_view name;
    std::string_view value; // as the real server prints its default
};

// Parameters of the real server this one does not model (or not as a
// setting), with the value the real server has by default.
constexpr Default kServerDefaults[] = {
    {"back_dash_rate", "0.7"},
    {"clang_del_win", "1"},
    {"clang_rule_win", "1"},
    {"coach_msg_file", "\"\""},
    {"dash_angle_step", "1"},
    {"dist_noise_rate", "0.0125"},
    {"fixed_teamname_l", "\"\""},
    {"fixed_teamname_r", "\"\""},
    {"focus_dist_noise_rate", "0.0125"},
    {"foul_cycles", "5"},
    {"foul_detect_probability", "0.5"},
    {"foul_exponent", "10"},
    {"free_kick_faults", "1"},
    {"freeform_send_period", "20"},
    {"freeform_wait_period", "600"},
    {"game_log_compression", "0"},
    {"game_log_dated", "1"},
    {"game_log_fixed", "0"},
    {"game_log_version", "6"},
    {"illegal_defense_dist_x", "16.5"},
    {"illegal_defense_duration", "20"},
    {"illegal_defense_number", "0"},
    {"illegal_defense_width", "40.32"},
    {"keepaway", "0"},
    {"keepaway_length", "20"},
    {"keepaway_log_dated", "1"},
    {"keepaway_log_dir", "\"./\""},
    {"keepaway_log_fixed", "0"},
    {"keepaway_log_fixed_name", "\"simserver\""},
    {"keepaway_logging", "0"},
    {"keepaway_start", "-1"},
    {"keepaway_width", "20"},
    {"land_dist_noise_rate", "0.00125"},
    {"land_focus_dist_noise_rate", "0.00125"},
    {"landmark_file", "\"\""},
    {"log_date_format", "\"%Y%m%d%H%M%S-\""},
    {"log_times", "0"},
    {"max_back_tackle_power", "0"},
    {"max_catch_angle", "90"},
    {"max_dash_angle", "180"},
    {"max_dash_power", "100"},
    {"max_goal_kicks", "3"},
    {"max_tackle_power", "100"},
    {"min_catch_angle", "-90"},
    {"min_dash_angle", "-180"},
    {"pen_allow_mult_kicks", "1"},
    {"pen_before_setup_wait", "10"},
    {"pen_coach_moves_players", "1"},
    {"pen_dist_x", "42.5"},
    {"pen_max_extra_kicks", "5"},
    {"pen_max_goalie_dist_x", "14"},
    {"pen_nr_kicks", "5"},
    {"pen_random_winner", "0"},
    {"pen_ready_wait", "10"},
    {"pen_setup_wait", "70"},
    {"pen_taken_wait", "150"},
    {"player_speed_max_min", "0.75"},
    {"point_to_ban", "5"},
    {"point_to_duration", "20"},
    {"profile", "0"},
    {"proper_goal_kicks", "0"},
    {"record_messages", "0"},
    {"red_card_probability", "0"},
    {"send_comms", "0"},
    {"side_dash_rate", "0.4"},
    {"slowness_on_top_for_left_team", "1"},
    {"slowness_on_top_for_right_team", "1"},
    {"stopped_ball_vel", "0.01"},
    {"synch_micro_sleep", "1"},
    {"synch_offset", "60"},
    {"synch_see_offset", "0"},
    {"tackle_back_dist", "0"},
    {"tackle_cycles", "10"},
    {"tackle_dist", "2"},
    {"tackle_exponent", "6"},
    {"tackle_power_rate", "0.027"},
    {"tackle_rand_factor", "2"},
    {"tackle_width", "1.25"},
    {"team_l_start", "\"\""},
    {"team_r_start", "\"\""},
    {"text_log_compression", "0"},
    {"text_log_dated", "1"},
    {"text_log_dir", "\".\""},
    {"text_log_fixed", "0"},
    {"text_log_fixed_name", "\"simserver\""},
    {"text_logging", "0"},
};

// Consulted only for names FindPlayerParam does not find; a setting of the same name takes
// precedence over its entry here.
constexpr Default kPlayerDefaults[] = {
    {"foul_detect_probability_delta_factor", "0"},
    {"kick_power_rate_delta_max", "0"},
    {"kick_power_rate_delta_min", "0"},
};

// The fields of a player type that are the same for every type here.
constexpr Default kTypeDefaults[] = {
    {"kick_power_rate", "0.027"},
    {"foul_detect_probability", "0.5"},
    {"unum_far_length", "20"},
    {"unum_too_far_length", "40"},
    {"team_far_length", "125.096"},
    {"team_too_far_length", "125.096"},
    {"player_max_observation_length", "125.096"},
    {"ball_vel_far_length", "20"},
    {"ball_vel_too_far_length", "40"},
    {"ball_max_observation_length", "125.096"},
    {"flag_chg_far_length", "20"},
    {"flag_chg_too_far_length", "40"},
    {"flag_max_observation_length", "125.096"},
    {"dist_noise_rate", "0.0125"},
    {"focus_dist_noise_rate", "0.0125"},
    {"land_dist_noise_rate", "0.00125"},
    {"land_focus_dist_noise_rate", "0.00125"},
};

// Names the real server's monitors and game logs get beyond a player's
// newest server_param.
constexpr std::string_view kMonitorOnly[] = {"coach_msg_file", "max_monitors"};

// Searches from the front, so the first entry of a name counts. A name without an entry yields 0,
// which means that a string parameter missing from the table would be sent as a bare 0 and not as
// an empty pair of quotes.
template <std::size_t N>
std::string_view DefaultOf(const Default (&table)[N], std::string_view name)
{
    for (const Default& d : table)
        if (d.name == name)
            return d.value;
    return "0";
}

// Spells one setting by the type of the field that member points to. The member is a variant of
// pointers to members, and visit picks the branch: true becomes 1, the int 50 becomes 50, the
// double 0.7 becomes 0.7 by way of FormatNumber, and a string is put between quotes.
template <typename Params, typename Member>
std::string ValueText(const Params& params, const Member& member)
{
    std::string out;
    std::visit(
        [&](auto field) {
            using Field = std::remove_cvref_t<decltype(params.*field)>;
            // Field has to be the bare type. params is const, so the type of the expression itself
            // is a const reference, which would match none of these tests and send every field to
            // the string branch.
            if constexpr (std::is_same_v<Field, bool>) {
                out.push_back(params.*field ? '1' : '0');
            } else if constexpr (std::is_same_v<Field, int>) {
                out.append(std::to_string(params.*field));
            } else if constexpr (std::is_same_v<Field, double>) {
                out.append(FormatNumber(params.*field));
            } else {
                out.push_back('"');
                out.append(params.*field);
                out.push_back('"');
            }
        },
        member);
    return out;
}

// Adds no blank after the group, so groups follow each other directly: id and 3 give (id 3).
void AppendGroup(std::string& out, std::string_view name, std::string_view value)
{
    out += '(';
    out += name;
    out += ' ';
    out += value;
    out += ')';
}

} // namespace

std::string NamedParamSerializer::ServerParam(const ServerParams& sp) const
{
    std::string out = "(server_param ";
    // Sets the capacity only, to avoid repeated growth; the message may be longer.
    out.reserve(4300);
    std::vector<std::string_view> names;
    for (const protocol::ParamRow* row : protocol::ServerParamMessage().Named(version_))
        names.push_back(row->name);
    // The two extra names are appended at the end, so the whole list is sorted again to put them
    // in their places. Duplicates are not removed, so a name in kMonitorOnly must not also be
    // among those Named gives for the version. Without the monitor form the order is the table's
    // own.
    if (monitorForm_) {
        names.insert(names.end(), std::begin(kMonitorOnly), std::end(kMonitorOnly));
        std::sort(names.begin(), names.end());
    }
    for (std::string_view name : names) {
        // A setting wins over the default table, so an entry there has no effect once the server
        // models the name. max_monitors has no default entry and relies on being found here.
        const ServerParamEntry* e = FindServerParam(name);
        AppendGroup(out, name, e != nullptr ? ValueText(sp, e->member) : std::string(DefaultOf(kServerDefaults, name)));
    }
    out += ')';
    return out;
}

std::string NamedParamSerializer::PlayerParam(const PlayerParams& pp) const
{
    std::string out = "(player_param ";
    // monitorForm_ plays no part here or in PlayerType: monitors get the same names as a player of
    // the same version.
    for (const protocol::ParamRow* row : protocol::PlayerParamMessage().Named(version_)) {
        const PlayerParamEntry* e = FindPlayerParam(row->name);
        AppendGroup(out, row->name,
                    e != nullptr ? ValueText(pp, e->member) : std::string(DefaultOf(kPlayerDefaults, row->name)));
    }
    out += ')';
    return out;
}

std::string NamedParamSerializer::PlayerType(int id, const HeteroType& t) const
{
    std::string out = "(player_type ";
    // The id comes from the caller and not from the type itself; MonitorHub passes the position in
    // the match's list of types. It is written ahead of the names from the table.
    AppendGroup(out, "id", std::to_string(id));
    for (const protocol::ParamRow* row : protocol::PlayerTypeMessage().Named(version_)) {
        // A pointer tells a name the type does not hold (null, so the default is used) from a
        // value that really is 0.
        const double* value = FindHeteroValue(t, row->name);
        AppendGroup(out, row->name,
                    value != nullptr ? FormatNumber(*value) : std::string(DefaultOf(kTypeDefaults, row->name)));
    }
    out += ')';
    return out;
}

} // namespace sim
