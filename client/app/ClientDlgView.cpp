/*
 * Turns a player's state into the strings and bar positions of the statistics area without
 * touching a widget. MakeDialogStats reads the player's own members and its world model, formats
 * the values through the small helpers and stores each text under its StatField index. No function
 * here keeps state between calls; TakeFreshText remembers what was shown by overwriting the
 * caller's string.
 */
#include "ClientDlgView.h"

#include "CPlayer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

namespace {

std::string SideText(char side)
{
    // Without this check a zero side would become a one-character string holding a NUL.
    if (side == 0)
        return {};
    // toupper is undefined for negative values, which a plain char may hold.
    return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(side))));
}

std::string LostText(std::int32_t sent, int executed)
{
    // Widened first so that the subtraction cannot overflow; 10 sent and 12 executed give "-2".
    return std::to_string(static_cast<long long>(sent) - executed);
}

} // namespace

std::string IntToText(double value)
{
    if (std::isnan(value))
        return "0";
    double whole = std::trunc(value);
    // Infinity has no integer to be cast to, so the limits apply first; 1e12 ends as "2147483647".
    whole = std::clamp(whole, -2147483648.0, 2147483647.0);
    return std::to_string(static_cast<long long>(whole));
}

int SpeedTimesHundred(double speed)
{
    if (std::isnan(speed))
        return 0;
    // Speeds come in hundredths, whose product with 100 may fall a hair
    // below the whole number it stands for (0.29 * 100 = 28.999...); the
    // small lift puts it back before the fraction is dropped.
    double v = std::trunc(speed * 100.0 + (speed < 0 ? -1e-6 : 1e-6));
    return static_cast<int>(std::clamp(v, -2147483648.0, 2147483647.0));
}

DialogStats MakeDialogStats(const CPlayer& player)
{
    const CWorldModel& world = player.world;
    DialogStats stats;
    auto set = [&](StatField field, std::string text) {
        stats.texts[static_cast<std::size_t>(field)] = std::move(text);
    };

    set(StatField::Heading, IntToText(player.bodyDirection));
    set(StatField::MyX, IntToText(player.selfX));
    set(StatField::MyY, IntToText(player.selfY));

    set(StatField::Stamina, std::to_string(world.body.stamina));
    // Only the bar is limited: a stamina of 4500 reads "4500" beside a bar at 4000.
    stats.staminaBar = std::clamp(world.body.stamina, 0, kStaminaBarMax);
    int speed = SpeedTimesHundred(world.body.speed);
    set(StatField::Speed, std::to_string(speed));
    stats.speedBar = std::clamp(speed, 0, kSpeedBarMax);

    set(StatField::BallDistance, IntToText(world.ball.distance));
    set(StatField::BallDirection, IntToText(world.ball.direction));
    set(StatField::BallX, IntToText(player.ballX));
    set(StatField::BallY, IntToText(player.ballY));

    const SeenGoal& first = world.goals[0];
    const SeenGoal& second = world.goals[1];
    set(StatField::Goal1Side, SideText(first.side));
    set(StatField::Goal1Distance, IntToText(first.distance));
    set(StatField::Goal1Direction, IntToText(first.direction));
    set(StatField::Goal2Side, SideText(second.side));
    set(StatField::Goal2Distance, IntToText(second.distance));
    set(StatField::Goal2Direction, IntToText(second.direction));

    set(StatField::DashSent, std::to_string(player.dashCount));
    set(StatField::DashLost, LostText(player.dashCount, world.body.dashCount));
    set(StatField::TurnSent, std::to_string(player.turnCount));
    set(StatField::TurnLost, LostText(player.turnCount, world.body.turnCount));
    set(StatField::KickSent, std::to_string(player.kickCount));
    set(StatField::KickLost, LostText(player.kickCount, world.body.kickCount));
    return stats;
}

bool TakeFreshText(std::string& text, std::string& out)
{
    if (text.empty() || text == kShownMarker)
        return false;
    // A moved-from string has unspecified contents, so the marker is assigned after the move. On
    // false, out keeps its old value.
    out = std::move(text);
    text = kShownMarker;
    return true;
}
