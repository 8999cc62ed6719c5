/*
 * Turns the launcher's argument words into flags, supplies the help text and decides from three
 * environment values whether a display is named. Nothing is printed here and nothing ends the
 * program; the caller acts on the result.
 */
#include "LauncherOptions.h"

LauncherOptions ParseLauncherOptions(const std::vector<std::string>& arguments)
{
    LauncherOptions options;
    for (const std::string& word : arguments) {
        // Parsing goes on after a help word, so help and error can both be set; main looks at the
        // error first.
        if (word == "-h" || word == "--help") {
            options.help = true;
        } else if (word == "--no-window") {
            options.noWindow = true;
        } else if (options.error.empty()) {
            // Only the first unknown word is kept: "-x -y" reports "-x".
            options.error = "unknown argument \"" + word + "\"";
        }
    }
    return options;
}

std::string LauncherUsage(std::string_view programName)
{
    std::string text = "Usage: ";
    text += programName;
    text += " [--no-window] [--help]\n"
            "\n"
            "Starts one client per ticked role (Goalie, Offender Left, Offender Right,\n"
            "Defender Left, Defender Right), each with the team name, its role, the\n"
            "server address and the port, in the current directory. The entries are\n"
            "kept in squadstart.ini in the directory the launcher was started in.\n"
            "\n"
            "With a display the launcher shows its dialog. With no display (neither\n"
            "DISPLAY nor WAYLAND_DISPLAY nor QT_QPA_PLATFORM set), or with --no-window,\n"
            "it reads squadstart.ini, starts the ticked roles once as the Load button\n"
            "would, reports on the terminal and ends; it writes no settings file then.\n"
            "\n"
            "  --no-window  start the roles ticked in squadstart.ini without a window\n"
            "  -h, --help   show this help\n"
            "\n"
            "Exit status: 0 when every ticked role started, 1 when any did not,\n"
            "2 for a wrong command line.\n";
    return text;
}

bool DisplayAvailable(const char* display, const char* waylandDisplay, const char* qpaPlatform)
{
    for (const char* value : {display, waylandDisplay, qpaPlatform}) {
        // getenv gives null for an unset variable, so null is tested before the first character is
        // read. A variable set to an empty text counts as unset.
        if (value != nullptr && *value != '\0') {
            return true;
        }
    }
    return false;
}
