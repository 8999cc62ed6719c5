/*
 * Turns the command line into a ViewerOptions value, and supplies the usage text and the test for
 * a display. Parsing takes two stages: a loop reads the words from left to right through small
 * strict number readers, then checks on the whole set reject options that do not go together. The
 * first mistake ends parsing with its reason in the error field, so callers must look at that
 * before using the other fields.
 */
#include "ViewerOptions.h"

#include <charconv>

namespace fv {

namespace {

// The number must fill the whole text and lie in [low, high]: "12x", " 12", "+12" and an empty
// text fail. out is written only on success, so a default survives a bad value.
bool WholeNumber(std::string_view text, int& out, int low, int high)
{
    int value = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || value < low || value > high)
        return false;
    out = value;
    return true;
}

// "120" gives time 120 and step 0; "120,3" gives time 120 and step 3. Splitting at the first comma
// makes "120,3,1" fail, since "3,1" is not a whole number.
bool Cycle(std::string_view text, int& time, int& step)
{
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
        step = 0;
        return WholeNumber(text, time, 0, 1000000000);
    }
    return WholeNumber(text.substr(0, comma), time, 0, 1000000000) &&
           WholeNumber(text.substr(comma + 1), step, 0, 1000000);
}

// Splits at the first x of either case: "1000x700" gives 1000 and 700, while "640x480x2" fails on
// "480x2". The width may already be set when the height fails.
bool Size(std::string_view text, int& width, int& height)
{
    const std::size_t x = text.find_first_of("xX");
    return x != std::string_view::npos && WholeNumber(text.substr(0, x), width, 100, 8000) &&
           WholeNumber(text.substr(x + 1), height, 100, 8000);
}

} // namespace

ViewerOptions ParseViewerOptions(const std::vector<std::string>& arguments)
{
    ViewerOptions o;
    bool hostGiven = false, portGiven = false;
    // Returns a copy of the options read so far with the reason added, so fields set by earlier
    // words are still filled in.
    auto fail = [&o](std::string why) {
        o.error = std::move(why);
        return o;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        // Looks k words ahead without moving i, and gives null past the end. Each option that
        // takes values must then advance i itself, or its values would be read again as options or
        // a log name.
        auto value = [&](std::size_t k) -> const std::string* {
            return i + k < arguments.size() ? &arguments[i + k] : nullptr;
        };
        // Help does not stop the loop, so a wrong word after it is still reported as an error.
        if (a == "-h" || a == "--help") {
            o.help = true;
        } else if (a == "--no-window") {
            o.noWindow = true;
        } else if (a == "--host") {
            const std::string* v = value(1);
            if (v == nullptr || v->empty())
                return fail("--host needs a host name or address");
            o.host = *v;
            hostGiven = true;
            ++i;
        } else if (a == "--port") {
            const std::string* v = value(1);
            if (v == nullptr || !WholeNumber(*v, o.port, 1, 65535))
                return fail("--port needs a port from 1 to 65535");
            portGiven = true;
            ++i;
        } else if (a == "--png") {
            // Both words are fetched before either is checked, so "--png 120" at the end of the
            // line gets the message about the missing file.
            const std::string* cycle = value(1);
            const std::string* file = value(2);
            if (cycle == nullptr || file == nullptr || file->empty())
                return fail("--png needs a cycle and a file name: --png CYCLE FILE.png");
            if (!Cycle(*cycle, o.pngTime, o.pngStep))
                return fail("--png: the cycle is a whole number T, or T,S for the S-th further frame at T: " + *cycle);
            o.png = true;
            o.pngPath = *file;
            i += 2;
        } else if (a == "--size") {
            const std::string* v = value(1);
            if (v == nullptr || !Size(*v, o.width, o.height))
                return fail("--size needs WIDTHxHEIGHT, each from 100 to 8000 pixels");
            o.sizeGiven = true;
            ++i;
        } else if (a == "--trails") {
            // The words after --trails are taken as they stand, and equal cycles are allowed:
            // "--trails 50 50" covers the single cycle 50.
            const std::string* from = value(1);
            const std::string* to = value(2);
            if (from == nullptr || to == nullptr || !WholeNumber(*from, o.trailsFrom, 0, 1000000000) ||
                !WholeNumber(*to, o.trailsTo, 0, 1000000000) || o.trailsFrom > o.trailsTo)
                return fail("--trails needs two cycles FROM TO, FROM not after TO");
            o.trails = true;
            // Skips the two values; the loop's own ++i then moves on to the next option.
            i += 2;
        } else if (!a.empty() && a[0] == '-') {
            // Any other word starting with '-' ends up here, so a log whose name begins with a
            // dash has to be given as a path such as ./-name.
            return fail("unknown option " + a);
        } else {
            if (!o.logPath.empty())
                return fail("one game log at a time (" + o.logPath + ", " + a + ")");
            o.logPath = a;
        }
    }
    // Must come before the checks below, so that asking for help works even beside options that do
    // not fit together.
    if (o.help)
        return o;
    // The flags are needed because the values cannot tell: "--port 6000" equals the default but
    // was still given.
    if (!o.logPath.empty() && (hostGiven || portGiven))
        return fail("--host and --port are for watching a server; a game log plays without them");
    if (o.png && o.logPath.empty())
        return fail("--png needs a game log: fieldview MATCH.rcg --png CYCLE FILE.png");
    if (o.sizeGiven && !o.png)
        return fail("--size goes with --png");
    if (o.trails && o.logPath.empty())
        return fail("--trails needs a game log");
    return o;
}

