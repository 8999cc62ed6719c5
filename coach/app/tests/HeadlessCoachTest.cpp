// The coach program run as a process: its help, a whole on-line session
// against a scripted server on 127.0.0.1:6002 ending by the watchdog, the
// commands typed on standard input, and an off-line replay.
#include "UdpPeer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Removing the display variables makes the coach choose its terminal form. The process is returned
// running and belongs to the caller, who waits for it and deletes it.
QProcess* StartCoach(const QStringList& arguments)
{
    auto* process = new QProcess;
    process->setProgram(COACH_PROGRAM);
    process->setArguments(arguments);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    process->setProcessEnvironment(environment);
    process->start();
    process->waitForStarted();
    return process;
}

// A file that cannot be opened gives an empty string, which the callers' checks on the content
// then catch.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Splits at line feeds and, unlike a plain split, adds no empty entry after the last one, so the
// size is the number of lines printed.
std::vector<std::string> Lines(const QByteArray& output)
{
    std::vector<std::string> lines;
    std::istringstream in(output.toStdString());
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Compares whole lines, so a line with anything before or after the expected text does not count.
bool Contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

} // namespace

TEST(CoachProgram, HelpListsTheSettingsWithTheirDefaults)
{
    QProcess* coach = StartCoach({"--help"});
    ASSERT_TRUE(coach->waitForFinished(5000));
    EXPECT_EQ(coach->exitCode(), 0);
    std::string help = coach->readAllStandardOutput().toStdString();
    // Each piece is searched for on its own; neither the order nor the layout of the help is fixed
    // by this test.
    for (const char* text :
         {"-host TEXT", "default 127.0.0.1", "-team_name TEXT", "default Coach", "-CoachVersion REAL", "default 7",
          "-init_change_player_type", "-do_mat_log", "-mat_file_name", "-do_act_log", "-act_file_name", "-off_coach",
          "-file SETTINGS", "must name a team that is playing"})
        EXPECT_NE(help.find(text), std::string::npos) << text;
    delete coach;
}

