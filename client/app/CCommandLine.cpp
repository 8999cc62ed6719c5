/*
 * Splits the command line in two passes and holds the help text. ExtractOptions walks forward over
 * the options and copies the remaining words; ParseCommandLine then goes through such words from
 * the end and fills numbered slots. The first bad option puts a text in the error field, which
 * ends the walk and leaves the word list empty, so callers have to look at the error before the
 * words. The help text repeats option names, limits and defaults by hand and has to change along
 * with the parsing.
 */
#include "CCommandLine.h"

#include "ClientRoles.h"

#include <cstdlib>
#include <string_view>

namespace {

// Cuts blanks, tabs and line ends from both ends only: " My Team\r" becomes "My Team". A word made
// up of nothing else comes back empty, which the first test needs, as there is no first position
// to cut from.
std::string StripBlanks(const std::string& word)
{
    const char* blanks = " \t\r\n";
    std::size_t first = word.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    std::size_t last = word.find_last_not_of(blanks);
    return word.substr(first, last - first + 1);
}

// Recognises "--name VALUE" and "--name=VALUE"; advances i past the value.
bool TakeValueOption(const std::vector<std::string>& args, std::size_t& i, std::string_view name, std::string& value,
                     std::string& error, const char* what = "a file name")
{
    const std::string& arg = args[i];
    if (arg == name) {
        // True means that the option was recognised, not that it had a value. A missing or empty
        // value sets the error and still returns true, so the caller does not go on to report an
        // unknown option.
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            error = std::string(name) + " needs " + what;
            return true;
        }
        // Moving i here puts it on the value, and the caller's loop step then goes past it. In the
        // "=" form the value is part of the same argument, so i stays.
        value = args[++i];
        return true;
    }
    // The length test comes first, so that the character after the name exists. That character
    // must be "=": "--tracer" is therefore not taken for "--trace", while "--trace=a=b" gives the
    // value "a=b".
    if (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 && arg[name.size()] == '=') {
        value = arg.substr(name.size() + 1);
        if (value.empty())
            error = std::string(name) + " needs " + what;
        return true;
    }
    return false;
}

// A number of seconds from 0 up to a day, written as a plain decimal.
bool ReadSeconds(const std::string& text, double& seconds)
{
    // Letting through only digits and dots shuts out signs, exponents, hexadecimal and words such
    // as "inf", which strtod would accept.
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos)
        return false;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // A number must use up the whole text: "1.2.3" stops at the second dot and "." converts
    // nothing, so both are refused. The result is stored only after this test, which leaves the
    // default in place on failure.
    if (*end != '\0' || !(value >= 0 && value <= 86400))
        return false;
    seconds = value;
    return true;
}

} // namespace

ClientOptions ExtractOptions(const std::vector<std::string>& args)
{
    ClientOptions options;
    std::size_t i = 0;
    for (; i < args.size() && options.error.empty(); ++i) {
        const std::string& arg = args[i];
        // A lone "--" is skipped itself, so a first word that begins with "--" can still be given
        // after it.
        if (arg == "--") {
            ++i;
            break;
        }
        // "-h" is the one option accepted with a single dash. Another word that lacks the "--"
        // ends the options with i still on it, and so becomes the first of the words.
        if (arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
            if (arg == "-h")
                options.help = true;
            else
                break;
            continue;
        }
        if (arg == "--help") {
            options.help = true;
            continue;
        }
        if (arg == "--synch") {
            options.synch = true;
            continue;
        }
        std::string wait;
        // The error is tested before the number, because a missing value also returns true and its
        // message would otherwise be replaced by the one about the range.
        if (TakeValueOption(args, i, "--server-wait", wait, options.error, "a number of seconds")) {
            // The option's own text goes into the message, so "--server-wait 90000" is reported
            // with "90000" in quotes.
            if (options.error.empty() && !ReadSeconds(wait, options.serverWaitSeconds))
                options.error = "--server-wait needs a number of seconds from 0 to 86400, not \"" + wait + "\"";
        } else if (!TakeValueOption(args, i, "--trace", options.traceFile, options.error) &&
                   !TakeValueOption(args, i, "--record", options.recordFile, options.error) &&
                   !TakeValueOption(args, i, "--replay", options.replayFile, options.error)) {
            options.error = "unknown option " + arg;
        }
    }
    // Here i is the index of the first word, or the argument count if there is none, which gives
    // an empty list. After an error the position means nothing, so no words are copied.
    if (options.error.empty())
        options.words.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
    return options;
}

