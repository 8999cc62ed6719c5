#pragma once
// fieldview's command line. Made before any application object exists,
// because the choice between window, picture and terminal depends on it.

#include <string>
#include <string_view>
#include <vector>

namespace fv {

struct ViewerOptions {
    bool help = false;
    bool noWindow = false;          // report on the terminal even with a display
    std::string host = "localhost"; // live: the server
    int port = 6000;
    std::string logPath;          // a game log to play; empty: live
    bool png = false;             // render one frame to a file and end
    int pngTime = 0, pngStep = 0; // CYCLE as T or T,S (the S-th further frame at T)
    std::string pngPath;
    int width = 1000, height = 700; // --size WxH
    bool sizeGiven = false;
    bool trails = false;
    int trailsFrom = 0, trailsTo = 0;
    std::string error; // set for a wrong command line
};

// `arguments` are the words after the program name.
ViewerOptions ParseViewerOptions(const std::vector<std::string>& arguments);

std::string ViewerUsage(std::string_view programName);

// A window can be shown when any of the three is set and not empty.
bool DisplayAvailable(const char* display, const char* waylandDisplay, const char* qpaPlatform);

} // namespace fv