// The defaults named in this text (localhost, 6000, 1000x700) repeat the initial values in
// ViewerOptions, and the limits and option names repeat the parser; change them together.
std::string ViewerUsage(std::string_view programName)
{
    const std::string p(programName);
    return "Usage:\n"
           "  " +
           p +
           " [--host HOST] [--port PORT]     watch a match live on any server\n"
           "  " +
           p +
           " MATCH.rcg [--trails FROM TO]    play a game log (versions 4, 5 and 6)\n"
           "  " +
           p +
           " MATCH.rcg --png CYCLE FILE.png [--size WxH] [--trails FROM TO]\n"
           "                                       draw one moment into a picture, no display needed\n"
           "  " +
           p +
           " --help\n"
           "\n"
           "Options:\n"
           "  --host HOST       the server (default localhost)\n"
           "  --port PORT       its player port, where monitors connect (default 6000)\n"
           "  --png CYCLE FILE  the frame of cycle CYCLE (T, or T,S for the S-th further\n"
           "                    frame of a stopped time at T) as a PNG picture\n"
           "  --size WxH        the picture's size in pixels (default 1000x700)\n"
           "  --trails FROM TO  draw the paths of the ball and the players from cycle FROM to TO\n"
           "  --no-window       report on the terminal even when a display is there\n"
           "\n"
           "Live, fieldview connects as a monitor (protocol version 5, else 4), shows the\n"
           "match and reconnects by itself when the server restarts; Kick off sends\n"
           "(dispstart). Without a display it reports the match on the terminal; with a\n"
           "log and no display it prints the log's summary.\n"
           "Log player keys: Space play/pause, Left/Right step, Home/End start/end,\n"
           "PgUp/PgDown previous/next goal, Up/Down previous/next play-mode change,\n"
           "+/- speed (0.25x to 16x).\n"
           "Settings (window, colours, speed): $XDG_CONFIG_HOME/fieldview.conf\n"
           "(~/.config/fieldview.conf).\n"
           "Exit status: 0 done, 1 the server or a file could not be used, 2 wrong command line.\n";
}

// Looks only at whether the values are there, without trying to open a display. A null pointer, as
// getenv gives for an unset variable, and an empty text both count as not set.
bool DisplayAvailable(const char* display, const char* waylandDisplay, const char* qpaPlatform)
{
    auto set = [](const char* v) { return v != nullptr && *v != '\0'; };
    return set(display) || set(waylandDisplay) || set(qpaPlatform);
}

} // namespace fv
