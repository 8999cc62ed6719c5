// The dialog on the offscreen platform, with the file dialog and the process
// start replaced where a test needs no real one.

#include <gtest/gtest.h>

#include <memory>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "CQtProcessStarter.h"
#include "CSquadstartDlg.h"
#include "RecordingStarter.h"
#include "StandInRecords.h"

namespace {

// Spelled out here in launch order, apart from kLaunchRoles, so a changed key or order in that
// table fails the test that compares them.
const char* const kKeys[] = {"goalie", "offenderleft", "offenderright", "defenderleft", "defenderright"};

std::string Text(const QString& s) { return s.toStdString(); }

// Starts through Qt for real and remembers each started process's id.
class PidStarter : public CProcessStarter {
public:
    bool Start(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& workingDirectory) override
    {
        const bool started = qt_.Start(program, arguments, workingDirectory);
        // Pushed even when the start failed, so `pids` has one entry per call and shares its index
        // with the recorded calls.
        pids.push_back(qt_.LastProcessId());
        return started;
    }
    std::vector<long long> pids;

private:
    CQtProcessStarter qt_;
};

// Gives each test its own settings directory and a different current directory, so a file written
// to the wrong one of the two is noticed. The tests steer the file dialog through chooserAnswer_
// and see the starts through starter_.
class SquadstartDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT here keeps the test body from running.
        ASSERT_TRUE(settingsDir_.isValid());
        ASSERT_TRUE(workDir_.isValid());
        oldDirectory_ = QDir::currentPath();
        QDir::setCurrent(workDir_.path());
    }
    // The current directory belongs to the whole process, so it is put back for the next test.
    // This happens before the members are destroyed, so workDir_ is no longer the current
    // directory when it is removed.
    void TearDown() override { QDir::setCurrent(oldDirectory_); }

    QString IniPath() const { return settingsDir_.filePath(QStringLiteral("squadstart.ini")); }

    // A failed ASSERT leaves only this helper; the calling test runs on, already marked as failed.
    void WriteIni(const SquadstartSettings& s) { ASSERT_TRUE(WriteSquadstartSettings(Text(IniPath()), s)); }

    QByteArray IniBytes() const
    {
        QFile file(IniPath());
        // A missing file gives empty bytes, which cannot equal the non-empty text a test expects.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The dialog keeps a reference to the starter, so the starter must outlive it; tests with
    // their own starter declare it first.
    std::unique_ptr<CSquadstartDlg> MakeDialog(CProcessStarter& starter)
    {
        // The constructor reads the settings, so a test that needs a file must call WriteIni
        // before this.
        auto dialog =
            std::make_unique<CSquadstartDlg>(settingsDir_.path(), QStringLiteral("/opt/team/client"), starter);
        // The answer is looked up at each click, so a test can change chooserAnswer_ after the
        // dialog is built.
        dialog->SetClientPathChooser([this](QWidget*, const QString& current) {
            chooserAsked_.push_back(current);
            return chooserAnswer_;
        });
        return dialog;
    }

    QTemporaryDir settingsDir_;
    QTemporaryDir workDir_;
    QString oldDirectory_;
    RecordingStarter starter_;
    // Empty stands for a cancelled file dialog, which is the state each test begins with.
    std::optional<QString> chooserAnswer_;
    // The path handed to the chooser, one entry per call.
    QStringList chooserAsked_;
};

} // namespace

TEST_F(SquadstartDialog, WithoutSettingsFileShowsTheDefaults)
{
    auto dialog = MakeDialog(starter_);
    EXPECT_EQ(dialog->windowTitle(), "Squadstart");
    EXPECT_EQ(dialog->TeamNameEdit()->text(), "TeamName");
    EXPECT_EQ(dialog->AddressEdit()->text(), "localhost");
    EXPECT_EQ(dialog->PortEdit()->text(), "6000");
    EXPECT_EQ(dialog->ClientPathEdit()->text(), "/opt/team/client");
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_FALSE(dialog->RoleBox(i)->isChecked());
        EXPECT_TRUE(dialog->RoleBox(i)->isEnabled());
    }
    EXPECT_FALSE(dialog->AllPlayersBox()->isChecked());
    // A missing file is no error, so the status line shows no complaint about it.
    EXPECT_EQ(dialog->StatusLine()->text(), "Ready");
}