// With the six words a b c d e f, the slots become f, e, d, c and the result is 4; a and b are not
// looked at. Slots from the returned count on keep what they held before, so callers must stay
// below it.
int ParseCommandLine(const std::vector<std::string>& words, WordSlots& wordSlots)
{
    int count = 0;
    for (auto word = words.rbegin(); word != words.rend() && count < static_cast<int>(wordSlots.size()); ++word) {
        // The word with ".exe" is not stored and ends the walk: "client.exe TEAM ROLE" fills two
        // slots, with ROLE in the first.
        if (word->find(".exe") != std::string::npos)
            break;
        wordSlots[static_cast<std::size_t>(count)] = StripBlanks(*word);
        ++count;
    }
    return count;
}

std::string HelpText(const std::string& programName)
{
    std::string text;
    text += "Usage: " + programName + " [OPTIONS] TEAM ROLE [HOST [PORT]]\n";
    text += "       " + programName + " [OPTIONS] --replay LOG TEAM ROLE\n";
    text += "\n"
            "Plays one player of team TEAM in the given ROLE on the soccer simulation\n"
            "server at HOST:PORT (protocol version 5.00) until it is ended (Ctrl-C).\n"
            "With a display it opens its window (without TEAM and ROLE, the dialog with\n"
            "the settings of client.ini); without one it reports its status on the terminal.\n"
            "\n"
            "Roles (ROLE is one of the keys, exactly as written):\n";
    for (int i = 0; i < kRoleCount; ++i) {
        std::string key = RoleAt(i).key;
        // Pads the keys to a column of 16: a key of 13 characters gets 3 blanks. A key must not be
        // longer than 16, since the subtraction is unsigned. The goalie note goes by index 0, so
        // it depends on the order of the role table.
        text += "  " + key + std::string(16 - key.size(), ' ') + RoleDisplayName(i) +
                (i == 0 ? " (joins as the goalie)" : "") + "\n";
    }
    text += "\n"
            "The words are read from the end: with more than four, the last four count.\n"
            "HOST and PORT default to nothing when left out, so give both to connect.\n"
            "A ROLE that is not one of the keys starts nothing and is reported.\n"
            "\n"
            "Options (before the words):\n"
            "  --help          show this text and exit\n"
            "  --synch         for a server in synch mode (server::synch_mode=true):\n"
            "                  answer each (think) with (done) once the messages\n"
            "                  before it are handled; off by default\n"
            "  --trace FILE    write one line per see message to FILE: the cycle, the\n"
            "                  body direction, neck angle, own x and y, ball x and y\n"
            "                  (attack frame, ball 99 99 when unseen) and the commands sent\n"
            "  --record FILE   write every message received from the server to FILE,\n"
            "                  one per line, in the form --replay reads\n"
            "  --replay FILE   run a recorded message log (one server message per line)\n"
            "                  through the player without a network; prints every\n"
            "                  command it would send, one per line, after its cycle\n"
            "  --server-wait SECONDS\n"
            "                  how long the server may stay silent (default 5; 0 waits\n"
            "                  for ever): without a first answer the client ends with\n"
            "                  status 1, after silence once connected with status 0\n"
            "\n"
            "client.ini (in the current directory) keeps the settings of the window:\n"
            "five lines, team name, server host, server port, role index 0 to 4\n"
            "(goalie, offenderleft, offenderright, defenderleft, defenderright) and\n"
            "1 or 0 for the statistics area. It is read only when the command line\n"
            "names no team and role; defaults: teamName, localhost, 6000, role 2.\n"
            "\n"
            "Exit status (on the terminal): 0 after Ctrl-C, SIGTERM or a server that fell\n"
            "silent once connected; 1 when the server cannot be reached, refused the init\n"
            "(its reason is shown) or gave no answer, or a file cannot be opened; 2 for a\n"
            "bad command line.\n";
    return text;
}
