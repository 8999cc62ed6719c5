// The coach program picks its front end before it makes its application
// object: with a display (here the offscreen platform) it opens the window,
// which stays open after an off-line replay; without one it runs in the
// terminal and ends with its input.
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>

namespace {

// Writes a small message log: a heading line with the date, then one server message per line, with
// the init reply first and one see_global at time 0 last. The stream closes on return, so the
// coach can read the whole file.
void WriteReplayLog(const std::string& path)
{
    std::ofstream log(path);
    log << "Saturday, December 19, 2026, 03:00 \n(init l ok)\n";
    for (int t = 0; t < 7; ++t)
        log << "(player_type " << t << " 1.05 45 0.4 5 0.006 0.3 0.7 0.1 50 1 0.6)\n";
    log << "(see_global 0 ((g r) 52.5 0) ((g l) -52.5 0) ((b) 0 0 0 0))\n";
}

QProcessEnvironment Environment(bool display, const QTemporaryDir& dir)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // All three variables are removed first, so that the choice of front end depends on the
    // parameter and not on the desktop the tests run on.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    if (display)
        environment.insert("QT_QPA_PLATFORM", "offscreen");
    // Qt keeps its settings files below this directory on Unix, so the windowed coach leaves the
    // user's own settings and recent-file list alone.
    environment.insert("XDG_CONFIG_HOME", dir.filePath("config"));
    return environment;
}

} // namespace

TEST(CoachWindowProgram, OpensTheWindowWithADisplayAndStaysOpenAfterTheReplay)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string log = dir.filePath("m.log").toStdString();
    WriteReplayLog(log);
    const QStringList arguments{"-off_coach", "on", "-mat_file_name", QString::fromStdString(log)};

    QProcess windowed;
    windowed.setProcessEnvironment(Environment(true, dir));
    // The null device gives end of input at once. Both runs get the same input and arguments, so
    // the display alone makes the difference between them.
    windowed.setStandardInputFile(QProcess::nullDevice());
    windowed.start(COACH_PROGRAM, arguments);
    ASSERT_TRUE(windowed.waitForStarted());
    // The terminal coach would end with its (empty) input; the window stays.
    EXPECT_FALSE(windowed.waitForFinished(1500));
    EXPECT_EQ(windowed.state(), QProcess::Running);
    // The window does not end by itself, so it is asked to, and it is killed if it has not gone
    // after three seconds.
    windowed.terminate();
    if (!windowed.waitForFinished(3000))
        windowed.kill();
    // Console lines went to the window, not to the terminal.
    EXPECT_FALSE(windowed.readAllStandardOutput().contains("Send:(eye on)"));

    QProcess headless;
    headless.setProcessEnvironment(Environment(false, dir));
    headless.setStandardInputFile(QProcess::nullDevice());
    headless.start(COACH_PROGRAM, arguments);
    ASSERT_TRUE(headless.waitForFinished(5000));
    EXPECT_EQ(headless.exitCode(), 0);
    EXPECT_TRUE(headless.readAllStandardOutput().contains("t0\tSend:(eye on)"));
}

TEST(CoachWindowProgram, AnUnreadableLogEndsTheTerminalCoachWithStatusOneButTheWindowStaysAndSaysWhy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList arguments{"-off_coach", "on", "-mat_file_name", dir.filePath("missing.log")};

    QProcess headless;
    headless.setProcessEnvironment(Environment(false, dir));
    // With its input open, the terminal coach has no other reason to end than the log it could not
    // read, so the status 1 comes from that failure.
    headless.start(COACH_PROGRAM, arguments); // standard input stays open
    ASSERT_TRUE(headless.waitForFinished(5000));
    EXPECT_EQ(headless.exitCode(), 1);
    EXPECT_TRUE(headless.readAllStandardError().contains("cannot read the message log"));

    QProcess windowed;
    windowed.setProcessEnvironment(Environment(true, dir));
    windowed.start(COACH_PROGRAM, arguments);
    ASSERT_TRUE(windowed.waitForStarted());
    // The wait also gives the window time to try the replay and write its complaint, which is read
    // while the program still runs.
    EXPECT_FALSE(windowed.waitForFinished(1500));
    EXPECT_TRUE(windowed.readAllStandardError().contains("cannot read the message log"));
    windowed.terminate();
    if (!windowed.waitForFinished(3000))
        windowed.kill();
}

TEST(CoachWindowProgram, ADisplayThatCannotBeOpenedRunsOnTheTerminal)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string log = dir.filePath("m.log").toStdString();
    WriteReplayLog(log);
    QProcessEnvironment environment = Environment(false, dir);
    environment.insert("DISPLAY", ":4242"); // stale: no X server there
    QProcess coach;
    coach.setProcessEnvironment(environment);
    coach.setStandardInputFile(QProcess::nullDevice());
    coach.start(COACH_PROGRAM, {"-off_coach", "on", "-mat_file_name", QString::fromStdString(log)});
    ASSERT_TRUE(coach.waitForFinished(5000));
    // Qt aborts the process when it cannot open the display it was told to use. A normal exit
    // shows that the display was checked before the application object was made.
    EXPECT_EQ(coach.exitStatus(), QProcess::NormalExit); // not SIGABRT
    EXPECT_EQ(coach.exitCode(), 0);
    // Standard error is compared as a whole, so a further message from Qt about the display would
    // fail the test as well.
    EXPECT_EQ(coach.readAllStandardError().toStdString(),
              "coach: the X display \":4242\" cannot be opened; running without a window\n");
    EXPECT_TRUE(coach.readAllStandardOutput().contains("t0\tSend:(eye on)"));
}
