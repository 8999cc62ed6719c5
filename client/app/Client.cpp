// The client program: plays one player of a team on a soccer simulation
// server. With a display it opens its window (the program client-window
// beside it, given the same command line); without one it reports on the
// terminal and loads no window library.

#include "CWindowProgram.h"
#include "ClientLaunch.h"
#include "DisplayProbe.h"

#include <QCoreApplication>

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    ClientLaunch launch = PrepareLaunch(arguments, "client");
    if (CWindowProgram::Wanted(launch)) { // a display: the dialog "Soccer Client"
        DisplayCheck display = CheckDisplay();
        if (display.Usable()) {
            CWindowProgram::Exec(argv);
            std::cerr << "client: cannot start " << CWindowProgram::Path() << "; playing without a window\n";
        } else {
            std::cerr << "client: " << display.problem << "; playing without a window\n";
        }
    }
    if (launch.exitNow) {
        std::cout << launch.message;
        std::cerr << launch.error;
        return launch.exitCode;
    }
    if (!launch.options.replayFile.empty())
        return RunReplayFile(launch, std::cout, std::cerr);

    QCoreApplication app(argc, argv);
    return RunHeadless(app, launch, std::cout, std::cerr);
}
