// simserver: a small soccer simulation server for local matches.

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "GameLogWriter.h"
#include "MatchLogNames.h"
#include "ServerLoop.h"
#include "Settings.h"
#include "TextLogWriter.h"

namespace {

// main prints SettingsParser::HelpText() straight after this text, so its last line has to remain
// the heading for that list. The exit statuses named here are the ones main returns; change both
// together.
const char* kUsage = "Usage: simserver [server::NAME=VALUE ...] [player::NAME=VALUE ...]\n"
                     "\n"
                     "A soccer simulation server for local matches. Players connect with protocol\n"
                     "versions 5 to 19 on the player port (default 6000), online coaches with\n"
                     "version 7 or later on the coach port (default 6002).\n"
                     "\n"
                     "Common settings:\n"
                     "  server::auto_mode=true       kick off by itself, end after the match\n"
                     "  server::synch_mode=true      cycles end as soon as every client answered (done)\n"
                     "  server::fast_mode=true       cycles end as soon as every player answered\n"
                     "  server::connect_wait=N       cycles to wait for 22 players (auto mode)\n"
                     "  server::nr_extra_halfs=0 server::penalty_shoot_outs=false\n"
                     "                               end a drawn match after normal time\n"
                     "  server::random_seed=N        replay the same noise and player types\n"
                     "  server::game_log_dir=DIR     where the game log (.rcg) goes\n"
                     "  server::text_log_dir=DIR     where the text log (.rcl) goes\n"
                     "\n"
                     "Monitors connect with (dispinit version 3|4|5) on the player port.\n"
                     "\n"
                     "Exit status: 0 after the match or Ctrl-C, 1 when a port is in use or synch\n"
                     "mode gave up waiting for (done), 2 for a bad setting.\n"
                     "\n"
                     "All settings and their defaults:\n";

// Compares the whole argument, so a longer word that merely starts with one of these forms goes on
// to the settings parser.
bool IsHelp(const std::string& a)
{
    return a == "--help" || a == "-h" || a == "help" || a == "-help" || a == "server::help";
}

// Local time as a four-digit year and two digits for each of the five other fields: 14 characters
// and the NUL, well within the 32 bytes of buf.
std::string Stamp()
{
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d%H%M%S", &tm);
    return buf;
}

// A signal handler receives nothing but the signal number, so the request goes through a static
// method and not through main's loop object. Whatever RequestStop does has to be
// async-signal-safe.
void OnSignal(int) { simapp::ServerLoop::RequestStop(); }

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    // Help is looked for in all arguments before any setting is applied, so it is printed with
    // status 0 even when another argument is invalid.
    for (const auto& a : args) {
        if (IsHelp(a)) {
            std::printf("%s%s", kUsage, sim::SettingsParser::HelpText().c_str());
            return 0;
        }
    }
    sim::Settings settings;
    std::string error;
    // A bad setting ends the program here, before a port is bound or a log file is created.
    if (!sim::SettingsParser::Apply(args, settings, error)) {
        std::fprintf(stderr, "simserver: %s\n(try simserver --help)\n", error.c_str());
        return 2;
    }
    // A stdout sent to a file or pipe is fully buffered by default, which would hold the progress
    // lines back. setvbuf has to come before the first output to the stream; the help branch above
    // has already returned.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    simapp::ServerLoop loop(settings);
    // Binding comes before the logs are opened, so a port already in use leaves no log file
    // behind.
    if (!loop.Bind(error)) {
        std::fprintf(stderr, "simserver: %s\n", error.c_str());
        return 1;
    }
    sim::SimServer& server = loop.Server();
    server.SetReporter([](const std::string& line) { std::printf("%s\n", line.c_str()); });

    // The server is given only pointers to these two writers, so they live in main's scope and
    // stay valid throughout loop.Run().
    sim::GameLogWriter log;
    sim::TextLogWriter textLog;
    // Taken once and used for both logs, for the running and the final names alike, so that the
    // names of one match carry the same time.
    const std::string stamp = Stamp();
    const sim::LogNaming gameNames = sim::LogNaming::GameLog(settings.server);
    const sim::LogNaming textNames = sim::LogNaming::TextLog(settings.server);
    if (settings.server.game_logging) {
        // The log starts under a running name made from the stamp and process id. The final name
        // takes the match as an argument, so it is built only after the loop has ended.
        const std::string path = gameNames.Running(stamp, std::to_string(::getpid()));
        // A log that can't be opened is not fatal: SetLog is skipped, the reason goes to stderr
        // and the match runs without that log.
        if (log.Open(path, error)) {
            server.SetLog(&log);
        } else {
            std::fprintf(stderr, "simserver: cannot write the game log %s: %s (continuing without it)\n", path.c_str(),
                         error.c_str());
        }
    }
    if (settings.server.text_logging) {
        const std::string path = textNames.Running(stamp, std::to_string(::getpid()));
        if (textLog.Open(path, error)) {
            server.SetTextLog(&textLog);
        } else {
            std::fprintf(stderr, "simserver: cannot write the text log %s: %s (continuing without it)\n", path.c_str(),
                         error.c_str());
        }
    }

    // The braces zero the structure, so SA_RESTART is not set and a blocking read that a signal
    // interrupts returns with EINTR. Until these handlers are installed, Ctrl-C simply ends the
    // process.
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    // Without this, printing to a pipe whose reader has gone would kill the process before the
    // logs are closed; now the write just fails.
    signal(SIGPIPE, SIG_IGN);