TEST(CoachProgram, PlaysAScriptedMatchTakesCommandsAndEndsWhenTheServerFallsSilent)
{
    UdpPeer initPort;
    // The coach always joins on port 6002. Tests of this tree that bind it
    // share the CTest lock udp_port_6002, and scripts/test.sh runs them in a
    // network namespace of their own, where nothing else holds the port.
    ASSERT_TRUE(initPort.Bind("127.0.0.1", 6002, std::chrono::seconds(15)))
        << "port 6002 stayed in use by another program for 15 s";
    const std::string log = testing::TempDir() + "coach_program_mat.log";
    QProcess* coach = StartCoach({"-team_name", "Reds", "-init_change_player_type", "on", "-do_mat_log", "on",
                                  "-mat_file_name", QString::fromStdString(log)});

    auto init = initPort.Receive(5s);
    ASSERT_TRUE(init.has_value());
    // 25 characters and the closing zero byte make 26. The explicit length keeps the zero in the
    // expected string.
    EXPECT_EQ(init->bytes, std::string("(init Reds(version 7.00))\0", 26));
    const std::uint16_t coachPort = init->fromPort;

    // The replies come from a second socket on a port of its own. The coach has to send its later
    // commands to the port that answered and not to 6002, which is checked further down.
    UdpPeer server;
    ASSERT_TRUE(server.Bind("127.0.0.1", 0));
    server.Send("(init l ok)", coachPort);
    server.Send("(server_param 14.02 5 0.3 0.4 0.1 60 1.05)", coachPort);
    server.Send("(player_param 18 3 1 0 0 0 -0.1 0.1 25 0 0 -100 -0.1 0.1 1 0 50 -0.004 -0.004)", coachPort);
    // The coach is told to change player types at the start, so it needs the types first. All 18
    // are sent before its commands are read.
    for (int id = 0; id < 18; ++id)
        server.Send("(player_type " + std::to_string(id) + " 1.2 45 0.4 5 0.006 0.3 0.7 0.1 50 1 0.6)", coachPort);

    std::vector<std::string> commands;
    // Two general commands and seven type changes are expected, in exactly this order. The changes
    // give player n the type n - 1, from player 1 with type 0 to player 7 with type 6.
    for (int i = 0; i < 9; ++i)
        commands.push_back(server.ReceiveText());
    EXPECT_EQ(commands, (std::vector<std::string>{"(team_names)", "(eye on)", "(change_player_type 1 0)",
                                                  "(change_player_type 2 1)", "(change_player_type 3 2)",
                                                  "(change_player_type 4 3)", "(change_player_type 5 4)",
                                                  "(change_player_type 6 5)", "(change_player_type 7 6)"}));

    // This message ends with a line feed of its own, unlike the others. The log is checked below
    // for a single line feed at this place, so the message must not leave an empty line there.
    server.Send("(ok team_names (team l Reds) (team r Blues))\n", coachPort);
    // Time 1 outside play on: the coach broadcasts, so the cycle has been seen.
    server.Send("(see_global 1 ((b) 0 0 0 0) ((p \"Reds\" 3) -10 0 0.3 0.4 0 0))", coachPort);
    // A search that may start only at position 0 tests for a prefix; the rest of the message is
    // left open.
    EXPECT_EQ(server.ReceiveText().rfind("(say (freeform \"a1", 0), 0u);
    // The four lines take different paths: "look" and "eye on" are sent to the server, "statics"
    // prints on the console alone, and "bogus" is reported on standard error.
    coach->write("look\neye on\nstatics\nbogus\n");
    coach->waitForBytesWritten(2000);
    EXPECT_EQ(server.ReceiveText(), "(look)");
    EXPECT_EQ(server.ReceiveText(), "(eye on)");
    EXPECT_FALSE(initPort.Receive(50ms).has_value()); // everything went to the server's own port

    // Silence from here on: the watchdog ends the program 2 to 4 s later.
    server.Send("(ok look 1 ((b) 0 0 0 0))", coachPort);
    QElapsedTimer silence;
    silence.start();
    ASSERT_TRUE(coach->waitForFinished(8000));
    const double seconds = static_cast<double>(silence.elapsed()) / 1000.0;
    // The limits are a little wider than 2 to 4 seconds, to allow for timer jitter and for the
    // time the process needs to end.
    EXPECT_GE(seconds, 1.9);
    EXPECT_LE(seconds, 4.5);
    EXPECT_EQ(coach->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(coach->exitCode(), 0);
    for (std::string text = server.ReceiveText(50ms); !text.empty(); text = server.ReceiveText(50ms))
        EXPECT_NE(text, "(bye)"); // no bye when the server fell silent

    auto console = Lines(coach->readAllStandardOutput());
    ASSERT_GE(console.size(), 3u);
    EXPECT_EQ(console[0], "creat ok");
    EXPECT_EQ(console[1], "connect ok");
    EXPECT_EQ(console[2], "t0\tSend:(init Reds(version 7.00))");
    EXPECT_TRUE(Contains(console, "max speed of type 6 0.480000"));
    EXPECT_TRUE(Contains(console, "t1\tSend:(look)"));
    // Player 3 was seen with the velocity 0.3, 0.4, and the root of 0.09 + 0.16 is 0.5. Player 11
    // was not in the message and stays at zero.
    EXPECT_TRUE(Contains(console, "player3 maxspd0.500000 psbType0"));
    EXPECT_TRUE(Contains(console, "player11 maxspd0.000000 psbType0"));
    std::string errors = coach->readAllStandardError().toStdString();
    EXPECT_NE(errors.find("unknown command 'bogus'"), std::string::npos);

    std::string messages = ReadAll(log);
    // The first line of the log is a heading whose text is not checked here. The 12 characters
    // after it are the 11 of the init reply and its line feed.
    auto firstLine = messages.find('\n');
    ASSERT_NE(firstLine, std::string::npos);
    EXPECT_EQ(messages.substr(firstLine + 1, 12), "(init l ok)\n");
    EXPECT_NE(messages.find("(ok team_names (team l Reds) (team r Blues))\n(see_global"), std::string::npos);
    delete coach;
}

TEST(CoachProgram, ReplaysAMessageLogOffLineAndEndsWithItsInput)
{
    const std::string log = testing::TempDir() + "coach_program_replay.log";
    {
        std::ofstream out(log);
        out << "Friday, December 18, 2026, 20:00 \n(init r ok)\n(hear 3000 referee kick_off_l)\n"
            << "(see_global 3001 ((b) 0 0 0 0))\n";
    }
    // The switch is given without a value here and is followed directly by the next setting; that
    // must mean the same as "on".
    QProcess* coach = StartCoach({"-off_coach", "-mat_file_name", QString::fromStdString(log)});
    // Closing the channel is the end of input for the coach, which ends it once the replay is
    // done.
    coach->closeWriteChannel();
    ASSERT_TRUE(coach->waitForFinished(5000));
    EXPECT_EQ(coach->exitCode(), 0);
    auto console = Lines(coach->readAllStandardOutput());
    ASSERT_EQ(console.size(), 1u);
    // 46 * 64 = 2944 and 3001 - 2944 = 57. Counting digits, small letters and capitals from zero,
    // 57 falls on "V", the second letter of the message.
    EXPECT_EQ(console[0].rfind("t3001\tSend:(say (freeform \"aV", 0), 0u); // 3001 modulo 64 = 57
    delete coach;
}

TEST(CoachProgram, AFailedConnectIsReportedAndEndsWithItsInput)
{
    // The empty host makes the connect fail without a name lookup. "-team" is no setting of the
    // coach: it is reported and skipped, and the run continues.
    QProcess* coach = StartCoach({"-host", "", "-team", "Reds"});
    coach->closeWriteChannel();
    ASSERT_TRUE(coach->waitForFinished(5000));
    EXPECT_EQ(coach->exitCode(), 1);
    EXPECT_EQ(Lines(coach->readAllStandardOutput()),
              (std::vector<std::string>{"creat ok", "bind failed", "connect failed"}));
    std::string errors = coach->readAllStandardError().toStdString();
    EXPECT_NE(errors.find("ignoring argument '-team'"), std::string::npos);
    delete coach;
}

namespace {

// How the terminal coach ends against servers that refuse it, never answer,
// or fall silent after the init reply, and off-line without its log: what it
// says and its status. Standard input stays open throughout.
struct CoachEndCase {
    const char* name;
    const char* reply; // sent from the coach port to the init; null: none
    bool listening;    // false: nothing listens on 6002
    QStringList arguments;
    int exitCode;
    const char* says; // on standard error; null: nothing expected
    double atLeast, atMost;
};

TEST(CoachProgram, CtrlCAndSigtermEndAConnectedCoachWithStatusZero)
{
    for (int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        UdpPeer initPort;
        // Both rounds and other tests use the same port, so binding may have to wait until it is
        // free again.
        ASSERT_TRUE(initPort.Bind("127.0.0.1", 6002, std::chrono::seconds(15)));
        QProcess* coach = StartCoach({"-team_name", "Reds"});
        auto init = initPort.Receive(5s);
        ASSERT_TRUE(init.has_value());
        initPort.Send("(init l ok)", init->fromPort);
        // Its handlers are set before it sends the init. Standard input stays
        // open, so only the signal (or, seconds later, the watchdog) ends it.
        ::kill(static_cast<pid_t>(coach->processId()), signal);
        ASSERT_TRUE(coach->waitForFinished(10000));
        // A process that dies of the signal itself is reported as crashed, so a normal exit shows
        // that the coach caught the signal and shut down by itself.
        EXPECT_EQ(coach->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(coach->exitCode(), 0);
        delete coach;
    }
}

TEST(CoachProgram, EndsAndExitStatusesAgainstScriptedServers)
{
    // A silent server and an absent one must end alike, after at least 4.8 seconds. A refusal and
    // a missing log have no lower limit, since nothing has to be waited for. Silence after a good
    // init reply is the one case that ends with status 0.
    const CoachEndCase cases[] = {
        {"refused",
         "(error no_such_team)",
         true,
         {"-team_name", "Reds"},
         1,
         "coach: the server refused the coach of 'Reds': no_such_team",
         0,
         8},
        {"never answers", nullptr, true, {"-team_name", "Reds"}, 1, "coach: no answer from 127.0.0.1:6002", 4.8, 12},
        {"nothing listens", nullptr, false, {"-team_name", "Reds"}, 1, "coach: no answer from 127.0.0.1:6002", 4.8, 12},
        {"gone after the init reply", "(init l ok)", true, {"-team_name", "Reds"}, 0, nullptr, 1.9, 10},
        {"off-line without its log",
         nullptr,
         false,
         {"-off_coach", "-mat_file_name", "/no/such/dir/m.log"},
         1,
         "coach: cannot read the message log '/no/such/dir/m.log' to replay",
         0,
         8},
    };
    for (const CoachEndCase& c : cases) {
        SCOPED_TRACE(c.name);
        UdpPeer initPort;
        // Without the bind nothing holds port 6002, so the init of the coach reaches nobody.
        if (c.listening) {
            ASSERT_TRUE(initPort.Bind("127.0.0.1", 6002, std::chrono::seconds(15)));
        }
        QElapsedTimer clock;
        clock.start();
        QProcess* coach = StartCoach(c.arguments);
        // The reply goes to the port the init came from, so the init has to be received first.
        // Rows without a reply leave it unread.
        if (c.reply) {
            auto init = initPort.Receive(5s);
            ASSERT_TRUE(init.has_value());
            initPort.Send(c.reply, init->fromPort);
        }
        // The limit lies well above the largest atMost, so a coach that is merely slow fails the
        // time check below with its measured time.
        ASSERT_TRUE(coach->waitForFinished(20000));
        const double seconds = static_cast<double>(clock.elapsed()) / 1000.0;
        EXPECT_EQ(coach->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(coach->exitCode(), c.exitCode);
        EXPECT_GE(seconds, c.atLeast);
        EXPECT_LE(seconds, c.atMost);
        std::string errors = coach->readAllStandardError().toStdString();
        if (c.says) {
            // The added line feed makes sure that the message ends there, with no further text on
            // the line.
            EXPECT_NE(errors.find(std::string(c.says) + "\n"), std::string::npos) << errors;
        }
        delete coach;
    }
}

} // namespace
