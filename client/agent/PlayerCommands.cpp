#include "PlayerCommands.h"

namespace PlayerCommands {
std::string Init(std::string_view, bool) { return {}; }
std::string Reconnect(std::string_view, std::string_view) { return {}; }
std::string Bye() { return std::string(kByeTemplate); }
std::string Dash(double) { return {}; }
std::string Turn(double) { return {}; }
std::string TurnNeck(double) { return {}; }
std::string Kick(double, double) { return {}; }
std::string Move(double, double) { return {}; }
std::string SenseBody() { return std::string(kSenseBodyTemplate); }
std::string Catch(double) { return {}; }
std::string Say(std::string_view) { return {}; }
std::string ChangeView(std::string_view, std::string_view) { return {}; }
std::string Score() { return std::string(kScoreTemplate); }
bool IsCommandWord(std::string_view) { return false; }
}  // namespace PlayerCommands
