#pragma once
// The windowed coach program: one main frame with its document and console,
// started from the program's arguments once the window is on the screen.

#include <memory>

class CMainFrame;

class CCoachApp {
public:
    // The arguments as the application object left them (its own options
    // taken out); the program name comes first.
    CCoachApp(int argc, char** argv);
    ~CCoachApp();
    CCoachApp(const CCoachApp&) = delete;
    CCoachApp& operator=(const CCoachApp&) = delete;

    // Makes and shows the main window, then starts the agent: it connects,
    // or replays a message log off-line.
    bool InitInstance();
    CMainFrame* MainWindow() const { return mainFrame_.get(); }

    int argCount;
    char** argValues;

private:
    std::unique_ptr<CMainFrame> mainFrame_;
};

// Whether a window can be shown: DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM
// is set. Decided before any application object exists.
bool CoachDisplayAvailable();

// Runs the coach with its window until the window is closed or the
// watchdog ends the program; a display must be available.
int RunCoachWindow(int argc, char** argv);
