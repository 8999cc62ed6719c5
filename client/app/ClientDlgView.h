#pragma once
// What the client's window shows, worked out without any window: the
// statistics texts and bar positions of the selected player, the texts that
// reach the two message lists, the window heights, and which controls a run
// state shows. The dialog only copies these into its widgets.

#include "CClientRunner.h"

#include <array>
#include <string>

class CPlayer;

// Window heights in pixels (of the window's client area).
inline constexpr int kCollapsedHeight = 170; // statistics area hidden
inline constexpr int kStripHeight = 60;      // started from a command line

// Ranges of the two bars.
inline constexpr int kStaminaBarMax = 4000;
inline constexpr int kSpeedBarMax = 50; // speed x 100

// The placeholder a shown text is overwritten with, so that the next
// refresh can tell that nothing new arrived.
inline constexpr const char* kShownMarker = "EMPTY";

// The header above the two lists, spaced to sit over them.
inline constexpr const char* kListHeaderText =
    "                       Sent                               Messages                   Received";

// The decimal text of the integer part of value (truncated toward zero);
// "0" for a value that is not a number, the nearest 32-bit integer for one
// beyond that range.
std::string IntToText(double value);

// The statistics texts, in a fixed order that the dialog's label table
// follows.
enum class StatField {
    Heading,
    MyX,
    MyY,
    Stamina,
    Speed,
    BallDistance,
    BallDirection,
    BallX,
    BallY,
    Goal1Side,
    Goal1Distance,
    Goal1Direction,
    Goal2Side,
    Goal2Distance,
    Goal2Direction,
    DashSent,
    DashLost,
    TurnSent,
    TurnLost,
    KickSent,
    KickLost,
    Count
};
inline constexpr int kStatFieldCount = static_cast<int>(StatField::Count);

struct DialogStats {
    std::array<std::string, kStatFieldCount> texts;
    int staminaBar = 0; // kept within 0 to kStaminaBarMax
    int speedBar = 0;   // kept within 0 to kSpeedBarMax

    const std::string& Text(StatField field) const { return texts[static_cast<std::size_t>(field)]; }
};

// The statistics of a player as the window shows them. "Lost" is the number
// of commands of a kind sent since the last init reply minus the number the
// server reports having executed; it may be negative or stale between body
// reports.
DialogStats MakeDialogStats(const CPlayer& player);

// Speed x 100 as shown: the server reports speeds to two decimals, so the
// product is taken to the whole number it stands for before truncation
// (0.29 shows 29, not 28).
int SpeedTimesHundred(double speed);

// A text the window shows once: when `text` holds something new (neither
// the marker nor empty), moves it to `out`, leaves the marker in its place
// and returns true.
bool TakeFreshText(std::string& text, std::string& out);

// The window height for the statistics setting.
inline int StatsHeight(bool statsShown, int fullHeight) { return statsShown ? fullHeight : kCollapsedHeight; }

// The settings (edits and role radios) show while idle; the message lists
// while running or stopped.
inline bool SettingsShown(CClientRunner::RunState state) { return state == CClientRunner::RunState::Idle; }
