// The coach's port setting: -port N and "port N" in a settings file move
// where the init goes; a number that is no port is refused at once.
#include "UdpPeer.h"

#include <QProcess>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

using namespace std::chrono_literals;

namespace {

// Starts the coach with the display variables removed, so that it runs on the terminal even when
// the tests themselves run on a desktop. The caller owns the returned process and deletes it.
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

} // namespace

TEST(CoachPort, TheInitGoesToTheConfiguredPort)
{
    const std::string file = testing::TempDir() + "coach_port_settings.conf";
    for (bool fromFile : {false, true}) {
        UdpPeer server;
        // Port 0 lets the system pick a free port, so the init can arrive here only if the coach
        // took the number from its settings.
        ASSERT_TRUE(server.Bind("127.0.0.1", 0));
        const QString port = QString::number(server.Port());
        QStringList arguments{"-team_name", "Reds"};
        if (fromFile) {
            // The temporary stream is closed at the end of this statement, so the file is complete
            // before the coach starts and reads it.
            std::ofstream(file) << "port " << server.Port() << "\n";
            arguments << "-file" << QString::fromStdString(file);
        } else {
            arguments << "-port" << port;
        }
        QProcess* coach = StartCoach(arguments);
        auto init = server.Receive(5s);
        ASSERT_TRUE(init.has_value()) << fromFile;
        // The text has 25 characters and a zero byte follows it on the wire. The length 26 is
        // given because the string would otherwise end before that zero.
        EXPECT_EQ(init->bytes, std::string("(init Reds(version 7.00))\0", 26));
        coach->kill();
        coach->waitForFinished(2000);
        delete coach;
    }
    std::remove(file.c_str());
}

TEST(CoachPort, ANumberThatIsNoPortIsRefused)
{
    // The values lie at 0, above 65535 and below 0.
    for (const char* port : {"0", "70000", "-1"}) {
        QProcess* coach = StartCoach({"-team_name", "Reds", "-port", port});
        coach->closeWriteChannel();
        ASSERT_TRUE(coach->waitForFinished(5000)) << port;
        EXPECT_EQ(coach->exitCode(), 1) << port;
        // The refusal is expected on standard output, not on standard error.
        const std::string out = coach->readAllStandardOutput().toStdString();
        EXPECT_NE(out.find(std::string("port ") + port + " is not a port (1 to 65535)"), std::string::npos) << out;
        delete coach;
    }
}
