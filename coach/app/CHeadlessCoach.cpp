/*
 * Runs the coach without a window: console lines go to the given stream, commands come from
 * standard input, and the Qt event loop drives the input and the timers. Start makes the agent,
 * connects or replays, and then begins to listen for input. Quit ends the run on a quit command,
 * at the end of input, after a missing answer, a refusal or a silent server. The exit status is 0
 * for a normal end and 1 when the start, the replay or the server's answer failed.
 */
#include "CHeadlessCoach.h"

#include "CQuitOnSignal.h"
#include "CoachCommandTable.h"

#include <QCoreApplication>
#include <QTimer>

#include <unistd.h>

CHeadlessCoach::CHeadlessCoach(std::FILE* console)
    : console_(console), watchdog_([this] {
          // The server fell silent: close everything without a bye and end.
          Close();
          Quit(0);
      })
{
    answerTimer_.setSingleShot(true);
    answerTimer_.setTimerType(Qt::PreciseTimer); // a coarse one may fire 5% early
    QObject::connect(&answerTimer_, &QTimer::timeout, &answerTimer_, [this] { AnswerOverdue(); });
}

CHeadlessCoach::~CHeadlessCoach() = default;

void CHeadlessCoach::ShowMessage(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), console_);
    std::fputc('\n', console_);
    // Flushed line by line, so a reader on a pipe sees each line at once.
    std::fflush(console_);
}

void CHeadlessCoach::Start(int argCount, const char* const* argValues)
{
    NewAgent();
    StartAgent(argCount, argValues);
    for (const std::string& argument : IgnoredArguments())
        std::fprintf(stderr, "coach: ignoring argument '%s' (no such setting; see coach --help)\n", argument.c_str());
    CCoachAgent& agent = *Agent();
    if (agent.off_coach) {
        if (!replayReader.IsOpen()) {
            std::fprintf(stderr, "coach: cannot read the message log '%s' to replay\n", agent.mat_file_name.c_str());
            Close();
            Quit(1);
            return;
        }
        if (isatty(STDIN_FILENO))
            std::fprintf(stderr, "coach: replay finished; type statics, or quit (Ctrl+D) to end\n");
    } else {
        // Kept for InputEnded: when input ends with no connection, a failed start gives status 1
        // rather than 0.
        startFailed_ = agent.connected == 0;
        AwaitAnswer();
        if (agent.do_mat_log && !messageLog.IsOpen())
            std::fprintf(stderr, "coach: cannot write the message log '%s'\n", agent.mat_file_name.c_str());
    }
    if (agent.do_act_log && !actionLog.IsOpen())
        std::fprintf(stderr, "coach: cannot write the action log '%s'\n", agent.act_file_name.c_str());
    input_ = std::make_unique<CConsoleInput>(
        STDIN_FILENO, [this](const std::string& line) { RunLine(line); }, [this] { InputEnded(); });
}

void CHeadlessCoach::RunLine(const std::string& line)
{
    if (line.find_first_not_of(" \t\r") == std::string::npos)
        return;
    if (const CoachCommand* command = FindCoachCommand(line)) {
        command->run(*this);
        AwaitAnswer(); // a connect waits for its answer again
        return;
    }
    // Trimmed at both ends, so "  quit \r" still matches "quit". The search for a first character
    // cannot fail, as blank lines have returned above.
    std::string word = line.substr(line.find_first_not_of(" \t"));
    word = word.substr(0, word.find_last_not_of(" \t\r") + 1);
    if (word == "quit" || word == "exit") {
        Close();
        Quit(0);
        return;
    }
    if (word == "help")
        std::fputs("commands: connect, statics, disconnect, eye on, look, quit\n", stdout);
    else
        std::fprintf(stderr,
                     "coach: unknown command '%s'; commands: connect, statics, disconnect, eye on, look, quit\n",
                     word.c_str());
}

void CHeadlessCoach::InputEnded()
{
    // The end of standard input ends an off-line run and a coach that is
    // not connected; a connected coach runs on until the server falls silent.
    CCoachAgent* agent = Agent();
    if (!agent || agent->off_coach) {
        Close();
        Quit(0);
    } else if (agent->connected == 0 && !watchdog_.IsRunning()) {
        Close();
        Quit(startFailed_ ? 1 : 0);
    }
}

void CHeadlessCoach::AwaitAnswer()
{
    CCoachAgent* agent = Agent();
    // A wait already running is left alone, so commands typed meanwhile do not push its deadline
    // back.
    if (agent && agent->connected == 1 && !agent->PeerRule().Locked() && !answerTimer_.isActive())
        answerTimer_.start(kAnswerWaitMs);
}

void CHeadlessCoach::AnswerOverdue()
{
    CCoachAgent* agent = Agent();
    // The answer or a disconnect may have come since the timer was started; then there is nothing
    // to report.
    if (!agent || agent->connected == 0 || agent->PeerRule().Locked())
        return;
    std::fprintf(stderr, "coach: no answer from %s:%d\n", agent->host.c_str(), static_cast<int>(agent->serverPort));
    Close();
    Quit(1);
}

void CHeadlessCoach::ServerRefused(std::string_view reply)
{
    CCoachAgent* agent = Agent();
    if (!agent || agent->off_coach || quitting_)
        return;
    // With the prefix's 7 characters and the closing bracket removed, "(error no_such_team)"
    // becomes "no_such_team"; a reply without the prefix is kept from its start.
    std::string reason(reply.substr(reply.rfind("(error ", 0) == 0 ? 7 : 0));
    while (!reason.empty() && (reason.back() == ')' || reason.back() == '\n'))
        reason.pop_back();
    // The reply comes from the network, so bytes outside printable ASCII become '?' and cannot
    // upset the terminal.
    for (char& c : reason)
        c = (c >= 0x20 && c < 0x7f) ? c : '?';
    std::fprintf(stderr, "coach: the server refused the coach of '%s': %s\n", agent->team_name.c_str(),
                 reason.substr(0, 200).c_str());
    // Called from inside the agent's receive: close it once that has returned.
    Quit(1);
    QTimer::singleShot(0, QCoreApplication::instance(), [this] { Close(); });
}

void CHeadlessCoach::Quit(int code)
{
    // The first call decides the exit status; later ones change nothing.
    if (quitting_)
        return;
    quitting_ = true;
    watchdog_.Stop();
    answerTimer_.stop();
    // exit() before the event loop runs would be lost: queue it.
    QTimer::singleShot(0, QCoreApplication::instance(), [code] { QCoreApplication::exit(code); });
}

int RunHeadlessCoach(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    CQuitOnSignal quit(app); // Ctrl-C and SIGTERM end it with status 0
    // Declared after app, so the coach with its timers and notifier is destroyed while the
    // application object still exists.
    CHeadlessCoach coach;
    coach.Start(argc - 1, argv + 1);
    return app.exec();
}
