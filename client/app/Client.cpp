// The client program: plays one player of a team on a soccer simulation
// server. With a display it opens its window; without one it reports on
// the terminal.

#include "ClientLaunch.h"
#include "ClientWindow.h"

#include <QCoreApplication>

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    ClientLaunch launch = PrepareLaunch(arguments, "client");
    if (WindowWanted(launch)) // a display: the dialog "Soccer Client"
        return RunWindow(argc, argv, launch);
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
