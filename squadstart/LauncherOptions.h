#pragma once
// The launcher's own command line and the choice between the window and the
// terminal, made before any application object exists.

#include <string>
#include <string_view>
#include <vector>

struct LauncherOptions {
    bool help = false;
    bool noWindow = false; // load once from the settings file, no window
    std::string error;     // set for an option we do not know
};

// `arguments` are the words after the program path.
LauncherOptions ParseLauncherOptions(const std::vector<std::string>& arguments);

std::string LauncherUsage(std::string_view programName);

// A window can be shown when any of the three is set and not empty.
bool DisplayAvailable(const char* display, const char* waylandDisplay, const char* qpaPlatform);