TEST_F(SquadstartDialog, ShowsTheSavedSettingsWithEveryBoxEnabled)
{
    SquadstartSettings s;
    s.teamName = "Red Lions";
    s.address = "10.0.0.2";
    s.port = "6001";
    s.clientPath = "/srv/client";
    // All Players is saved as ticked together with two unticked roles. The boxes must come up just
    // as saved and stay enabled, so loading must not act like a click on All Players.
    s.roleTicked = {true, false, true, false, true};
    s.allPlayers = true;
    WriteIni(s);
    auto dialog = MakeDialog(starter_);
    EXPECT_EQ(dialog->TeamNameEdit()->text(), "Red Lions");
    EXPECT_EQ(dialog->ClientPathEdit()->text(), "/srv/client");
    EXPECT_TRUE(dialog->AllPlayersBox()->isChecked());
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(dialog->RoleBox(i)->isChecked(), s.roleTicked[i]);
        EXPECT_TRUE(dialog->RoleBox(i)->isEnabled());
    }
}

TEST_F(SquadstartDialog, NoRoleTickedStartsNothing)
{
    auto dialog = MakeDialog(starter_);
    dialog->LoadButton()->click();
    EXPECT_TRUE(starter_.calls.empty());
    // The wording comes from DescribeLaunch for a report without attempts.
    EXPECT_EQ(dialog->StatusLine()->text(), "No role ticked: nothing started.");
}

TEST_F(SquadstartDialog, ATeamNameOfTwoWordsOrABadPortIsRefusedWithAClearMessage)
{
    auto dialog = MakeDialog(starter_);
    dialog->RoleBox(0)->setChecked(true);
    dialog->TeamNameEdit()->setText(QStringLiteral("Two Words"));
    dialog->LoadButton()->click();
    EXPECT_TRUE(starter_.calls.empty());
    EXPECT_EQ(dialog->StatusLine()->text(),
              "The team name \"Two Words\" is not one word (letters, digits and signs, no blanks): nothing started.");
    // The name has to be mended first, because LaunchSettingsProblem reports only the first
    // problem it meets, and the team name is checked before the port.
    dialog->TeamNameEdit()->setText(QStringLiteral("Reds"));
    dialog->PortEdit()->setText(QStringLiteral("0"));
    dialog->LoadButton()->click();
    EXPECT_TRUE(starter_.calls.empty());
    EXPECT_EQ(dialog->StatusLine()->text(), "The port \"0\" is not a number from 1 to 65535: nothing started.");
    dialog->PortEdit()->setText(QStringLiteral("6000"));
    dialog->LoadButton()->click();
    // One role is ticked, so a single call in total also shows that the two refused clicks started
    // nothing.
    EXPECT_EQ(starter_.calls.size(), 1u);
}

TEST_F(SquadstartDialog, ASettingsFileThatCannotBeReadIsSaidSo)
{
    // Makes a directory with the settings file's name. Reading it fails with an error other than
    // "no such file", so the dialog has to report it, unlike the missing file of the first test.
    ASSERT_TRUE(QDir().mkpath(IniPath()));
    auto dialog = MakeDialog(starter_);
    EXPECT_EQ(dialog->TeamNameEdit()->text(), "TeamName");
    EXPECT_EQ(dialog->StatusLine()->text(), "Cannot read " + IniPath() + " (Is a directory); the defaults are shown.");
}

TEST_F(SquadstartDialog, EnterPressesLoad)
{
    auto dialog = MakeDialog(starter_);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    // Index 3 is Defender Left, whose key is expected as the second argument below.
    dialog->RoleBox(3)->click();
    dialog->TeamNameEdit()->setFocus();
    // The key goes to a text field and not to the button, so Load must act as the dialog's default
    // button.
    QTest::keyClick(dialog->TeamNameEdit(), Qt::Key_Return);
    ASSERT_EQ(starter_.calls.size(), 1u);
    EXPECT_EQ(starter_.calls[0].arguments, (std::vector<std::string>{"TeamName", "defenderleft", "localhost", "6000"}));
    EXPECT_TRUE(dialog->isVisible()); // Load leaves the dialog open
}

