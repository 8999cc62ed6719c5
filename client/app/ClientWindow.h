#pragma once
// The windowed start of a client: with a display, the process runs the
// dialog "Soccer Client" instead of the terminal report.

#include "ClientLaunch.h"

// A display is there when DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM is
// set to something (any argument may be null).
bool DisplayAvailable(const char* display, const char* waylandDisplay, const char* qpaPlatform);

// The window opens when there is a display and the command line asks for
// play: not for --help, a bad option or a --replay, which stay on the
// terminal. Reads the environment.
bool WindowWanted(const ClientLaunch& launch);

// Creates the application object, runs the dialog until it is closed (or
// the process gets SIGINT or SIGTERM) and returns the exit status.
int RunWindow(int& argc, char** argv, const ClientLaunch& launch);
