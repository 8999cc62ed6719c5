#pragma once
// The start of a client process without its window: reading the command
// line, choosing the settings, and either replaying a message log or
// playing the named role on the server until the process is ended.
//
// A windowed start uses PrepareLaunch too and hands its settings to the
// dialog; RunHeadless is the terminal's stand-in for that dialog.

#include "CClientStartup.h"
#include "CCommandLine.h"

#include <ostream>
#include <string>
#include <vector>

class QCoreApplication;

struct ClientLaunch {
    ClientOptions options;
    WordSlots wordSlots;
    int wordCount = 0;
    StartupChoice choice;
    // Set when the process should end before anything starts (help shown,
    // bad command line): what to print and the exit status.
    bool exitNow = false;
    int exitCode = 0;
    std::string message; // for standard output (help)
    std::string error;   // for standard error
};

// arguments: without the program path. infoPath: where client.ini is.
ClientLaunch PrepareLaunch(const std::vector<std::string>& arguments, const std::string& programName,
                           const std::string& infoPath = kInfoFileName);

// --replay: plays the log off-line and prints the commands to out; a summary
// and diagnostics go to err. Returns the exit status.
int RunReplayFile(const ClientLaunch& launch, std::ostream& out, std::ostream& err);

// Plays the chosen role on the server, reporting on out, until the event
// loop ends (SIGINT or SIGTERM). Returns the exit status.
int RunHeadless(QCoreApplication& app, const ClientLaunch& launch, std::ostream& out, std::ostream& err);
