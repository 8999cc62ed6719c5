// The Squadstart program itself: its help, its refusal of unknown words,
// and its run without a display.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "SquadstartSettings.h"
#include "StandInRecords.h"

namespace {

// The exit code stays -1 unless the program ended normally, so a crash or a hang can't be mistaken
// for the statuses 0, 1 and 2 that the tests expect.
struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// display: a DISPLAY to set; none by default.
ProgramRun RunSquadstart(const QStringList& arguments, const QString& directory, const QString& display = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child starts from a copy of the tester's environment. Without these removals, a test run
    // inside a desktop session would find a display and take the window path.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(QString::fromLatin1(name));
    }
    if (!display.isEmpty()) {
        environment.insert(QStringLiteral("DISPLAY"), display);
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    // The program looks for squadstart.ini in its working directory, so this is what ties a run to
    // the settings file a test has written.
    process.setWorkingDirectory(directory);
    process.start(QStringLiteral(SQUADSTART_PROGRAM), arguments);
    ProgramRun run;
    // waitForFinished gives false after 15 seconds or when the program could not be started. The
    // kill and second wait make sure no child is still running when the QProcess object is
    // destroyed.
    if (!process.waitForFinished(15000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

} // namespace

TEST(SquadstartProgram, HelpAndUnknownArguments)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const ProgramRun help = RunSquadstart({QStringLiteral("--help")}, dir.path());
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: Squadstart [--no-window] [--help]"));

    const ProgramRun wrong = RunSquadstart({QStringLiteral("goalie")}, dir.path());
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_TRUE(wrong.err.contains("unknown argument \"goalie\""));
    // Neither the help run nor the refused run may leave a settings file behind; both used this
    // directory.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("squadstart.ini"))));
}

TEST(SquadstartProgram, WithoutADisplayStartsTheTickedRolesFromTheSettingsFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SquadstartSettings s = DefaultSquadstartSettings(STAND_IN_CLIENT);
    // Indexes 2 and 4 are Offender Right and Defender Right, the names expected in the summary
    // line.
    s.roleTicked = {false, false, true, false, true};
    const std::string ini = SquadstartSettingsPath(dir.path().toStdString());
    ASSERT_TRUE(WriteSquadstartSettings(ini, s));

    const ProgramRun run = RunSquadstart({}, dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("no display")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("Started 2 clients: Offender Right, Defender Right.")) << run.out.toStdString();

    // The started clients are separate processes, so the launcher's exit does not mean that their
    // records are already there.
    const QStringList records = WaitForStandInRecords(dir.path(), 2);
    ASSERT_EQ(records.size(), 2);
    QStringList roles;
    for (const QString& name : records) {
        const QStringList lines = ReadStandInRecord(dir.filePath(name));
        ASSERT_EQ(lines.size(), 5);
        EXPECT_EQ(lines[0], QFileInfo(dir.path()).canonicalFilePath());
        roles << lines[2];
        EXPECT_EQ(lines.mid(3), (QStringList{QStringLiteral("localhost"), QStringLiteral("6000")}));
    }
    // The two clients run side by side, so the order of their records says nothing certain about
    // the roles; sorting makes the comparison independent of it.
    roles.sort();
    EXPECT_EQ(roles, (QStringList{QStringLiteral("defenderright"), QStringLiteral("offenderright")}));

    SquadstartSettings after;
    ASSERT_TRUE(ReadSquadstartSettings(ini, after));
    EXPECT_EQ(after, s); // the terminal run writes no settings
}

TEST(SquadstartProgram, WithoutADisplayAFailedStartGivesStatusOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The directory is new and empty, so this path names no program and the start has to fail.
    // That gives status 1, as opposed to 2 for a bad argument.
    SquadstartSettings s = DefaultSquadstartSettings(dir.filePath("no-such-client").toStdString());
    s.roleTicked = {true, false, false, false, false};
    ASSERT_TRUE(WriteSquadstartSettings(SquadstartSettingsPath(dir.path().toStdString()), s));

    const ProgramRun run = RunSquadstart({QStringLiteral("--no-window")}, dir.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.contains("Not started: Goalie (cannot run")) << run.out.toStdString();
}

TEST(SquadstartProgram, ADisplayThatCannotBeOpenedLoadsWithoutAWindow)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SquadstartSettings s = DefaultSquadstartSettings(STAND_IN_CLIENT);
    s.roleTicked = {true, false, false, false, false};
    ASSERT_TRUE(WriteSquadstartSettings(SquadstartSettingsPath(dir.path().toStdString()), s));

    // A stale DISPLAY, as an ssh session without its X forwarding leaves it.
    const ProgramRun run = RunSquadstart({}, dir.path(), QStringLiteral(":4242"));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString(); // -1: it crashed or hung
    // DISPLAY is set and not empty here, so looking at the variable alone would choose a window.
    // The program has to find out that the display can't be opened and fall back to the settings
    // file.
    EXPECT_TRUE(run.out.startsWith("Squadstart: the X display \":4242\" cannot be opened; loading from the "
                                   "settings file without a window"))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("Started 1 client: Goalie.")) << run.out.toStdString();
    EXPECT_EQ(WaitForStandInRecords(dir.path(), 1).size(), 1);
}