TEST_F(SquadstartDialog, AllFiveStartInOrderWithExactArguments)
{
    SquadstartSettings s;
    s.teamName = "Blue";
    s.address = "127.0.0.1";
    s.port = "6010";
    s.clientPath = STAND_IN_CLIENT;
    s.roleTicked = {true, true, true, true, true};
    WriteIni(s);
    // PidStarter does the real starts and RecordingStarter notes the calls in front of it; index i
    // means the same role in `calls`, `pids` and kKeys.
    PidStarter qt;
    RecordingStarter starter(&qt);
    auto dialog = MakeDialog(starter);
    dialog->LoadButton()->click();

    // ASSERT rather than EXPECT, because the loop below indexes both lists up to 4.
    ASSERT_EQ(starter.calls.size(), 5u);
    ASSERT_EQ(qt.pids.size(), 5u);
    EXPECT_EQ(dialog->StatusLine()->text(), "Started 5 clients: Goalie, Offender Left, Offender Right, Defender Left, "
                                            "Defender Right.");
    // The clients run as processes of their own and write their records after the click has
    // returned, so the test waits until five are there.
    ASSERT_EQ(WaitForStandInRecords(workDir_.path(), 5).size(), 5);
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(kKeys[i]);
        EXPECT_EQ(starter.calls[i].program, STAND_IN_CLIENT);
        // Each record is found by process id, since the clients may finish in any order. It holds
        // the directory the client ran in, then its arguments. The expected directory is made
        // canonical because the temporary path may lead through a symbolic link.
        const QStringList record = ReadStandInRecord(workDir_.filePath(QStringLiteral("argv-%1.txt").arg(qt.pids[i])));
        // Runs in the launcher's current directory, with the four words.
        EXPECT_EQ(record,
                  (QStringList{QFileInfo(workDir_.path()).canonicalFilePath(), QStringLiteral("Blue"),
                               QString::fromLatin1(kKeys[i]), QStringLiteral("127.0.0.1"), QStringLiteral("6010")}));
    }
}

TEST_F(SquadstartDialog, AClientThatCannotStartIsReportedAndTheRestStillStart)
{
    // A file created this way has no execute permission, so it exists but cannot be run.
    QFile plain(workDir_.filePath(QStringLiteral("not-a-program")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("data\n");
    plain.close();

    // Two ways to fail, a path that does not exist and a file that is not executable, must lead to
    // the same message.
    for (const QString& path : {workDir_.filePath(QStringLiteral("missing-client")), plain.fileName()}) {
        SCOPED_TRACE(Text(path));
        CQtProcessStarter qt;
        RecordingStarter starter(&qt);
        auto dialog = MakeDialog(starter);
        dialog->ClientPathEdit()->setText(path);
        dialog->RoleBox(0)->click();
        dialog->RoleBox(3)->click();
        dialog->LoadButton()->click();
        // The second call shows that the failure of the first role did not end the launch.
        EXPECT_EQ(starter.calls.size(), 2u);
        // With nothing started, the text has no "Started:" part.
        EXPECT_EQ(Text(dialog->StatusLine()->text()),
                  "Not started: Goalie, Defender Left (cannot run \"" + Text(path) + "\").");
    }

    // One role refused among started ones: both are named.
    starter_.failKeys = {"offenderleft"};
    // No settings file was written, so the client path is the default from MakeDialog, which the
    // message below repeats.
    auto dialog = MakeDialog(starter_);
    dialog->AllPlayersBox()->click();
    dialog->LoadButton()->click();
    EXPECT_EQ(starter_.calls.size(), 5u);
    EXPECT_EQ(Text(dialog->StatusLine()->text()),
              "Not started: Offender Left (cannot run \"/opt/team/client\"). Started: Goalie, "
              "Offender Right, Defender Left, Defender Right.");
}

TEST_F(SquadstartDialog, AllPlayersTicksAndDisablesTheFiveBoxes)
{
    auto dialog = MakeDialog(starter_);
    // Ticked beforehand, so that the click on All Players meets a mix of ticked and unticked boxes
    // and must set them all rather than flip them.
    dialog->RoleBox(1)->click();
    EXPECT_TRUE(dialog->RoleBox(1)->isChecked());
    EXPECT_FALSE(dialog->RoleBox(0)->isChecked()); // one box ticks only itself

    dialog->AllPlayersBox()->click();
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_TRUE(dialog->RoleBox(i)->isChecked());
        EXPECT_FALSE(dialog->RoleBox(i)->isEnabled());
    }
    // Unticking All Players only enables the boxes again; their ticks stay.
    dialog->AllPlayersBox()->click();
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_TRUE(dialog->RoleBox(i)->isChecked());
        EXPECT_TRUE(dialog->RoleBox(i)->isEnabled());
    }
    // Load follows the five boxes, not All Players.
    dialog->RoleBox(2)->click();
    dialog->LoadButton()->click();
    ASSERT_EQ(starter_.calls.size(), 4u);
    // With role 2 unticked the calls are for roles 0, 1, 3 and 4, so call 2 is role 3. The key is
    // argument 1 because Synch Mode is off; "--synch" in front would move it to 2.
    EXPECT_EQ(starter_.calls[2].arguments[1], "defenderleft");
}

