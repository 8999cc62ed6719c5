/*
 * Recognises a request for help among the program's arguments and builds the usage text. The text
 * is put together from a fixed introduction, an entry for each settings key in kKeys, and a fixed
 * ending. Descriptions come from the table, but default values are read from a freshly built
 * CCoachOptions, so they follow the options when those change.
 */
#include "CoachHelp.h"

#include "CCoachOptions.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

// value is the placeholder shown after the key. A line break inside meaning must be followed by
// six spaces, to match the indent CoachUsage puts before its first line.
struct KeyHelp {
    std::string_view key;
    std::string_view value;
    std::string_view meaning;
};

// In the order a user reads them; every settings key appears once.
constexpr std::array<KeyHelp, 11> kKeys{{
    {"host", "TEXT", "host of the soccer simulation server: dotted IPv4 address or name"},
    {"port", "N", "the server's online-coach port, 1 to 65535"},
    {"team_name", "TEXT",
     "the team to coach; it must name a team that is playing (one that has\n"
     "      players on the server), else the server answers (error no_such_team)"},
    {"CoachVersion", "REAL", "protocol version of the init command (0 or less: none sent)"},
    {"init_change_player_type", "on|off", "give players 1 to 7 the player types 0 to 6"},
    {"do_mat_log", "on|off", "write the message log (every message from the server)"},
    {"mat_file_name", "FILE", "file of the message log; also what -off_coach replays"},
    {"do_act_log", "on|off", "write the action log (one BallMoved line per ball movement)"},
    {"act_file_name", "FILE", "file of the action log"},
    {"off_coach", "on|off", "off-line: replay mat_file_name and show the commands, send nothing"},
    {"synch", "on|off",
     "for a server in synch mode: answer each (think) with (done) once the\n"
     "      messages before it are handled"},
}};

} // namespace

bool HelpRequested(int argc, const char* const* argv)
{
    // Starts at 1 to pass over the program name. Whole arguments are compared, so -host is not
    // taken for -h.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0 ||
            std::strcmp(argv[i], "-help") == 0)
            return true;
    }
    return false;
}

std::string CoachUsage()
{
    // Settings given on the command line do not show here, as no arguments reach this function.
    CCoachOptions defaults;
    std::string text = "usage: coach [-file SETTINGS]... [-KEY VALUE]...\n"
                       "\n"
                       "The online coach of one team. It joins the soccer simulation server on the coach\n"
                       "port (6002 unless -port says otherwise) with protocol version 7, reads the\n"
                       "server's parameters and player types, switches the global view on, follows the\n"
                       "play modes, keeps speed statistics of its players and broadcasts everyone's\n"
                       "positions while the ball is not in play. It ends by itself 2 to 4 seconds after\n"
                       "the server falls silent.\n"
                       "\n"
                       "Settings (a switch given without on/off means on):\n";
    // Holds one key's whole entry. snprintf cuts off whatever exceeds 511 characters, so a much
    // longer meaning needs a larger buffer.
    char line[512];
    for (const KeyHelp& help : kKeys) {
        // A key the options do not know and an empty default both come out as "(none)".
        const ParamEntry* entry = defaults.params.Find(help.key);
        std::string value = entry ? entry->ValueText() : std::string();
        if (value.empty())
            value = "(none)";
        std::string key(1, '-');
        key.append(help.key).append(" ").append(help.value);
        // The key and its placeholder are padded to 32 columns so the defaults line up: "-port N"
        // takes 7 and gets 25 blanks. The meaning is a string_view, hence the explicit length.
        std::snprintf(line, sizeof line, "  %-32s default %s\n      %.*s\n", key.c_str(), value.c_str(),
                      static_cast<int>(help.meaning.size()), help.meaning.data());
        text += line;
    }
    // -file is not a settings key, so it has no row in kKeys and is written out here.
    text += "  -file SETTINGS                   read settings from a file first: \"key value\" or\n"
            "                                   \"key: value\" lines, '#' starts a comment line;\n"
            "                                   values on the command line win over the file's\n"
            "\n"
            "Console: without a display each console line is printed here as it comes, newest\n"
            "last. Commands are read from standard input, one per line:\n"
            "  connect, statics, disconnect, eye on, look, quit\n"
            "When standard input ends, an off-line or unconnected coach ends; a connected one\n"
            "runs on until the server falls silent.\n"
            "\n"
            "Exit status (on the terminal): 0 once the server fell silent after the init reply\n"
            "or after Ctrl-C; 1 when the server refused the init, gave no answer within 5 s,\n"
            "the first connect failed or an off-line log cannot be read.\n"
            "\n"
            "Examples:\n"
            "  coach -team_name Reds -host 127.0.0.1 -init_change_player_type on\n"
            "  coach -off_coach on -mat_file_name match.log < /dev/null\n";
    return text;
}
