// The main frame: title, size, menus and keys, the coach commands, the file
// commands with the recent-file list, and the questions about saving.
#include "CCoachView.h"
#include "CMainFrame.h"
#include "CoachCommandTable.h"
#include "CoachMenus.h"
#include "ScriptedServer.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The lookup result is used without a null check, so the name must be one that the command table
// holds.
int CommandId(const char* name) { return FindCoachCommand(name)->id; }

// Builds a whole main frame but replaces its three dialogs with functions of the fixture. A modal
// dialog would wait for a user and stall the test; here questions are counted, the file choice
// comes from nextFile, and errors are collected.
struct FrameFixture : ::testing::Test {
    GameState game;
    CMainFrame frame{game};
    int questions = 0;
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    QString nextFile;
    QStringList errors;

    FrameFixture()
    {
        // The functions capture the fixture itself and read answer and nextFile when they are
        // called, so a test can change either between two commands.
        frame.askToSave = [this](const QString&) {
            ++questions;
            return answer;
        };
        frame.chooseFile = [this](const QString&, bool, const QString&) { return nextFile; };
        frame.showError = [this](const QString& message) { errors << message; };
        frame.show();
    }
    CCoachView& View() { return frame.View(); }
    // ASSERT_NE needs a function returning void, and on failure it leaves just this helper: the
    // calling test goes on without the command having run.
    void Trigger(int id)
    {
        QAction* action = frame.Command(id);
        ASSERT_NE(action, nullptr) << id;
        action->trigger();
    }
    QStringList Lines() { return View().Text().split(QLatin1Char('\n')); }
};

// The recent-file list is stored in the user's settings and outlives the test program, so entries
// of an earlier run would otherwise still be stored. The sync writes the removal out before other
// settings objects read the list.
void ClearRecentFiles()
{
    QSettings settings(QString::fromUtf8(kSettingsKey), QString::fromUtf8(kAppTitle));
    settings.remove(QStringLiteral("Recent File List"));
    settings.sync();
}

} // namespace

