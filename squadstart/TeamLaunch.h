#pragma once
// Load: one client per ticked role, in role order, every one started even
// when an earlier one failed, and a report saying which roles did not start.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "CProcessStarter.h"
#include "SquadstartSettings.h"

struct LaunchAttempt {
    std::string_view label; // the role's check box text
    std::vector<std::string> arguments;
    bool started = false;
};

struct LaunchReport {
    std::string clientPath;
    std::vector<LaunchAttempt> attempts; // ticked roles only, in launch order

    bool AllStarted() const;
    std::vector<std::string_view> Failed() const;
};

// The All Players tick is not looked at: it acts only through the five role
// ticks that it sets in the window. `onAttempt`, when given, hears of each
// start as soon as it is made.
LaunchReport LaunchTickedRoles(const SquadstartSettings& settings, CProcessStarter& starter,
                               const std::string& workingDirectory,
                               const std::function<void(const LaunchAttempt&)>& onAttempt = {});

// Why these settings cannot be launched as they stand, or empty: the team
// name and the server address must each be one word (the client's command
// line is split at blanks, so "Two Words" would start team "Words"), and
// the port a number from 1 to 65535.
std::string LaunchSettingsProblem(const SquadstartSettings& settings);

// One line for the status line or the terminal, e.g.
// "Started 2 clients: Goalie, Defender Left." or
// "Not started: Goalie (cannot run \"/opt/x/client\"). Started: Defender Left."
std::string DescribeLaunch(const LaunchReport& report);
