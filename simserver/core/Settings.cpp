/*
 * Turns option text into typed settings and prints the defaults back as help. Apply joins the
 * arguments, cuts the text at each prefixed word and hands every piece to ApplyOne, which looks
 * the name up in a parameter table and lets Assign convert the value to the type of the field.
 * Ranges are checked once, after the last option, so ApplyOne alone accepts numbers outside their
 * range. When an option fails, those before it have already been written to the caller's Settings.
 */
#include "Settings.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "Numbers.h"
#include "SettingRanges.h"

namespace sim {

namespace {

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

std::string Unquote(std::string_view s)
{
    // The size test keeps a lone quote from counting as both the opening and the closing one. One
    // matching pair comes off; an unmatched quote stays part of the value.
    if (s.size() >= 2 && (s.front() == '\'' || s.front() == '"') && s.back() == s.front()) {
        s = s.substr(1, s.size() - 2);
    }
    return std::string(s);
}

// The member is a variant of member pointers, so the type of the field, not the look of the text,
// decides how the value is read. The field is written only after a successful conversion. The
// error holds just the reason; ApplyOne puts the name and the value around it.
template <class Record, class Member>
bool Assign(Record& record, const Member& member, std::string_view value, std::string& error)
{
    bool ok = true;
    std::visit(
        [&](auto field) {
            using Field = std::remove_reference_t<decltype(record.*field)>;
            if constexpr (std::is_same_v<Field, std::string>) {
                record.*field = Unquote(value);
            } else if constexpr (std::is_same_v<Field, bool>) {
                bool b = false;
                ok = ParseBoolText(value, b);
                if (ok)
                    record.*field = b;
                else
                    error = "expected true or false";
            } else {
                double d = 0.0;
                ok = ParseNumberText(value, d);
                if (ok && std::is_same_v<Field, int>) {
                    // Integers are read as doubles first: "3.0" and "1e3" pass, "2.5" does not.
                    // The 2e9 limit lies below the 32-bit maximum of 2147483647, so the cast
                    // further down cannot overflow.
                    ok = d == std::floor(d) && std::fabs(d) < 2e9;
                }
                if (ok)
                    record.*field = static_cast<Field>(d);
                else
                    error = std::is_same_v<Field, int> ? "expected an integer" : "expected a number";
            }
        },
        member);
    return ok;
}

template <class Record, class Member>
std::string ValueText(const Record& record, const Member& member)
{
    std::string out;
    std::visit(
        [&](auto field) {
            using Field = std::remove_cvref_t<decltype(record.*field)>;
            if constexpr (std::is_same_v<Field, std::string>)
                out = "'" + record.*field + "'";
            else if constexpr (std::is_same_v<Field, bool>)
                out = record.*field ? "true" : "false";
            else
                out = FormatNumber(static_cast<double>(record.*field));
        },
        member);
    return out;
}

} // namespace

// Case matters: "True" is refused. On failure the output keeps its old value.
bool ParseBoolText(std::string_view text, bool& out)
{
    if (text == "true" || text == "on" || text == "1") {
        out = true;
        return true;
    }
    if (text == "false" || text == "off" || text == "0") {
        out = false;
        return true;
    }
    return false;
}

bool ParseNumberText(std::string_view text, double& out)
{
    if (text.empty() || text.size() > 64)
        return false;
    // The view may be a slice of a longer text, and strtod needs a terminating NUL, hence the
    // copy.
    std::string s(text);
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(s.c_str(), &end);
    // Three refusals: trailing characters ("12x"), values too large for a double ("1e999"), and
    // the "inf" and "nan" that strtod itself would accept.
    if (end != s.c_str() + s.size() || errno == ERANGE || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

bool SettingsParser::ApplyOne(std::string_view option, Settings& settings, std::string& error)
{
    std::string_view o = Trim(option);
    while (!o.empty() && o.front() == '-')
        o.remove_prefix(1);
    // The first '=' splits the option, so a value may contain further ones.
    const auto eq = o.find('=');
    if (eq == std::string_view::npos) {
        error = "option without '=': " + std::string(option);
        return false;
    }
    const std::string_view key = Trim(o.substr(0, eq));
    const std::string_view value = Trim(o.substr(eq + 1));
    std::string why;
    if (key.starts_with("server::")) {
        // 8 is the length of "server::", and of "player::" below.
        const auto* e = FindServerParam(key.substr(8));
        if (e == nullptr) {
            error = "unknown setting: " + std::string(key);
            return false;
        }
        if (!Assign(settings.server, e->member, value, why)) {
            error = std::string(key) + ": " + why + ", got '" + std::string(value) + "'";
            return false;
        }
        return true;
    }
    if (key.starts_with("player::")) {
        const auto* e = FindPlayerParam(key.substr(8));
        if (e == nullptr) {
            error = "unknown setting: " + std::string(key);
            return false;
        }
        if (!Assign(settings.player, e->member, value, why)) {
            error = std::string(key) + ": " + why + ", got '" + std::string(value) + "'";
            return false;
        }
        return true;
    }
    error = "settings are written server::NAME=VALUE or player::NAME=VALUE, got: " + std::string(option);
    return false;
}

bool SettingsParser::Apply(const std::vector<std::string>& args, Settings& settings, std::string& error)
{
    // Re-join and split again at the start of each option, so blanks around
    // '=' are allowed.
    std::string joined;
    for (const auto& a : args) {
        if (!joined.empty())
            joined += ' ';
        joined += a;
    }
    std::vector<std::string> options;
    std::istringstream in(joined);
    std::string word;
    while (in >> word) {
        std::string_view w = word;
        while (!w.empty() && w.front() == '-')
            w.remove_prefix(1);
        const bool starts = w.starts_with("server::") || w.starts_with("player::");
        // A first word without a prefix opens an option too. ApplyOne then reports it, and back()
        // is never called on an empty list.
        if (starts || options.empty())
            options.push_back(word);
        else
            options.back() += " " + word;
    }
    for (const auto& o : options) {
        if (!ApplyOne(o, settings, error))
            return false;
    }
    // Checking after all options lets the two halves of a min/max pair come in either order, with
    // the pair out of order in between.
    return CheckSettingRanges(settings, error);
}

std::string SettingsParser::HelpText()
{
    // A fresh Settings supplies the values, so the help shows the built-in defaults whatever the
    // run was given.
    const Settings defaults;
    std::string out;
    for (const auto& e : ServerParamTable()) {
        const std::string name = "server::" + std::string(e.name);
        out += "  " + name + "=" + ValueText(defaults.server, e.member);
        if (e.help != nullptr)
            out += std::string("    ") + e.help;
        if (const SettingRange* r = FindSettingRange(name))
            out += "  [" + RangeText(*r) + "]";
        out += '\n';
    }
    for (const auto& e : PlayerParamTable()) {
        const std::string name = "player::" + std::string(e.name);
        out += "  " + name + "=" + ValueText(defaults.player, e.member);
        if (const SettingRange* r = FindSettingRange(name))
            out += "  [" + RangeText(*r) + "]";
        out += '\n';
    }
    return out;
}

} // namespace sim
