/*
 * Carries a client process from its arguments to an exit status when no window is used.
 * PrepareLaunch fills a ClientLaunch, whose exitNow tells the caller to print the texts and end
 * instead of going on. RunReplayFile and RunHeadless take their settings and options from that
 * struct and attach the optional trace and record monitors before any message is played. A replay
 * runs straight through, while a headless run is driven by the Qt event loop and a display timer.
 */
#include "ClientLaunch.h"

#include "CClientRunner.h"
#include "CMessageRecord.h"
#include "CQuitOnSignal.h"
#include "CReplay.h"
#include "CSeeTrace.h"
#include "CTerminalStatus.h"
#include "ClientRoles.h"
#include "RoleFactory.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <fstream>
#include <memory>

namespace {

std::string Tip(const std::string& programName) { return "Try '" + programName + " --help' for more information.\n"; }

} // namespace

// The checks run from the most basic to the last, and the first that applies decides the outcome.
// Exit status 2 marks a command line that cannot be used; the run functions return 1 when a start
// or a file fails.
ClientLaunch PrepareLaunch(const std::vector<std::string>& arguments, const std::string& programName,
                           const std::string& infoPath)
{
    ClientLaunch launch;
    launch.options = ExtractOptions(arguments);
    if (!launch.options.error.empty()) {
        launch.exitNow = true;
        launch.exitCode = 2;
        launch.error = programName + ": " + launch.options.error + "\n" + Tip(programName);
        return launch;
    }
    // exitCode stays 0 here, because asking for help is not an error.
    if (launch.options.help) {
        launch.exitNow = true;
        launch.message = HelpText(programName);
        return launch;
    }
    launch.wordCount = ParseCommandLine(launch.options.words, launch.wordSlots);
    launch.choice = ChooseStartup(launch.wordCount, launch.wordSlots, infoPath);
    const StartupChoice& choice = launch.choice;
    if (!choice.unknownRoleKey.empty() || (choice.fromCommandLine && !choice.autoStart)) {
        launch.exitNow = true;
        launch.exitCode = 2;
        launch.error = programName + ": unknown role \"" + choice.unknownRoleKey + "\"; the roles are " +
                       RoleKeyList() + "\n" + Tip(programName);
        return launch;
    }
    // After the check above, a choice without autoStart did not come from the command line, so its
    // settings are those of client.ini or the defaults.
    if (!choice.autoStart) {
        // Without a window nobody could press Start: say what would play.
        const CClientSettings& s = choice.settings;
        launch.exitNow = true;
        launch.exitCode = 2;
        launch.error = programName + ": no team and role on the command line (" +
                       std::string(choice.infoFileRead ? kInfoFileName : "the defaults") + " would play " + s.teamName +
                       " as " + RoleAt(s.roleIndex).key + " on " + s.host + " port " + s.port + ")\n" +
                       "To play from a terminal: " + programName + " " + s.teamName + " " + RoleAt(s.roleIndex).key +
                       " " + s.host + " " + s.port + "\n" + Tip(programName);
    }
    return launch;
}

int RunReplayFile(const ClientLaunch& launch, std::ostream& out, std::ostream& err)
{
    const CClientSettings& settings = launch.choice.settings;
    // Binary mode keeps the platform from translating line ends in the log.
    std::ifstream log(launch.options.replayFile, std::ios::binary);
    if (!log) {
        err << "client: cannot read the message log " << launch.options.replayFile << "\n";
        return 1;
    }
    std::unique_ptr<CPlayer> player = CreateRolePlayer(settings.roleIndex);
    CSeeTraceFile trace;
    if (!launch.options.traceFile.empty()) {
        if (!trace.Open(launch.options.traceFile, err))
            return 1;
        player->AddMonitor(trace.Trace());
    }
    CMessageRecordFile record;
    if (!launch.options.recordFile.empty()) {
        if (!record.Open(launch.options.recordFile, err))
            return 1;
        player->AddMonitor(record.Record());
    }
    CReplay replay(*player, out);
    // Role index 0 is the goalie, the first entry of the role table.
    ReplaySummary summary = replay.Run(log, settings.teamName, settings.roleIndex == 0, err);
    // The monitors come off while they still exist: trace and record were declared after player
    // and are destroyed before it.
    player->RemoveMonitor(trace.Trace());
    player->RemoveMonitor(record.Record());
    err << "replayed " << summary.lines << " messages (" << summary.seeMessages << " see) as " << settings.teamName
        << "'s " << RoleDisplayName(settings.roleIndex) << ": " << summary.commands << " commands";
    if (summary.dropped > 0)
        err << ", " << summary.dropped << " lines dropped";
    // Guards the division below. 5,000,000 ns over 200 see messages print as "25.0 us".
    if (summary.seeMessages > 0) {
        char perSee[64];
        std::snprintf(perSee, sizeof perSee, ", %.1f us per see message",
                      summary.seeNanoseconds / 1000.0 / static_cast<double>(summary.seeMessages));
        err << perSee;
    }
    err << "\n";
    return 0;
}

