// Squadstart: the dialog when a display is there, otherwise one Load from
// squadstart.ini reported on the terminal. The choice is made before any
// application object exists, because a window application aborts without
// a display.

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>

#include "CQtProcessStarter.h"
#include "CSquadstartDlg.h"
#include "DisplayProbe.h"
#include "HeadlessLaunch.h"
#include "LauncherOptions.h"

namespace {

// The client installed beside the launcher.
QString DefaultClientPath() { return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("client")); }

} // namespace

int main(int argc, char** argv)
{
    const LauncherOptions options =
        ParseLauncherOptions(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    if (!options.error.empty()) {
        std::cerr << "Squadstart: " << options.error << "\nTry 'Squadstart --help'.\n";
        return 2;
    }
    if (options.help) {
        std::cout << LauncherUsage("Squadstart");
        return 0;
    }

    // The settings directory is the one we are started in, captured once.
    const QString startDirectory = QDir::currentPath();
    CQtProcessStarter starter;

    const bool named = !options.noWindow && DisplayAvailable(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                                                             std::getenv("QT_QPA_PLATFORM"));
    // A display that is named but cannot be opened is no display either.
    const DisplayCheck display = named ? CheckDisplay() : DisplayCheck{};
    const bool window = named && display.Usable();
    if (!window) {
        QCoreApplication app(argc, argv);
        if (named) {
            std::cout << "Squadstart: " << display.problem
                      << "; loading from the settings file without a window (see --help)\n"
                      << std::flush;
        } else if (!options.noWindow) {
            std::cout << "Squadstart: no display; loading from the settings file without a "
                         "window (see --help)\n"
                      << std::flush;
        }
        return RunHeadlessLaunch(startDirectory.toLocal8Bit().toStdString(),
                                 DefaultClientPath().toLocal8Bit().toStdString(),
                                 QDir::currentPath().toLocal8Bit().toStdString(), starter, std::cout);
    }

    QApplication app(argc, argv);
    CSquadstartDlg dialog(startDirectory, DefaultClientPath(), starter);
    dialog.exec();
    return 0;
}
