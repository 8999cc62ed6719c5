#pragma once
// Texts of every command a player sends, each built by formatting one fixed
// template. Numbers are written as "%f" writes them in the C locale (six
// decimals, a point as separator) whatever the process locale: 100 is sent
// as "100.000000", minus thirty as "-30.000000". Texts go in unchanged.
//
// Every number is first brought into the server's range for its argument
// (the table below): a command never carries an infinite or NaN value, or a
// value the server would clamp anyway. Infinities go to the nearer end,
// NaN to 0, which lies in every range.

#include "CommandWord.h"

#include <string>
#include <string_view>

namespace PlayerCommands {

inline constexpr std::string_view kInitTemplate = "(init %s (version 5.00) %s)";
inline constexpr std::string_view kReconnectTemplate = "(reconnect %s %i)";
inline constexpr std::string_view kByeTemplate = "(bye)";
inline constexpr std::string_view kDashTemplate = "(dash %f)";
inline constexpr std::string_view kTurnTemplate = "(turn %f)";
inline constexpr std::string_view kTurnNeckTemplate = "(turn_neck %f)";
inline constexpr std::string_view kKickTemplate = "(kick %f %f)";
inline constexpr std::string_view kMoveTemplate = "(move %f %f)";
inline constexpr std::string_view kSenseBodyTemplate = "(sense_body)";
inline constexpr std::string_view kCatchTemplate = "(catch %f)";
inline constexpr std::string_view kSayTemplate = "(say %s)";
inline constexpr std::string_view kChangeViewTemplate = "(change_view %s %s)";
inline constexpr std::string_view kScoreTemplate = "(score)";
inline constexpr std::string_view kDoneTemplate = "(done)";

// The server's range of one numeric argument.
struct Range {
    double low;
    double high;
};
inline constexpr Range kPowerRange{-100.0, 100.0};  // dash and kick power
inline constexpr Range kMomentRange{-180.0, 180.0}; // turn, turn_neck, kick direction
inline constexpr Range kCatchRange{-90.0, 90.0};    // catch direction
inline constexpr Range kMoveXRange{-57.5, 57.5};    // the pitch and its 5 m margin
inline constexpr Range kMoveYRange{-39.0, 39.0};

// The value within the range: NaN gives 0, anything outside the nearer end.
double Clamp(double value, Range range);

// The goalie option of the init command; a field player sends the empty text.
inline constexpr std::string_view kGoalieOption = "(goalie)";

// "(init TEAM (version 5.00) )" for a field player, "... (goalie))" for the goalie.
std::string Init(std::string_view teamName, bool isGoalie);
// uniformNumber is the text stored from the init reply; it is converted with
// the integer reading of the message fields ("" and "abc" give 0).
std::string Reconnect(std::string_view teamName, std::string_view uniformNumber);
std::string Bye();
std::string Dash(double power);
std::string Turn(double moment);
std::string TurnNeck(double angle);
std::string Kick(double power, double direction);
std::string Move(double x, double y);
std::string SenseBody();
std::string Catch(double direction);
std::string Say(std::string_view message);
std::string ChangeView(std::string_view width, std::string_view quality);
std::string Score();
// The answer to the server's (think) in synch mode.
std::string Done();

// The templates do not check their words; callers holding outside input
// refuse a text that is not one word (see CommandWord.h).
using protocol::IsCommandWord;

} // namespace PlayerCommands
