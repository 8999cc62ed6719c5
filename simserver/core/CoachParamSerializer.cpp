/*
 * Writes the server, player and player type parameters as messages for a coach. The value
 * functions walk the rows of a protocol table in order and look up each value by name, giving a
 * list of name and number pairs. Positional prints such a list as bare numbers, Named prints each
 * number with its name. ForVersion chooses the serializer: bare numbers below version 8,
 * NamedParamSerializer from there on.
 */
#include "CoachParamSerializer.h"

#include "NamedParamSerializer.h"
#include "Numbers.h"
#include "ParamTable.h"

namespace sim {

namespace {

// The table entry holds a pointer to a member in a variant; std::visit applies it to pp whatever
// the field's type. A name not in the table gives -1.
double PlayerParamValue(const PlayerParams& pp, std::string_view name)
{
    const PlayerParamEntry* e = FindPlayerParam(name);
    if (e == nullptr)
        return -1.0;
    double v = 0.0;
    std::visit([&](auto field) { v = static_cast<double>(pp.*field); }, e->member);
    return v;
}

double MemberValue(const ServerParams& sp, std::string_view name)
{
    // These two values are computed by methods, so they are answered before the table of plain
    // members is searched.
    if (name == "kickable_area")
        return sp.KickableArea();
    if (name == "control_radius_width")
        return sp.ControlRadiusWidth();
    const ServerParamEntry* e = FindServerParam(name);
    if (e == nullptr)
        return -1.0;
    double v = 0.0;
    std::visit(
        [&](auto field) {
            using Field = std::remove_cvref_t<decltype(sp.*field)>;
            // A text setting can't be turned into a number, so it yields 0 and still fills its
            // slot.
            if constexpr (std::is_same_v<Field, std::string>)
                v = 0.0;
            else
                v = static_cast<double>(sp.*field);
        },
        e->member);
    return v;
}

// The names are dropped and a reader knows a value only by its place, so each pair has to print
// exactly one number, even a placeholder.
std::string Positional(std::string_view head, const std::vector<std::pair<std::string_view, double>>& values)
{
    std::string s = "(";
    s += head;
    for (const auto& [name, v] : values) {
        s += ' ';
        s += FormatNumber(v);
    }
    s += ')';
    return s;
}

std::string Named(std::string_view head, const std::vector<std::pair<std::string_view, double>>& values)
{
    std::string s = "(";
    s += head;
    for (const auto& [name, v] : values) {
        // Empty names mark slots without a parameter; they matter for counting places and have no
        // use here.
        if (name.empty())
            continue;
        s += " (";
        s += name;
        s += ' ';
        s += FormatNumber(v);
        s += ')';
    }
    s += ')';
    return s;
}

} // namespace

std::unique_ptr<CoachParamSerializer> CoachParamSerializer::ForVersion(double version)
{
    // The version is cut to a whole number, so 8.5 is passed on as 8.
    if (version >= 8.0)
        return std::make_unique<NamedParamSerializer>(static_cast<int>(version));
    return std::make_unique<CoachParamSerializerV7>();
}

// The names in the list are views, not copies, so it relies on the protocol table's text staying
// alive.
std::vector<std::pair<std::string_view, double>> CoachParamSerializer::ServerValuesV7(const ServerParams& sp)
{
    std::vector<std::pair<std::string_view, double>> out;
    const auto slots = protocol::ServerParamMessage().PositionalV7();
    out.reserve(slots.size());
    for (const protocol::ParamRow* row : slots) {
        // A null row is a place in the message with no parameter behind it. It is sent as -1 so
        // that the values after it keep their places.
        if (row == nullptr)
            out.emplace_back(std::string_view(), -1.0);
        else if (row->name == "half_time")
            out.emplace_back(row->name, sp.HalfTimeCycles());
        else
            out.emplace_back(row->name, MemberValue(sp, row->name));
    }
    return out;
}

std::vector<std::pair<std::string_view, double>> CoachParamSerializer::PlayerParamValues(const PlayerParams& pp)
{
    std::vector<std::pair<std::string_view, double>> out;
    // There is no handling of gaps here as in the server list, so each row of this table has to be
    // non-null.
    for (const protocol::ParamRow* row : protocol::PlayerParamMessage().PositionalV7())
        out.emplace_back(row->name, PlayerParamValue(pp, row->name));
    return out;
}

std::vector<std::pair<std::string_view, double>> CoachParamSerializer::PlayerTypeValues(const HeteroType& t)
{
    std::vector<std::pair<std::string_view, double>> out;
    for (const protocol::ParamRow* row : protocol::PlayerTypeMessage().PositionalV7()) {
        // The lookup returns a pointer into t, or null for a name it doesn't have, which is sent
        // as -1.
        const double* value = FindHeteroValue(t, row->name);
        out.emplace_back(row->name, value != nullptr ? *value : -1.0);
    }
    return out;
}

std::string CoachParamSerializerV7::ServerParam(const ServerParams& sp) const
{
    return Positional("server_param", ServerValuesV7(sp));
}

std::string CoachParamSerializerV7::PlayerParam(const PlayerParams& pp) const
{
    return Positional("player_param", PlayerParamValues(pp));
}

std::string CoachParamSerializerV7::PlayerType(int id, const HeteroType& t) const
{
    // The id travels in the head, so it stands before the values: id 3 starts the message with
    // "(player_type 3 ".
    return Positional("player_type " + std::to_string(id), PlayerTypeValues(t));
}

std::string CoachParamSerializerV8::ServerParam(const ServerParams& sp) const
{
    auto values = ServerValuesV7(sp);
    // The pairs are bound by reference, so the assignment changes the list itself: ServerValuesV7
    // has filled half_time in cycles.
    for (auto& [name, v] : values) {
        if (name == "half_time")
            v = sp.half_time; // named form: seconds
    }
    return Named("server_param", values);
}

std::string CoachParamSerializerV8::PlayerParam(const PlayerParams& pp) const
{
    return Named("player_param", PlayerParamValues(pp));
}

std::string CoachParamSerializerV8::PlayerType(int id, const HeteroType& t) const
{
    std::string s = "(player_type (id " + std::to_string(id) + ")";
    // With an empty head Named gives "( (a 1) (b 2))". Without the first character and after id 3
    // this makes "(player_type (id 3) (a 1) (b 2))", the last bracket closing the whole message.
    const std::string rest = Named("", PlayerTypeValues(t));
    s += rest.substr(1); // drop the "(" of the empty head, keep " (name v)...)"
    return s;
}

} // namespace sim
