#pragma once
// The client's window lives in a program of its own, "client-window", next
// to "client". A client run without a display then never loads the window
// libraries (Qt Widgets and Gui, several megabytes resident); with a display
// "client" hands its whole command line over to "client-window", which opens
// the dialog.

#include "ClientLaunch.h"

#include <string>

class CWindowProgram {
public:
    // The window is wanted when there is a display (DISPLAY, WAYLAND_DISPLAY
    // or QT_QPA_PLATFORM set to something) and the command line asks for
    // play: not for --help, a bad option or a --replay, which stay on the
    // terminal. Reads the environment.
    static bool Wanted(const ClientLaunch& launch);

    // "client-window" in the directory of the running program.
    static std::string Path();

    // Replaces this process with the window program, same arguments. Returns
    // only when that fails (false), and then the client plays without a
    // window.
    static bool Exec(char** argv);
};