TEST_F(FrameFixture, CoachWindowStartsAsAnEmptyCoachDocument)
{
    EXPECT_EQ(frame.windowTitle(), "Coach - coach");
    EXPECT_EQ(frame.size(), QSize(1000, 400));
    EXPECT_EQ(View().Text(), "");
    EXPECT_NE(frame.Document().Agent(), nullptr);
    EXPECT_FALSE(frame.WatchdogRunning());
    EXPECT_EQ(View().lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(View().horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST_F(FrameFixture, CoachWindowMenuBarHasTheMenusAndCommandsInOrder)
{
    QStringList bar;
    for (QAction* action : frame.menuBar()->actions())
        bar << action->text();
    EXPECT_EQ(bar, (QStringList{QString::fromUtf8("文件(&F)"), QString::fromUtf8("编辑(&E)"),
                                QString::fromUtf8("帮助(&H)"), "connect", "statics", "disconnect", "eye on", "look"}));

    QStringList file;
    // Separators and hidden actions are left out, so that the first and last entries compared are
    // ones a user can see.
    for (QAction* action : frame.menuBar()->actions().front()->menu()->actions())
        if (!action->isSeparator() && action->isVisible())
            file << action->text();
    EXPECT_EQ(file.front(), QString::fromUtf8("新建(&N)"));
    EXPECT_EQ(file.back(), QString::fromUtf8("退出(&X)"));

    struct Key {
        int id;
        const char* keys;
    };
    // An entry may hold two key sequences separated by a semicolon and a space, which is the form
    // listFromString splits. The order counts too, since whole lists are compared.
    const Key keys[] = {
        {ID_FILE_NEW, "Ctrl+N"},
        {ID_FILE_OPEN, "Ctrl+O"},
        {ID_FILE_SAVE, "Ctrl+S"},
        {ID_EDIT_UNDO, "Ctrl+Z; Alt+Backspace"},
        {ID_EDIT_CUT, "Ctrl+X; Shift+Del"},
        {ID_EDIT_COPY, "Ctrl+C; Ctrl+Ins"},
        {ID_EDIT_PASTE, "Ctrl+V; Shift+Ins"},
    };
    for (const Key& key : keys)
        EXPECT_EQ(frame.Command(key.id)->shortcuts(), QKeySequence::listFromString(key.keys)) << key.id;
    const std::pair<const char*, int> coachCommands[] = {
        {"connect", 32771}, {"statics", 32774}, {"disconnect", 32775}, {"eye on", 32776}, {"look", 32777}};
    for (const auto& [name, id] : coachCommands) {
        ASSERT_NE(frame.Command(id), nullptr) << name;
        EXPECT_EQ(frame.Command(id)->text(), name);
    }
}

TEST_F(FrameFixture, CoachWindowKeysReachTheCommands)
{
    frame.activateWindow();
    View().setFocus();
    // Key events reach menu shortcuts only through the active window, so the test has to wait for
    // activation before it types.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    frame.Document().ShowMessage("t5\tSend:(look)");
    QTest::keyClicks(&View(), "typed");
    // Undo by the second key takes the typing back, not the console line.
    QTest::keyClick(&View(), Qt::Key_Backspace, Qt::AltModifier);
    EXPECT_EQ(View().Text(), "t5\tSend:(look)\n");
    // Ctrl+N from within the console: a new, empty document.
    QTest::keyClick(&View(), Qt::Key_N, Qt::ControlModifier);
    // The undo took back the whole of the typing, which leaves nothing to save. Had the question
    // come up, the default answer Cancel would have kept the old text.
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(View().Text(), "");
}

TEST_F(FrameFixture, CoachWindowConnectPressedTwice)
{
    ScriptedServer server;
    CCoachAgent* agent = frame.Document().Agent();
    agent->host = "127.0.0.1";
    agent->serverPort = server.Port();

    // The console reads from the bottom up for ShowMessage lines, while both "try connecting"
    // lines are appended at the end. The first press yields "creat ok", "connect ok" and the sent
    // init; the second finds the connection in place and adds "you'v connected!" and "connect
    // failed" on top.
    Trigger(CommandId("connect"));
    Trigger(CommandId("connect"));
    const QStringList lines = Lines();
    ASSERT_GE(lines.size(), 7);
    EXPECT_EQ(lines[0], "connect failed");
    EXPECT_EQ(lines[1], "you'v connected!");
    EXPECT_EQ(lines[2], "t0\tSend:(init Coach(version 7.00))");
    EXPECT_EQ(lines[3], "connect ok");
    EXPECT_EQ(lines[4], "creat ok");
    EXPECT_EQ(lines[5], "try connecting");
    EXPECT_EQ(lines[6], "try connecting");
    EXPECT_FALSE(frame.Document().IsModified());

    // The macro runs the event loop until the datagram has arrived. One message in all means that
    // the second press sent no second init.
    QTRY_COMPARE(server.received.size(), std::size_t{1});
    EXPECT_EQ(server.received[0], "(init Coach(version 7.00))");
}

TEST_F(FrameFixture, CoachWindowCommandsEchoWhatTheySend)
{
    // No connection has been made, yet each command is still echoed. As the newest line is on top,
    // the expected text lists them in reverse.
    Trigger(CommandId("eye on"));
    Trigger(CommandId("look"));
    Trigger(CommandId("disconnect"));
    EXPECT_EQ(View().Text(), "disconnected\nt0\tSend:(bye)\nt0\tSend:(look)\nt0\tSend:(eye on)\n");
}

TEST_F(FrameFixture, CoachWindowStaticsListsPlayerElevenFirst)
{
    CCoachAgent* agent = frame.Document().Agent();
    for (std::size_t u = 1; u <= 11; ++u) {
        // Every player gets a different speed, and the types follow from the remainder by 7:
        // player 11 has 0.1 * 11 = 1.1 and 11 % 7 = 4, player 10 has 1.0 and 3.
        agent->speeds.maxSpeed[u] = 0.1f * static_cast<float>(u);
        agent->speeds.guessedType[u] = static_cast<int>(u % 7);
    }
    frame.Document().ShowMessage("before");
    Trigger(CommandId("statics"));
    // The players are printed from 1 to 11 and each line goes on top of the one before, so player
    // 11 ends up first and the earlier "before" moves down to index 11.
    const QStringList lines = Lines();
    ASSERT_GE(lines.size(), 12);
    EXPECT_EQ(lines[0], "player11 maxspd1.100000 psbType4");
    EXPECT_EQ(lines[1], "player10 maxspd1.000000 psbType3");
    EXPECT_EQ(lines[10], "player1 maxspd0.100000 psbType1");
    EXPECT_EQ(lines[11], "before");
    EXPECT_FALSE(frame.Document().IsModified());
}

TEST_F(FrameFixture, CoachWindowExitAfterConsoleOutputAsksNothing)
{
    // Plenty of output must still count as nothing to save. The default answer is Cancel, so a
    // question here would also keep the window open and fail the last check.
    for (int i = 0; i < 20; ++i)
        frame.Document().ShowMessage(std::string("t").append(std::to_string(i)).append("\tSend:(look)"));
    Trigger(ID_APP_EXIT);
    EXPECT_EQ(questions, 0);
    EXPECT_FALSE(frame.isVisible());
}

TEST_F(FrameFixture, CoachWindowExitAfterTypingAsksAndCancelKeepsTheWindow)
{
    frame.Document().ShowMessage("creat ok");
    View().setFocus();
    QTest::keyClicks(&View(), "remember this");
    // Output that arrives after the typing must not clear the modified mark, or the exit below
    // would drop the note without asking.
    frame.Document().ShowMessage("connect ok");

    answer = QMessageBox::Cancel;
    Trigger(ID_APP_EXIT);
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(frame.isVisible());

    // The cancelled exit left the document modified, so the second attempt asks again; only this
    // answer lets the window close.
    answer = QMessageBox::Discard;
    Trigger(ID_APP_EXIT);
    EXPECT_EQ(questions, 2);
    EXPECT_FALSE(frame.isVisible());
}

TEST_F(FrameFixture, CoachWindowSaveAsNamesTheWindowAndNewStartsAfresh)
{
    ClearRecentFiles();
    QTemporaryDir dir;
    frame.Document().ShowMessage("t3\tSend:(eye on)");
    View().setFocus();
    // One typed character marks the document as modified, so that the check after saving shows the
    // mark being cleared and New has no reason to ask.
    QTest::keyClicks(&View(), "x");

    nextFile = dir.filePath("first.txt");
    Trigger(ID_FILE_SAVE); // no file yet: asks for one
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(frame.windowTitle(), "first.txt - coach");
    EXPECT_FALSE(frame.Document().IsModified());
    ASSERT_FALSE(frame.RecentFiles().Entries().isEmpty());
    EXPECT_EQ(frame.RecentFiles().Entries().front(), nextFile);

    // The changed name marks the old agent. Finding the default "Coach" again after New proves
    // that the agent was replaced, and the running watchdog must have been stopped along with it.
    frame.Document().Agent()->team_name = "Earlier";
    frame.StartWatchdog();
    Trigger(ID_FILE_NEW);
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(View().Text(), "");
    EXPECT_EQ(frame.windowTitle(), "Coach - coach");
    ASSERT_NE(frame.Document().Agent(), nullptr);
    EXPECT_EQ(frame.Document().Agent()->team_name, "Coach"); // a new agent
    EXPECT_FALSE(frame.WatchdogRunning());
}

TEST_F(FrameFixture, CoachWindowRecentFileListKeepsFourNewestFirst)
{
    ClearRecentFiles();
    QTemporaryDir dir;
    QStringList paths;
    for (int i = 0; i < 6; ++i) {
        paths << dir.filePath(QStringLiteral("c%1.txt").arg(i));
        frame.Document().ShowMessage(std::string("line ").append(std::to_string(i)));
        nextFile = paths.back();
        Trigger(ID_FILE_SAVE_AS);
    }
    EXPECT_EQ(frame.RecentFiles().Entries(), (QStringList{paths[5], paths[4], paths[3], paths[2]}));

    // Kept in the settings under the program's key, so a new window shows them.
    QSettings settings(QString::fromUtf8("Local AppWizard-Generated Applications"), "coach");
    EXPECT_EQ(settings.value("Recent File List/File1").toString(), paths[5]);
    EXPECT_EQ(settings.value("Recent File List/File4").toString(), paths[2]);
    // A second frame has no share in the first one's memory, so equal lists mean that it read them
    // from the stored settings.
    GameState otherGame;
    CMainFrame other(otherGame);
    EXPECT_EQ(other.RecentFiles().Entries(), frame.RecentFiles().Entries());

    // Opening an entry moves it to the front; a vanished file leaves the list.
    frame.OnOpenRecentFile(2);
    EXPECT_EQ(View().Text(), "line 3\nline 2\nline 1\nline 0\n");
    EXPECT_EQ(frame.RecentFiles().Entries().front(), paths[3]);
    QFile::remove(paths[4]);
    // The position is looked up afresh because the open above has reordered the list: c4 was at
    // index 1 and is now at index 2.
    const int gone = static_cast<int>(frame.RecentFiles().Entries().indexOf(paths[4]));
    frame.OnOpenRecentFile(gone);
    // The failed open is reported once and drops the entry, but the text of the file opened before
    // stays in the console.
    EXPECT_EQ(errors.size(), 1);
    EXPECT_FALSE(frame.RecentFiles().Entries().contains(paths[4]));
    EXPECT_EQ(View().Text(), "line 3\nline 2\nline 1\nline 0\n");
}

TEST_F(FrameFixture, CoachWindowOffLineReplayLeavesTheWindowOpen)
{
    QTemporaryDir dir;
    const QString log = dir.filePath("m.log");
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Saturday, December 19, 2026, 03:00 \n(init l ok)\n");
    for (int t = 0; t < 7; ++t)
        file.write(QStringLiteral("(player_type %1 1.05 45 0.4 5 0.006 0.3 0.7 0.1 50 1 0.6)\n").arg(t).toLatin1());
    file.write("(see_global 0 ((g r) 52.5 0) ((g l) -52.5 0) ((b) 0 0 0 0))\n");
    // Closing writes out what is still buffered, so the replay below reads a complete log.
    file.close();

    // The argument array below keeps a pointer into this string, so it has to live until
    // StartAgent has returned.
    const std::string path = log.toStdString();
    // The arguments begin with the first setting; there is no program name in front, unlike the
    // argv of main.
    const char* args[] = {"-off_coach", "on", "-mat_file_name", path.c_str()};
    frame.Document().StartAgent(4, args);
    EXPECT_TRUE(View().Text().contains("t0\tSend:(eye on)"));
    EXPECT_TRUE(View().Text().contains("t0\tSend:(team_names)"));
    EXPECT_FALSE(frame.WatchdogRunning());
    // Running the event loop for a moment gives a close that was merely queued the chance to
    // happen before the window is checked.
    QTest::qWait(50);
    EXPECT_TRUE(frame.isVisible());
    EXPECT_FALSE(frame.Document().IsModified());
}