TEST_F(SquadstartDialog, BrowseCancelledChangesNothingAndAChoiceOnlyThePath)
{
    auto dialog = MakeDialog(starter_);
    dialog->TeamNameEdit()->setText(QStringLiteral("Typed Team"));
    dialog->PortEdit()->setText(QStringLiteral("7000"));
    dialog->RoleBox(4)->click();

    // chooserAnswer_ is still empty, so this click is the cancelled one.
    dialog->BrowseButton()->click();
    // The chooser must be handed the path now in the field, so that it can open in that folder.
    EXPECT_EQ(chooserAsked_, QStringList{QStringLiteral("/opt/team/client")});
    EXPECT_EQ(dialog->ClientPathEdit()->text(), "/opt/team/client");
    EXPECT_EQ(dialog->TeamNameEdit()->text(), "Typed Team");

    chooserAnswer_ = QStringLiteral("/home/u/bin/client");
    dialog->BrowseButton()->click();
    EXPECT_EQ(dialog->ClientPathEdit()->text(), "/home/u/bin/client");
    EXPECT_EQ(dialog->TeamNameEdit()->text(), "Typed Team");
    EXPECT_EQ(dialog->PortEdit()->text(), "7000");
    EXPECT_TRUE(dialog->RoleBox(4)->isChecked());
    // Browse changes the field only; the file is left to closing.
    EXPECT_FALSE(QFile::exists(IniPath()));
}

TEST_F(SquadstartDialog, EscapeWritesNothing)
{
    auto dialog = MakeDialog(starter_);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    // An unsaved change, so that a write on Escape would have something to store.
    dialog->TeamNameEdit()->setText(QStringLiteral("Changed"));
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    // No file existed before, so its absence shows that Escape did not create one.
    EXPECT_FALSE(QFile::exists(IniPath()));

    // An existing file is left exactly as it was.
    SquadstartSettings s = DefaultSquadstartSettings("/srv/client");
    WriteIni(s);
    // The bytes are compared rather than the parsed values, so even a rewrite in another form
    // would be noticed.
    const QByteArray before = IniBytes();
    auto again = MakeDialog(starter_);
    again->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(again.get()));
    // Ticking a role makes the dialog differ from the file; a write would turn the fifth line from
    // 0 to 1.
    again->RoleBox(0)->click();
    QTest::keyClick(again.get(), Qt::Key_Escape);
    EXPECT_FALSE(again->isVisible());
    EXPECT_EQ(IniBytes(), before);
}

TEST_F(SquadstartDialog, TheCloseBoxWritesTheFileWhereTheLauncherStarted)
{
    auto dialog = MakeDialog(starter_);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    // A name of two words is refused by Load but saved as typed, since closing does not check the
    // fields.
    dialog->TeamNameEdit()->setText(QStringLiteral("Red Lions"));
    dialog->AddressEdit()->setText(QStringLiteral("10.0.0.2"));
    dialog->RoleBox(0)->click();
    dialog->AllPlayersBox()->click();
    QDir::setCurrent(oldDirectory_); // a later change of directory does not move the file
    EXPECT_TRUE(dialog->close());
    EXPECT_FALSE(dialog->isVisible());
    // After the four texts come five role ticks and the All Players tick, all 1 through the click
    // on All Players, then 0 for Synch Mode.
    EXPECT_EQ(IniBytes(), "Red Lions\n10.0.0.2\n6000\n/opt/team/client\n1\n1\n1\n1\n1\n1\n0\n");
}

TEST_F(SquadstartDialog, TheCloseButtonWritesTheFile)
{
    auto dialog = MakeDialog(starter_);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    dialog->PortEdit()->setText(QStringLiteral("6100"));
    dialog->RoleBox(2)->click();
    dialog->SynchModeBox()->click();
    dialog->CloseButton()->click();
    EXPECT_FALSE(dialog->isVisible());
    // Role 2 is the third of the five ticks. All Players stays 0 and Synch Mode, the last line, is
    // 1.
    EXPECT_EQ(IniBytes(), "TeamName\nlocalhost\n6100\n/opt/team/client\n0\n0\n1\n0\n0\n0\n1\n");
}

TEST_F(SquadstartDialog, TheContextMenuOffersAbout)
{
    auto dialog = MakeDialog(starter_);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    QStringList texts;
    // Queued before the event is sent, because a menu that runs its own event loop holds sendEvent
    // until it closes. The callback then fires inside that loop, notes the entries and closes the
    // menu.
    QTimer::singleShot(0, [&texts] {
        // Without an open menu `texts` stays empty and the comparison at the end fails.
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (const QAction* action : menu->actions()) {
                texts << action->text();
            }
            menu->close();
        }
    });
    // The event carries the same point twice, in the dialog's coordinates and in the screen's.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), dialog->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(dialog.get(), &event);
    EXPECT_EQ(texts, QStringList{QStringLiteral("&About Squadstart...")});
}
