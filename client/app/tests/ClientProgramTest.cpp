// The client program itself, run as a process: help, a bad role, a replay,
// and a whole start against a scripted server with the trace on.

#include "CScriptedServer.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#ifndef CLIENT_PATH
#error CLIENT_PATH must name the client program
#endif

namespace {

// Runs the built client as a child process and judges it from outside: exit status, terminal
// output, trace and record files, and the datagrams a scripted server receives. RunClient serves
// runs that end by themselves and returns this struct; tests that must act while the client lives
// drive a QProcess directly. Most runs have the display variables removed so that the client plays
// on the terminal, and two tests put some back. Across the tests, status 2 means a rejected
// command line, 1 a run that could not get going, and 0 a normal end, including one by terminate.
struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Without a display the client reports on the terminal; the tests run with
// QT_QPA_PLATFORM set, which would give it a window.
QProcessEnvironment HeadlessEnvironment()
{
    // Starts from the full system environment, so that library paths and the like still reach the
    // child, and takes out just the display variables.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

ProgramRun RunClient(const QStringList& arguments)
{
    QProcess process;
    process.setProcessEnvironment(HeadlessEnvironment());
    process.start(CLIENT_PATH, arguments);
    // Blocks for at most 10 seconds. If the client is still running then, the QProcess destructor
    // kills it on return.
    process.waitForFinished(10000);
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

// Reads to the end of the stream without asking for a size, which matters for files under /proc,
// whose reported size is 0. A file that cannot be opened gives an empty string.
std::string ReadFile(const QString& path)
{
    std::ifstream in(path.toStdString());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(PlayerClientProgram, HelpAndBadCommandLines)
{
    ProgramRun help = RunClient({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* part :
         {"TEAM ROLE", "offenderright", "Defender Left", "--trace FILE", "--replay FILE", "client.ini"})
        EXPECT_NE(help.out.find(part), std::string::npos) << part;

    // On the terminal an unknown role is an error, whereas the window opens with the same words
    // and shows no role chosen.
    ProgramRun striker = RunClient({"teamName", "striker", "localhost", "6000"});
    EXPECT_EQ(striker.exitCode, 2);
    EXPECT_NE(striker.err.find("unknown role \"striker\""), std::string::npos) << striker.err;

    // --tracefile begins with --trace but must not be accepted as it.
    ProgramRun option = RunClient({"--tracefile", "x", "teamName", "goalie", "localhost", "6000"});
    EXPECT_EQ(option.exitCode, 2);
    EXPECT_NE(option.err.find("unknown option --tracefile"), std::string::npos) << option.err;

    ProgramRun unreachable = RunClient({"teamName", "goalie", "no.such.host.invalid", "6000"});
    EXPECT_EQ(unreachable.exitCode, 1);
    // A failed connection is reported on standard output, like the other status lines; complaints
    // about the command line go to standard error.
    EXPECT_NE(unreachable.out.find("Could not connect to Server."), std::string::npos) << unreachable.out;
}

TEST(PlayerClientProgram, ReplaysAMessageLogWithoutANetwork)
{
    QTemporaryDir dir;
    QString logPath = dir.filePath("match.log");
    std::ofstream(logPath.toStdString()) << "(init r 5 before_kick_off)\n(hear 0 referee kick_off_r)\n"
                                            "(see 3 ((ball) 1.5 0) ((line l) 20 90))\n";
    ProgramRun run = RunClient({"--replay", logPath, "Blues", "goalie"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Each output line is the cycle followed by the command. The init comes first although the log
    // holds just the server's side; the catch belongs to cycle 3, where the ball is 1.5 away.
    EXPECT_EQ(run.out, "0 (init Blues (version 5.00) (goalie))\n0 (move -50.000000 0.000000)\n3 (catch 0.000000)\n");
    EXPECT_NE(run.err.find("replayed 3 messages (1 see)"), std::string::npos) << run.err;
}

TEST(PlayerClientProgram, PlaysARoleFromTheCommandLineUntilItIsEnded)
{
    QTemporaryDir dir;
    QString tracePath = dir.filePath("trace.txt");
    CScriptedServer server;
    // The replies go out in this order, and the order matters: play_on has to reach the player
    // before the see message for the expected answer to be a dash.
    server.Script("(init ", {"(init l 1 before_kick_off)",
                             "(sense_body 0 (view_mode high normal) (stamina 8000 1) (speed 0) (head_angle 0) (kick 0) "
                             "(dash 0) (turn 0) (say 0) (turn_neck 0))",
                             "(hear 0 referee play_on)", "(see 1 ((flag r 0) 87.5 0) ((ball) 10 0) ((line r) 50 90))"});
    QProcess client;
    client.setProcessEnvironment(HeadlessEnvironment());
    client.start(CLIENT_PATH,
                 {"--trace", tracePath, "teamName", "goalie", "127.0.0.1", QString::number(server.Port())});
    ASSERT_TRUE(client.waitForStarted(5000));
    ASSERT_TRUE(server.WaitForDatagrams(3, 8000));
    // Compared as a whole, so an additional or reordered command fails too: init, then the move
    // after the init reply, then one dash for the see of cycle 1.
    EXPECT_EQ(server.Texts(), (std::vector<std::string>{"(init teamName (version 5.00) (goalie))",
                                                        "(move -50.000000 0.000000)", "(dash 100.000000)"}));
    // Without a display no window library is loaded.
    std::string maps = ReadFile("/proc/" + QString::number(client.processId()) + "/maps");
    // The core library has to be found first. Without this check an unreadable maps file would
    // give an empty text, and the two checks for absent libraries would pass for nothing.
    EXPECT_NE(maps.find("libQt6Core"), std::string::npos);
    EXPECT_EQ(maps.find("libQt6Widgets"), std::string::npos);
    EXPECT_EQ(maps.find("libQt6Gui"), std::string::npos);
    std::string out;
    SpinUntil(
        [&] {
            // Reading drains the process buffer, so the pieces are gathered in out and added to
            // again after the end.
            out += client.readAllStandardOutput().toStdString();
            return out.find("Connected") != std::string::npos;
        },
        5000);
    // On Unix this sends SIGTERM. A normal exit with status 0 shows that the client handles the
    // signal and is not killed by it.
    client.terminate();
    ASSERT_TRUE(client.waitForFinished(5000));
    out += client.readAllStandardOutput().toStdString();
    EXPECT_EQ(client.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(client.exitCode(), 0);
    // The number is missing before the init reply and present after it, so both lines together
    // show when the title changes.
    EXPECT_NE(out.find("teamName's Goalie: Connecting to Server...\n"), std::string::npos) << out;
    EXPECT_NE(out.find("teamName's Goalie #1: Connected\n"), std::string::npos) << out;
    // Just cycle 1, the one with a see message, has a row. The ball is 10 straight ahead of a
    // player at x -30, which gives ballX -20.
    EXPECT_EQ(ReadFile(tracePath), "# cycle bodyDirection headAngle selfX selfY ballX ballY commands\n"
                                   "1 0.000 0.000 -30.000 0.000 -20.000 0.000 (dash 100.000000)\n");
}

} // namespace

namespace {

TEST(PlayerClientProgram, WithADisplayTheWindowProgramTakesOverTheSameCommandLine)
{
    QTemporaryDir runtime;
    QProcessEnvironment environment = HeadlessEnvironment();
    // One of the removed variables is put back, which is enough to count as a display.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_RUNTIME_DIR", runtime.path());

    // Help stays on the terminal even with a display.
    QProcess help;
    help.setProcessEnvironment(environment);
    help.start(CLIENT_PATH, {"--help"});
    ASSERT_TRUE(help.waitForFinished(10000));
    EXPECT_EQ(help.exitCode(), 0);
    EXPECT_NE(help.readAllStandardOutput().indexOf("TEAM ROLE"), -1);

    // So does a replay.
    QString logPath = runtime.filePath("match.log");
    std::ofstream(logPath.toStdString()) << "(init l 2 before_kick_off)\n";
    QProcess replay;
    replay.setProcessEnvironment(environment);
    replay.start(CLIENT_PATH, {"--replay", logPath, "Reds", "defenderright"});
    ASSERT_TRUE(replay.waitForFinished(10000));
    EXPECT_EQ(replay.exitCode(), 0);
    // A field player's init has no (goalie) part but keeps the blank before the closing
    // parenthesis.
    EXPECT_EQ(replay.readAllStandardOutput().toStdString(),
              "0 (init Reds (version 5.00) )\n0 (move -30.000000 10.000000)\n");

    CScriptedServer server;
    QProcess client;
    client.setProcessEnvironment(environment);
    client.start(CLIENT_PATH, {"teamName", "defenderleft", "127.0.0.1", QString::number(server.Port())});
    ASSERT_TRUE(client.waitForStarted(5000));
    ASSERT_TRUE(server.WaitForDatagrams(1, 8000));
    EXPECT_EQ(server.received[0].text, "(init teamName (version 5.00) )");
    // Read after the first datagram, when start-up is over, and under the id of the process that
    // was started: the window library is loaded in that same process.
    std::string maps = ReadFile("/proc/" + QString::number(client.processId()) + "/maps");
    EXPECT_NE(maps.find("libQt6Widgets"), std::string::npos);
    client.terminate();
    ASSERT_TRUE(client.waitForFinished(5000));
    EXPECT_EQ(client.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(client.exitCode(), 0);
}

} // namespace

namespace {

// How a client on the terminal ends against servers that refuse it, never
// answer, or fall silent once it is connected: what it says and its status.
struct EndCase {
    const char* name;
    // Empty together with refuse false means the server listens but never answers.
    std::vector<std::string> replies; // sent from the server's session port after the init
    bool refuse;                      // answer the init with an error from the init port
    bool listening;                   // false: nothing listens on the port
    QStringList options;
    int exitCode;
    // PORT in this text is replaced by the real port before comparing.
    const char* line;       // the line it ends with, before "ended at cycle"
    double atLeast, atMost; // seconds from start to end
};

TEST(PlayerClientProgram, EndsAndExitStatusesAgainstScriptedServers)
{
    // The lower time limits lie just under the wait in force: 0.9 for a wait of 1 and 1.4 for 1.5.
    // Without the option the client must hold out for at least 4.8 seconds. Falling silent after a
    // connection ends with status 0, while never connecting ends with 1.
    const EndCase cases[] = {
        {"refused",
         {},
         true,
         true,
         {},
         1,
         "Reds's Offender Left: the server refused: no_more_team_or_player_or_goalie",
         0,
         8},
        {"never answers", {}, false, true, {}, 1, "Reds's Offender Left: no answer from 127.0.0.1:PORT", 4.8, 12},
        {"nothing listens",
         {},
         false,
         false,
         {"--server-wait", "1"},
         1,
         "Reds's Offender Left: no answer from 127.0.0.1:PORT",
         0.9,
         8},
        {"gone after connecting",
         {"(init l 4 before_kick_off)", "(see 3 ((ball) 10 0) ((line r) 50 90))"},
         false,
         true,
         {"--server-wait", "1.5"},
         0,
         "Reds's Offender Left #4: the server has been silent for 1.5 s",
         1.4,
         9},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto server = std::make_unique<CScriptedServer>();
        // Taken before the server may be destroyed, because the client still needs a port number
        // to call.
        const QString port = QString::number(server->Port());
        if (c.refuse)
            server->Script("(init ", {});
        else if (!c.replies.empty())
            server->Script("(init ", c.replies);
        // Destroying the server closes its socket, so nothing listens on the port any more. The
        // client must still wait its time and end with the same line as for a silent server.
        if (!c.listening)
            server.reset();
        QProcess client;
        client.setProcessEnvironment(HeadlessEnvironment());
        QElapsedTimer clock;
        clock.start();
        client.start(CLIENT_PATH, c.options + QStringList{"Reds", "offenderleft", "127.0.0.1", port});
        ASSERT_TRUE(client.waitForStarted(5000));
        if (c.refuse) {
            // The refusal has to wait for the init: until that datagram arrives the server has no
            // client address to send to.
            ASSERT_TRUE(server->WaitForDatagrams(1, 5000));
            server->Send("(error no_more_team_or_player_or_goalie)", false);
        }
        // The limit of 20 seconds is above the largest atMost, so a client that is merely slow
        // fails on the time check with its measured seconds.
        ASSERT_TRUE(SpinUntil([&] { return client.state() == QProcess::NotRunning; }, 20000));
        const double seconds = static_cast<double>(clock.elapsed()) / 1000.0;
        EXPECT_EQ(client.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(client.exitCode(), c.exitCode);
        EXPECT_GE(seconds, c.atLeast);
        EXPECT_LE(seconds, c.atMost);
        std::string out = client.readAllStandardOutput().toStdString();
        std::string line = c.line;
        if (std::size_t at = line.find("PORT"); at != std::string::npos)
            line.replace(at, 4, port.toStdString());
        // The added line end makes sure the text closes its line, so further words after the
        // reason would fail.
        EXPECT_NE(out.find(line + "\n"), std::string::npos) << out;
        EXPECT_NE(out.find(": ended at cycle"), std::string::npos) << out;
    }
}

TEST(PlayerClientProgram, AServerWaitOfZeroWaitsForEver)
{
    CScriptedServer server; // never answers
    QProcess client;
    client.setProcessEnvironment(HeadlessEnvironment());
    client.start(CLIENT_PATH, {"--server-wait", "0", "Reds", "goalie", "127.0.0.1", QString::number(server.Port())});
    ASSERT_TRUE(client.waitForStarted(5000));
    // A zero taken literally as the time limit would have ended the client long before this.
    SpinFor(1500);
    EXPECT_EQ(client.state(), QProcess::Running);
    client.terminate();
    ASSERT_TRUE(client.waitForFinished(5000));
    EXPECT_EQ(client.exitCode(), 0);

    // Negative, non-numeric and empty values are refused, and so is 1e3, although it can be read
    // as a number. The status is 2, as for other bad command lines.
    for (const char* bad : {"-1", "abc", "", "1e3"}) {
        ProgramRun run = RunClient({"--server-wait", bad, "Reds", "goalie", "127.0.0.1", "6000"});
        EXPECT_EQ(run.exitCode, 2) << bad;
        EXPECT_NE(run.err.find("--server-wait needs"), std::string::npos) << run.err;
    }
}

// --record writes what the player took from the server, and --replay of
// that file sends what the live player sent.
TEST(PlayerClientProgram, ARecordReplaysToTheSameCommands)
{
    QTemporaryDir dir;
    const QString recordPath = dir.filePath("goalie.log");
    CScriptedServer server;
    const std::vector<std::string> messages = {
        "(init l 1 before_kick_off)",
        "(sense_body 0 (view_mode high normal) (stamina 8000 1) (speed 0) (head_angle 0) (kick 0) (dash 0) (turn 0) "
        "(say 0) (turn_neck 0))",
        "(hear 0 referee play_on)",
        "(see 1 ((flag r 0) 87.5 0) ((ball) 10 0) ((line r) 50 90))",
        "(see 2 ((flag r 0) 80 5) ((ball) 0.8 -20) ((line r) 45 80))",
    };
    server.Script("(init ", messages);
    QProcess client;
    client.setProcessEnvironment(HeadlessEnvironment());
    // The short server wait lets the client end by itself once the messages run out, so the record
    // is complete when it is read.
    client.start(CLIENT_PATH, {"--record", recordPath, "--server-wait", "1", "teamName", "goalie", "127.0.0.1",
                               QString::number(server.Port())});
    ASSERT_TRUE(client.waitForStarted(5000));
    ASSERT_TRUE(SpinUntil([&] { return client.state() == QProcess::NotRunning; }, 8000));
    EXPECT_EQ(client.exitCode(), 0);
    std::string expected;
    for (const std::string& message : messages)
        expected += message + "\n";
    // The record holds the server's messages word for word, one per line, with none of the
    // player's own commands.
    EXPECT_EQ(ReadFile(recordPath), expected);

    ProgramRun replay = RunClient({"--replay", recordPath, "teamName", "goalie"});
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    std::vector<std::string> replayed;
    std::istringstream lines(replay.out);
    // Drops the cycle in front, so "1 (dash 100.000000)" becomes "(dash 100.000000)". On a line
    // without a blank, npos + 1 wraps to 0 and the line is kept whole.
    for (std::string line; std::getline(lines, line);)
        replayed.push_back(line.substr(line.find(' ') + 1));
    // Equal in number, order and text, so the player's decisions must depend on the messages alone
    // and not on their timing.
    EXPECT_EQ(replayed, server.Texts());

    // Opening a file for writing does not create missing directories, so this path fails whatever
    // the user's rights are.
    ProgramRun unwritable = RunClient({"--record", dir.filePath("no/such/dir/x.log"), "teamName", "goalie", "127.0.0.1",
                                       QString::number(server.Port())});
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_NE(unwritable.err.find("cannot write the record file"), std::string::npos) << unwritable.err;
}

} // namespace

namespace {

TEST(PlayerClientProgram, ADisplayThatCannotBeOpenedPlaysOnTheTerminal)
{
    CScriptedServer server;
    // One reply and then silence: the client connects, and the wait of 1 second ends the run
    // without a terminate.
    server.Script("(init ", {"(init r 2 before_kick_off)"});
    QProcessEnvironment environment = HeadlessEnvironment();
    environment.insert("DISPLAY", ":4242"); // stale: no X server there
    QProcess client;
    client.setProcessEnvironment(environment);
    client.start(CLIENT_PATH,
                 {"--server-wait", "1", "Reds", "defenderleft", "127.0.0.1", QString::number(server.Port())});
    ASSERT_TRUE(client.waitForStarted(5000));
    ASSERT_TRUE(SpinUntil([&] { return client.state() == QProcess::NotRunning; }, 8000));
    // Qt aborts the process when it cannot start a platform plugin, which would be reported as
    // CrashExit. The client has to find out that the display is unusable before Qt tries it.
    EXPECT_EQ(client.exitStatus(), QProcess::NormalExit); // not SIGABRT
    EXPECT_EQ(client.exitCode(), 0);
    // The whole of standard error is compared, so a message from Qt itself would fail the test as
    // well.
    EXPECT_EQ(client.readAllStandardError().toStdString(),
              "client: the X display \":4242\" cannot be opened; playing without a window\n");
    EXPECT_NE(client.readAllStandardOutput().indexOf("Reds's Defender Left #2: Connected"), -1);
}

} // namespace
