#pragma once
// The windowed start of a client (the program client-window, which client
// hands its command line to when a display is there): the dialog "Soccer
// Client" with the settings the command line or "client.ini" gives.

#include "ClientLaunch.h"

// Creates the application object, runs the dialog until it is closed (or
// the process gets SIGINT or SIGTERM) and returns the exit status.
int RunWindow(int& argc, char** argv, const ClientLaunch& launch);
