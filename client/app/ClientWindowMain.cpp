// The window program of the client: started by "client" when a display is
// there, with the client's own command line; runs the dialog.

#include "ClientLaunch.h"
#include "ClientWindow.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    ClientLaunch launch = PrepareLaunch(arguments, "client");
    return RunWindow(argc, argv, launch);
}
