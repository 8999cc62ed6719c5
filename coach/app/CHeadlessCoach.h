#pragma once
// The coach without a window: console lines go to standard output as they
// come (newest last), the five commands are read from standard input, and
// the watchdog ends the program once the server falls silent.

#include "CCoachSession.h"
#include "CConsoleInput.h"
#include "CWatchdog.h"

#include <QTimer>

#include <cstdio>
#include <memory>
#include <string>

class CHeadlessCoach : public CCoachSession {
public:
    explicit CHeadlessCoach(std::FILE* console = stdout);
    ~CHeadlessCoach() override;

    // Starts the agent from the program's arguments (program name excluded)
    // and begins reading commands from standard input.
    void Start(int argCount, const char* const* argValues);
    // A typed line: one of the five commands, "quit", "help" or nothing.
    void RunLine(const std::string& line);

    void ShowMessage(const std::string& text) override;
    void StartWatchdog() override { watchdog_.Start(); }
    void NoteTraffic() override { watchdog_.NoteTraffic(); }
    void ServerRefused(std::string_view reply) override;

private:
    void InputEnded();
    void Quit(int code);
    // After a connect: the init reply must come within kAnswerWaitMs.
    void AwaitAnswer();
    void AnswerOverdue();

    std::FILE* console_;
    CWatchdog watchdog_;
    std::unique_ptr<CConsoleInput> input_;
    QTimer answerTimer_;
    bool startFailed_ = false;
    bool quitting_ = false;
};

// The whole headless program: QCoreApplication, session, event loop.
int RunHeadlessCoach(int argc, char** argv);
