#pragma once
// The launcher's settings file, squadstart.ini: eleven lines without keys,
// the position of a line being its meaning.
//   1 team name   2 server address   3 server port   4 client path
//   5..9 the five role ticks in launch order   10 All Players tick
//   11 Synch Mode tick (a file of ten lines reads it as unticked)
// Ticks are written "1" or "0"; reading takes the leading decimal integer of
// the line (none reads as 0), so a stray text reads as unticked. Lines are
// written with a line feed; a CR LF line end from Windows, or a CR alone,
// reads the same.

#include <array>
#include <string>
#include <string_view>

#include "LaunchRoles.h"

struct SquadstartSettings {
    std::string teamName;
    std::string address;
    std::string port; // kept as typed, never converted
    std::string clientPath;
    std::array<bool, kLaunchRoleCount> roleTicked{}; // in kLaunchRoles order
    bool allPlayers = false;
    bool synchMode = false; // the clients answer the server's (think) with (done)

    bool operator==(const SquadstartSettings&) const = default;
};

inline constexpr std::string_view kSquadstartSettingsFile = "squadstart.ini";

// The values used when there is no settings file at all.
SquadstartSettings DefaultSquadstartSettings(std::string defaultClientPath);

// The settings file's full name in a directory.
std::string SquadstartSettingsPath(std::string_view directory);

// A tick line's value: its leading decimal integer, nonzero meaning ticked.
bool ReadTick(std::string_view line);

// Reads the eleven lines; lines missing at the end read as empty texts and
// unticked boxes (the defaults are not applied).
SquadstartSettings ParseSquadstartSettings(std::string_view text);
std::string FormatSquadstartSettings(const SquadstartSettings& settings);

// False when the file cannot be opened or read; `settings` is then left
// untouched. `problem`, when given, says why a file that is there could not
// be read (it stays empty when there is no file at all).
bool ReadSquadstartSettings(const std::string& path, SquadstartSettings& settings, std::string* problem = nullptr);
// Creates or empties the file and writes the eleven lines; false on failure.
bool WriteSquadstartSettings(const std::string& path, const SquadstartSettings& settings);
