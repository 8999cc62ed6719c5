#pragma once
// What fieldview remembers between runs, in a small text file of
// `key=value` lines: the window's place and size, the colours and the
// playing speed. A missing file or a bad line leaves the defaults.

#include <string>

namespace fv {

struct ViewerSettings {
    int windowX = -1, windowY = -1; // -1: let the window system place it
    int windowWidth = 1100, windowHeight = 820;
    std::string leftColour = "#f0c800";  // yellow
    std::string rightColour = "#2b6cd8"; // blue
    std::string fieldColour = "#2e7d32";
    std::string ballColour = "#ffffff";
    int speedIndex = 2; // 1x
    bool viewCones = false;

    // Reads `path`; false when it could not be read (defaults stay).
    bool Load(const std::string& path);
    // Writes `path` (through a temporary file, so a crash never leaves half
    // a file); false with the reason in `error`.
    bool Save(const std::string& path, std::string& error) const;
};

// $XDG_CONFIG_HOME/fieldview.conf, else ~/.config/fieldview.conf; empty
// when neither is known.
std::string DefaultSettingsPath();

// "#rrggbb", lower or upper case.
bool IsColourText(const std::string& text);

} // namespace fv
