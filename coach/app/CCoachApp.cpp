#include "CCoachApp.h"

#include "CCoachView.h"
#include "CMainFrame.h"
#include "CQuitOnSignal.h"
#include "CoachMenus.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

CCoachApp::CCoachApp(int argc, char** argv) : argCount(argc), argValues(argv) {}

CCoachApp::~CCoachApp() = default;

bool CCoachApp::InitInstance()
{
    QCoreApplication::setOrganizationName(QString::fromUtf8(kSettingsKey));
    QCoreApplication::setApplicationName(QString::fromUtf8(kAppTitle));

    mainFrame_ = std::make_unique<CMainFrame>();
    mainFrame_->show();
    // Let the window appear before a long replay keeps the program busy.
    QCoreApplication::processEvents();

    CCoachDoc& document = mainFrame_->Document();
    const int count = argCount > 0 ? argCount - 1 : 0;
    document.StartAgent(count, argCount > 0 ? argValues + 1 : argValues);
    for (const std::string& ignored : document.IgnoredArguments())
        std::fprintf(stderr, "coach: ignoring argument '%s' (no such setting; see coach --help)\n", ignored.c_str());

    // A log that cannot be opened is skipped, as the settings say; the user
    // still learns of it, on the terminal and at the end of the console.
    auto problem = [&document](const std::string& text) {
        std::fprintf(stderr, "coach: %s\n", text.c_str());
        document.AppendLine(text);
    };
    const CCoachAgent& agent = *document.Agent();
    if (agent.off_coach && !document.replayReader.IsOpen())
        problem("cannot read the message log '" + agent.mat_file_name + "' to replay");
    if (!agent.off_coach && agent.do_mat_log && !document.messageLog.IsOpen())
        problem("cannot write the message log '" + agent.mat_file_name + "'");
    if (agent.do_act_log && !document.actionLog.IsOpen())
        problem("cannot write the action log '" + agent.act_file_name + "'");
    // The window stays open whatever the server does; a server that never
    // answers the init is named at the end of the console.
    if (!agent.off_coach && agent.connected == 1) {
        QTimer::singleShot(CCoachSession::kAnswerWaitMs, Qt::PreciseTimer, mainFrame_.get(), [&document] {
            const CCoachAgent* now = document.Agent();
            if (now && now->connected == 1 && !now->PeerRule().Locked())
                document.AppendLine("no answer from " + now->host + ":" + std::to_string(now->serverPort));
        });
    }
    return true;
}

bool CoachDisplayAvailable()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return true;
    }
    return false;
}

int RunCoachWindow(int argc, char** argv)
{
    QApplication application(argc, argv);
    CQuitOnSignal quit(application); // Ctrl-C and SIGTERM end it with status 0
    CCoachApp coach(argc, argv);
    if (!coach.InitInstance())
        return 1;
    return QApplication::exec();
}
