#pragma once
// Whether the display named by the environment can really be opened, asked
// before any window library is loaded: a window application that cannot
// reach its display aborts. A stale DISPLAY (an ssh session whose X
// forwarding has gone, a virtual display that has ended) then makes a
// program fall back to the terminal instead.
//
// The platform is chosen as the window library chooses it: QT_QPA_PLATFORM
// first (its first entry; xcb and wayland are tried, any other platform such
// as offscreen is taken as it is), else an X display (DISPLAY, opened with
// the X connection library loaded only for the look), else a Wayland one
// (WAYLAND_DISPLAY, its socket connected).

#include <string>

struct DisplayCheck {
    bool named = false;  // the environment names a display at all
    std::string problem; // why it cannot be opened; empty when it can
    bool Usable() const { return named && problem.empty(); }
};

// Values as the environment holds them (null when unset).
DisplayCheck CheckDisplay(const char* qpaPlatform, const char* display, const char* waylandDisplay,
                          const char* runtimeDir);
// The same for the process's own environment.
DisplayCheck CheckDisplay();
