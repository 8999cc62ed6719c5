/*
 * Loads and saves the viewer's settings as key=value text, and finds the default place for that
 * file. Load runs every value through a check before it touches a field, so a bad entry leaves the
 * field as it was. Save builds the whole text in memory, writes it to a neighbouring file and
 * renames that over the real one. A key added to one of the two must be added to the other, or it
 * will not last between runs.
 */
#include "ViewerSettings.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <utility>

#include <cstdio>
#include <filesystem>

namespace fv {

namespace {

// Strict like the command line's reader: the whole text must be a number within [low, high],
// otherwise out keeps its value.
bool ReadInt(const std::string& text, int& out, int low, int high)
{
    int v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || v < low || v > high)
        return false;
    out = v;
    return true;
}

// Dropping '\r' as well lets files with Windows line ends load. A text of blanks alone gives an
// empty string.
std::string Trim(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

} // namespace

bool IsColourText(const std::string& text)
{
    if (text.size() != 7 || text[0] != '#')
        return false;
    for (std::size_t i = 1; i < 7; ++i) {
        const char c = text[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}

bool ViewerSettings::Load(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        return false;
    // Maps each key to the code that checks and stores its value. The lambdas hold this, so the
    // table must not outlive the object. The limits 0 to 6 for speed match the seven entries of
    // Playback::kSpeeds and must follow if that list changes.
    const std::pair<const char*, std::function<void(const std::string&)>> keys[] = {
        {"window_x", [this](const std::string& v) { ReadInt(v, windowX, -100000, 100000); }},
        {"window_y", [this](const std::string& v) { ReadInt(v, windowY, -100000, 100000); }},
        {"window_width", [this](const std::string& v) { ReadInt(v, windowWidth, 200, 20000); }},
        {"window_height", [this](const std::string& v) { ReadInt(v, windowHeight, 150, 20000); }},
        {"left_colour",
         [this](const std::string& v) {
             if (IsColourText(v))
                 leftColour = v;
         }},
        {"right_colour",
         [this](const std::string& v) {
             if (IsColourText(v))
                 rightColour = v;
         }},
        {"field_colour",
         [this](const std::string& v) {
             if (IsColourText(v))
                 fieldColour = v;
         }},
        {"ball_colour",
         [this](const std::string& v) {
             if (IsColourText(v))
                 ballColour = v;
         }},
        {"speed", [this](const std::string& v) { ReadInt(v, speedIndex, 0, 6); }},
        {"view_cones",
         [this](const std::string& v) {
             if (v == "1" || v == "0")
                 viewCones = v == "1";
         }},
    };
    std::string line;
    while (std::getline(in, line)) {
        const auto eq = line.find('=');
        // Only a '#' at the start of a line marks a comment, so "left_colour = #f0c800" is read as
        // a setting.
        if (eq == std::string::npos || Trim(line).rfind('#', 0) == 0)
            continue;
        const std::string key = Trim(line.substr(0, eq));
        const std::string value = Trim(line.substr(eq + 1));
        // Unknown keys match nothing and are passed over; when a key is repeated, the last valid
        // value wins.
        for (const auto& [name, apply] : keys) {
            if (key == name)
                apply(value);
        }
    }
    return true;
}

bool ViewerSettings::Save(const std::string& path, std::string& error) const
{
    std::ostringstream s;
    s << "# fieldview settings\n"
      << "window_x=" << windowX << "\nwindow_y=" << windowY << "\nwindow_width=" << windowWidth
      << "\nwindow_height=" << windowHeight << "\nleft_colour=" << leftColour << "\nright_colour=" << rightColour
      << "\nfield_colour=" << fieldColour << "\nball_colour=" << ballColour << "\nspeed=" << speedIndex
      << "\nview_cones=" << (viewCones ? 1 : 0) << "\n";
    // Placed beside the target so that the rename stays within one file system.
    const std::string temporary = path + ".new";
    std::error_code ignored;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // An error here is ignored because opening the file below would then fail and report the
    // reason.
    if (!parent.empty())
        std::filesystem::create_directories(parent, ignored);
    {
        // The inner block closes the file before it is renamed; the flush brings out write errors
        // while they can still be reported.
        std::ofstream out(temporary, std::ios::trunc);
        if (!out || !(out << s.str()) || !out.flush()) {
            // The reason is taken before remove, which may change errno.
            error = temporary + ": " + std::strerror(errno);
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = path + ": " + std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

std::string DefaultSettingsPath()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is passed over, since it would make the place depend on the
    // current directory; HOME is tried next.
    if (config != nullptr && *config == '/')
        return std::string(config) + "/fieldview.conf";
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0')
        return std::string(home) + "/.config/fieldview.conf";
    return {};
}

} // namespace fv