int RunHeadless(QCoreApplication& app, const ClientLaunch& launch, std::ostream& out, std::ostream& err)
{
    // SIGINT and SIGTERM end the loop from the start: the init goes out
    // before the loop runs, and a signal that comes in between waits.
    CQuitOnSignal quit(app);
    CClientRunner runner;
    // The settings go in before Selected() is used, since the role index decides which player
    // object gets the monitors.
    runner.settings = launch.choice.settings;
    runner.SetSynchMode(launch.options.synch);

    CSeeTraceFile trace;
    if (!launch.options.traceFile.empty()) {
        if (!trace.Open(launch.options.traceFile, err))
            return 1;
        runner.Selected().AddMonitor(trace.Trace());
    }
    CMessageRecordFile record;
    if (!launch.options.recordFile.empty()) {
        if (!record.Open(launch.options.recordFile, err)) {
            // runner outlives trace when this function returns, so the trace is detached first.
            runner.Selected().RemoveMonitor(trace.Trace());
            return 1;
        }
        runner.Selected().AddMonitor(record.Record());
    }

    CTerminalStatus terminal(out);
    CClientRunner::Listener listener;
    listener.status = [&](const std::string& status) { terminal.OnStatus(status); };
    listener.title = [&](const std::string& title) { terminal.OnTitle(title); };
    listener.cycle = [&](int cycle) { terminal.OnCycle(cycle); };
    // A refusal or no answer ends the program with status 1; a server that
    // fell silent once connected, with status 0.
    listener.ended = [&](CClientRunner::End end) { app.exit(end == CClientRunner::End::Silent ? 0 : 1); };
    // Installed before PressStart so that whatever the start itself reports already reaches the
    // terminal.
    runner.SetListener(listener);
    runner.serverWaitSeconds = launch.options.serverWaitSeconds;

    runner.PressStart();
    // app.exit does nothing until the event loop runs, so a start that fails within PressStart is
    // caught here by the run state and not through listener.ended.
    if (runner.State() != CClientRunner::RunState::Running) {
        runner.Selected().RemoveMonitor(trace.Trace());
        runner.Selected().RemoveMonitor(record.Record());
        err << "client: " << runner.FailureReason() << "\n";
        return 1;
    }

    // The status is shown every 100 ms, as the window does; until the server
    // has answered, every 5 ms (for 2 s at most), so that a script starting
    // players one by one sees "Connected" as soon as the init reply came.
    QTimer display;
    // 400 ticks of 5 ms make the 2 s limit of the quick phase.
    int quickTicks = 400;
    QObject::connect(&display, &QTimer::timeout, [&] {
        runner.Tick();
        // The count drops only while not connected, and the phase ends on the connection or on the
        // 400th tick. Once quickTicks is 0 the test stops at its first part, so the interval is
        // set just once.
        if (quickTicks > 0 && (runner.ConnectedShown() || --quickTicks == 0)) {
            quickTicks = 0;
            display.setInterval(100);
        }
    });
    display.start(5);
    // Blocks until something ends the loop; the status given to app.exit, as in listener.ended,
    // comes back here.
    int status = app.exec();
    runner.Selected().RemoveMonitor(trace.Trace());
    runner.Selected().RemoveMonitor(record.Record());
    terminal.Note("ended at cycle " + std::to_string(runner.Selected().world.game.seeTime));
    return status;
}