    // The ports come from the loop, not from the settings. If both modes are set, synch mode is
    // the one named, and the summary after the match uses the same precedence.
    std::printf("simserver: players on port %u, online coaches on port %u%s%s\n", loop.PlayerPort(), loop.CoachPort(),
                settings.server.synch_mode  ? ", synch mode"
                : settings.server.fast_mode ? ", fast mode"
                                            : "",
                settings.server.auto_mode ? ", auto mode" : "");
    if (settings.server.start_clients > 0) {
        std::printf("simserver: the first cycle waits for %d clients\n", settings.server.start_clients);
    }
    // A steady clock keeps the duration right when the system time is adjusted during the match.
    const auto started = std::chrono::steady_clock::now();
    // Control stays in Run() until the loop ends; everything below reports on the finished state
    // and closes the logs.
    loop.Run();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    const sim::Match& m = server.GetMatch();
    // Gives "null" for a side without a team. It returns a string by value, and the temporaries
    // behind c_str() last until the end of the printf call that uses them.
    auto team = [&](char s) { return m.HasTeam(s) ? m.TeamName(s) : std::string("null"); };
    std::printf("result: %s %d : %d %s (cycle %d, %s)\n", team('l').c_str(), m.Score('l'), m.Score('r'),
                team('r').c_str(), m.Time(), std::string(sim::PlayModeText(m.Mode())).c_str());
    std::printf("commands per player:\n%s", server.Summary().c_str());
    // CPU time covers the process since its start, while the wall time covers Run() alone. Seconds
    // and microseconds are added: 2 s and 250000 us give 2.25 s.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("wall time: %.1f s, CPU time: %.2f s user, %.2f s system\n", seconds,
                static_cast<double>(usage.ru_utime.tv_sec) + static_cast<double>(usage.ru_utime.tv_usec) / 1e6,
                static_cast<double>(usage.ru_stime.tv_sec) + static_cast<double>(usage.ru_stime.tv_usec) / 1e6);
    if (settings.server.synch_mode) {
        std::printf("synch mode: %d turns ended without every (done) after %.2f s\n", loop.SynchMisses(),
                    sim::SynchPacer::kWaitLimitMs / 1000.0);
    } else if (settings.server.fast_mode) {
        std::printf("fast mode: %ld events after every player answered, %ld after waiting %d ms\n", loop.FastAnswered(),
                    loop.FastTimedOut(), settings.server.fast_wait);
    }
    const simapp::TimingFigures t = loop.Timing();
    // With no steps there are no intervals to report, so the timing lines are left out.
    if (t.steps > 0) {
        std::printf(
            "cycle timing: %ld cycles, interval mean %.3f ms, min %.3f ms, max %.3f ms, worst deviation %.3f ms, "
            "worst lateness %.3f ms\n",
            t.steps, t.meanMs, t.minMs, t.maxMs, t.worstDeviationMs, t.worstLateMs);
        if (t.playingCycles > 0) {
            // Lateness as a listener on the wire sees it: taken when the
            // cycle's last message has been sent.
            std::printf("cycle timing after kick-off: %ld cycles, worst deviation %.3f ms, lateness at the last "
                        "message sent: p50 %.3f ms, p99 %.3f ms, worst %.3f ms\n",
                        t.playingCycles, t.worstPlayingDeviationMs, t.lateP50Ms, t.lateP99Ms, t.worstPlayingLateMs);
        }
    }
    // True for any end before the match was finished, such as Ctrl-C; it also goes into the final
    // log names.
    const bool stopped = !m.Finished();
    if (!m.KickedOff() && (log.IsOpen() || textLog.IsOpen())) {
        // Nothing was played: no logs of an empty match.
        if (log.IsOpen()) {
            // Each file is closed before it is removed. The blocks further down test IsOpen()
            // again, so a log dropped here is not given a final name.
            log.Close();
            std::remove(log.Path().c_str());
        }
        if (textLog.IsOpen()) {
            textLog.Close();
            std::remove(textLog.Path().c_str());
        }
        std::printf("game log: none (no match was played)\n");
    } else if (stopped && (log.IsOpen() || textLog.IsOpen())) {
        std::printf("match stopped at cycle %d: the logs end there\n", m.Time());
    }
    if (log.IsOpen()) {
        const std::string final = gameNames.Final(stamp, m, stopped);
        // A fixed name is used as it stands, any other goes through Unused() first. Path() is read
        // after Close(), so the line printed shows where the log ended up.
        log.Close(gameNames.Fixed() ? final : sim::LogNaming::Unused(final));
        std::printf("game log: %s\n", log.Path().c_str());
    }
    // Handled apart from the game log, since either one may be switched off or have failed to
    // open.
    if (textLog.IsOpen()) {
        const std::string final = textNames.Final(stamp, m, stopped);
        textLog.Close(textNames.Fixed() ? final : sim::LogNaming::Unused(final));
        std::printf("text log: %s\n", textLog.Path().c_str());
    }
    // Checked last, so that giving up still prints the full report and closes the logs before
    // status 1 is returned.
    if (loop.SynchGaveUp()) {
        std::fprintf(stderr,
                     "simserver: synch mode: %d turns ended without a (done) from every player and coach with "
                     "(eye on); stopped (start the clients with their synch option, e.g. client --synch)\n",
                     loop.SynchMisses());
        return 1;
    }
    return 0;
}
