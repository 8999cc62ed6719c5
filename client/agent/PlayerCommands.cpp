/*
 * Builds the text of each player command and sends nothing itself. Numeric arguments of the play
 * commands pass through Clamp first, then Format puts them into the command's fixed template;
 * commands without arguments return their template as it stands. No state is kept between calls,
 * so they may come in any order.
 */
#include "PlayerCommands.h"

#include "NumberReading.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <variant>

namespace PlayerCommands {
namespace {

using Argument = std::variant<std::string_view, double, int>;

void AppendReal(std::string& out, double value)
{
    // Fixed notation with six decimals is what "%f" writes in the C locale;
    // to_chars never looks at the process locale. 512 bytes hold the
    // longest finite double in this form.
    char buffer[512];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    if (result.ec == std::errc())
        out.append(buffer, result.ptr);
}

void AppendInt(std::string& out, int value)
{
    // The longest int, "-2147483648", takes 11 characters, so the conversion cannot run out of
    // room and its error code needs no check.
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// Replaces each "%s", "%f" and "%i" of the template, in order, by the next
// argument; the templates above use nothing else.
std::string Format(std::string_view pattern, std::initializer_list<Argument> arguments)
{
    std::string out;
    out.reserve(pattern.size() + 32);
    auto next = arguments.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // A percent sign at the end, or one with no argument left, is copied as ordinary text.
        if (c != '%' || i + 1 >= pattern.size() || next == arguments.end()) {
            out += c;
            continue;
        }
        const Argument& argument = *next++;
        // Skips the letter after the percent sign without reading it: the argument's own type
        // decides how it is written. Inserted text is not scanned again, so a "%f" inside a say
        // message goes out as it is.
        ++i;
        if (const auto* text = std::get_if<std::string_view>(&argument))
            out.append(*text);
        else if (const auto* real = std::get_if<double>(&argument))
            AppendReal(out, *real);
        else
            AppendInt(out, std::get<int>(argument));
    }
    return out;
}

} // namespace

std::string Init(std::string_view teamName, bool isGoalie)
{
    // The empty text still fills the second "%s", which leaves the blank before the last
    // parenthesis.
    const std::string_view goalieOption = isGoalie ? kGoalieOption : std::string_view();
    return Format(kInitTemplate, {teamName, goalieOption});
}

std::string Reconnect(std::string_view teamName, std::string_view uniformNumber)
{
    // ReadInt's result must reach Format as an int; a double would be written as "3.000000"
    // instead of "3".
    return Format(kReconnectTemplate, {teamName, ReadInt(uniformNumber)});
}

double Clamp(double value, Range range)
{
    // NaN compares false with everything, so the max and min below would hand it through
    // unchanged.
    if (std::isnan(value))
        return 0.0;
    return std::min(std::max(value, range.low), range.high);
}

std::string Bye() { return std::string(kByeTemplate); }
std::string Dash(double power) { return Format(kDashTemplate, {Clamp(power, kPowerRange)}); }
std::string Turn(double moment) { return Format(kTurnTemplate, {Clamp(moment, kMomentRange)}); }
std::string TurnNeck(double angle) { return Format(kTurnNeckTemplate, {Clamp(angle, kMomentRange)}); }
std::string Kick(double power, double direction)
{
    return Format(kKickTemplate, {Clamp(power, kPowerRange), Clamp(direction, kMomentRange)});
}
// Each coordinate is limited on its own: (60, 10) becomes "(move 57.500000 10.000000)".
std::string Move(double x, double y) { return Format(kMoveTemplate, {Clamp(x, kMoveXRange), Clamp(y, kMoveYRange)}); }
std::string SenseBody() { return std::string(kSenseBodyTemplate); }
std::string Catch(double direction) { return Format(kCatchTemplate, {Clamp(direction, kCatchRange)}); }
std::string Say(std::string_view message) { return Format(kSayTemplate, {message}); }

std::string ChangeView(std::string_view width, std::string_view quality)
{
    return Format(kChangeViewTemplate, {width, quality});
}

std::string Score() { return std::string(kScoreTemplate); }
std::string Done() { return std::string(kDoneTemplate); }

} // namespace PlayerCommands
