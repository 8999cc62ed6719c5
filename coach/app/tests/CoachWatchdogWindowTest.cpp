// The watchdog of the window: once the server has answered the init and then
// falls silent, the program ends 2 to 4 seconds after its last message.
#include "CCoachView.h"
#include "CMainFrame.h"
#include "CoachCommandTable.h"
#include "ScriptedServer.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

TEST(CoachWindowWatchdog, EndsTheProgramWhenTheServerFallsSilent)
{
    GameState game;
    CMainFrame frame(game);
    frame.show();
    ScriptedServer server;
    CCoachAgent* agent = frame.Document().Agent();
    agent->host = "127.0.0.1";
    agent->serverPort = server.Port();

    QElapsedTimer clock;
    qint64 lastMessageAt = -1;
    int sent = 0;
    bool expired = false;
    QObject::connect(&frame, &CMainFrame::watchdogExpired, [&] { expired = true; });

    // The script: wait for the init, answer it, then one see_global every
    // 100 ms for half a second, then nothing.
    QTimer script;
    QObject::connect(&script, &QTimer::timeout, [&] {
        if (server.received.empty() || sent >= 6)
            return;
        std::string message = "(init l ok)";
        if (sent > 0)
            message = std::string("(see_global ")
                          .append(std::to_string(sent))
                          .append(" ((g r) 52.5 0) ((g l) -52.5 0) ((b) 0 0 0 0))");
        server.Send(message);
        ++sent;
        lastMessageAt = clock.elapsed();
    });
    script.start(100);
    QTimer::singleShot(10000, [] { QCoreApplication::exit(1); }); // a hung watchdog fails, not hangs

    clock.start();
    frame.Command(FindCoachCommand("connect")->id)->trigger();
    const int exitCode = QApplication::exec();
    const qint64 endedAt = clock.elapsed();

    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(expired);
    EXPECT_EQ(sent, 6);
    ASSERT_GE(lastMessageAt, 0);
    const qint64 silence = endedAt - lastMessageAt;
    // 2 to 4 seconds; the timer's own jitter may shave a little off the 2.
    EXPECT_GE(silence, 1800);
    EXPECT_LE(silence, 4300);
    EXPECT_FALSE(frame.isVisible());
    EXPECT_EQ(frame.Document().Agent(), nullptr); // documents closed, socket gone
    EXPECT_TRUE(frame.View().Text().contains("t0\tSend:(init Coach(version 7.00))"));
}
