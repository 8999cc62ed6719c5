#include "CCoachApp.h"

#include "CCoachView.h"
#include "CMainFrame.h"
#include "CoachMenus.h"

#include <QApplication>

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
        std::fprintf(stderr, "coach: ignoring argument '%s' (not a setting)\n", ignored.c_str());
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
    CCoachApp coach(argc, argv);
    if (!coach.InitInstance())
        return 1;
    return QApplication::exec();
}
