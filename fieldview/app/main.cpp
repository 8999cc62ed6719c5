// fieldview: watches a match live on any server, plays game logs, and draws
// pictures of any moment. The choice between window, picture and terminal
// is made before any application object exists, because a window
// application cannot start without a display.

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>

#include "CQuitOnSignal.h"
#include "DisplayProbe.h"
#include "FieldViewWindow.h"
#include "FieldWidget.h"
#include "GameLogReader.h"
#include "HeadlessMonitor.h"
#include "MatchReport.h"
#include "Picture.h"
#include "ViewerOptions.h"
#include "ViewerSettings.h"

using namespace fv;

namespace {

// Starts from the default colours and replaces those whose setting QColor can parse, so an empty
// or misspelt colour keeps its default.
FieldColours ColoursOf(const ViewerSettings& s)
{
    FieldColours c;
    auto pick = [](const std::string& text, QColor& colour) {
        const QColor chosen(QString::fromStdString(text));
        if (chosen.isValid())
            colour = chosen;
    };
    pick(s.leftColour, c.left);
    pick(s.rightColour, c.right);
    pick(s.fieldColour, c.field);
    pick(s.ballColour, c.ball);
    return c;
}

// Names a cycle as the messages show it: time 3000 with step 0 gives "3000", with step 2 "3000,2".
// The step is left out unless it is positive.
std::string CycleText(int time, int step)
{
    return step > 0 ? std::to_string(time) + "," + std::to_string(step) : std::to_string(time);
}

int MakePicture(int argc, char** argv, const ViewerOptions& o, const GameLog& log, const ViewerSettings& settings)
{
    const int frame = log.FindFrame(o.pngTime, o.pngStep);
    // Checked before the application object exists, so a wrong cycle is reported without starting
    // Qt. The range is added only for a log with frames, because front() and back() need one.
    if (frame < 0) {
        std::cerr << "fieldview: " << o.logPath << " has no frame at cycle " << CycleText(o.pngTime, o.pngStep);
        if (!log.Empty())
            std::cerr << " (its cycles run from " << log.frames.front().time << " to " << log.frames.back().time << ")";
        std::cerr << "\n";
        return 1;
    }
    // Pictures never need a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform while this object is constructed, so the variable has to be set before
    // it.
    QGuiApplication app(argc, argv);
    Trails trails;
    if (o.trails)
        trails = CollectTrails(log, o.trailsFrom, o.trailsTo, frame);
    std::string error;
    // A null pointer, not an empty Trails, stands for a picture without trails.
    if (!WritePicture(log, frame, o.width, o.height, ColoursOf(settings), o.trails ? &trails : nullptr, o.pngPath,
                      error)) {
        std::cerr << "fieldview: " << error << "\n";
        return 1;
    }
    std::cout << "fieldview: wrote " << o.pngPath << " (cycle " << CycleText(o.pngTime, o.pngStep) << ", " << o.width
              << "x" << o.height << (o.trails ? ", trails" : "") << ")\n";
    return 0;
}

} // namespace

// Returns 2 for bad options, 1 when a log, picture or server start fails, and otherwise 0 or the
// event loop's code.
int main(int argc, char** argv)
{
    // With argc 0 the range is empty; a fixed argv + 1 would start past its end.
    const ViewerOptions o = ParseViewerOptions(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    if (!o.error.empty()) {
        std::cerr << "fieldview: " << o.error << "\nTry 'fieldview --help'.\n";
        return 2;
    }
    if (o.help) {
        std::cout << ViewerUsage("fieldview");
        return 0;
    }
    const std::string settingsPath = DefaultSettingsPath();
    ViewerSettings settings;
    // Without a path the settings keep their defaults.
    if (!settingsPath.empty())
        settings.Load(settingsPath);
    // --no-window style requests settle this first: when o.noWindow is set, the environment is not
    // looked at.
    const bool named = !o.noWindow && DisplayAvailable(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                                                       std::getenv("QT_QPA_PLATFORM"));
    // A display that is named but cannot be opened is no display either
    // (a window application aborts without one); pictures need none at all.
    const DisplayCheck check = named && !o.png ? CheckDisplay() : DisplayCheck{};
    // For a picture the check was skipped, so its result is not consulted here; otherwise a named
    // display must also be usable.
    const bool display = named && (o.png || check.Usable());
    const std::string noDisplay = named && !display ? check.problem : std::string("no display");

    auto log = std::make_unique<GameLog>();
    if (!o.logPath.empty()) {
        std::string error;
        // Read before any application object is made, so an unreadable log ends the program the
        // same way with or without a display.
        if (!GameLogReader::ReadFile(o.logPath, *log, error)) {
            std::cerr << "fieldview: " << error << "\n";
            return 1;
        }
        // Comes before the display test, so a picture is drawn even where no window could open.
        if (o.png)
            return MakePicture(argc, argv, o, *log, settings);
        if (!display) {
            if (!o.noWindow)
                std::cout << "fieldview: " << noDisplay << "; the log's summary instead (see --help)\n";
            WriteLogSummary(*log, o.logPath, std::cout);
            return 0;
        }
    } else if (!display) {
        // The core application needs no display, yet provides the event loop that the monitor's
        // timers and Run depend on. It is declared first and so destroyed last, after the monitor.
        QCoreApplication app(argc, argv);
        CQuitOnSignal quit(app);
        // Explains the fallback only to someone who did not ask for it.
        if (!o.noWindow)
            std::cout << "fieldview: " << noDisplay << "; reporting on the terminal (see --help)\n" << std::flush;
        HeadlessMonitor monitor(o.host, static_cast<std::uint16_t>(o.port), std::cout, std::cerr);
        return monitor.Run();
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("fieldview"));
    CQuitOnSignal quit(app);
    FieldViewWindow window(settings, settingsPath);
    if (o.logPath.empty()) {
        std::string error;
        if (!window.WatchServer(o.host, static_cast<std::uint16_t>(o.port), error)) {
            std::cerr << "fieldview: " << error << "\n";
            return 1;
        }
    } else {
        // Skipped lines do not stop playback. Reading notes.front() relies on the reader leaving
        // at least one note whenever it counts a skipped line.
        if (log->skippedLines > 0) {
            std::cerr << "fieldview: " << o.logPath << ": " << log->skippedLines << " line(s) skipped (first: line "
                      << log->notes.front().line << ": " << log->notes.front().text << ")\n";
        }
        // Trails are collected while log still owns the frames; the move into PlayLog below leaves
        // it null.
        if (o.trails)
            window.SetTrails(CollectTrails(*log, o.trailsFrom, o.trailsTo));
        window.PlayLog(std::move(log), QString::fromStdString(o.logPath));
    }
    window.show();
    const int code = QApplication::exec();
    // When the loop ends through a signal no close event needs to have reached the window, so the
    // goodbye and the settings are seen to here. After an ordinary close this call adds nothing.
    window.Finish();
    return code;
}
