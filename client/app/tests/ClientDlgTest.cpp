// The client's window on the offscreen platform: buttons are pressed and
// controls read while the player talks to a scripted server on loopback.

#include "ClientDlg.h"
#include "CClientStartup.h"
#include "CPlayer.h"
#include "CRecentList.h"
#include "CScriptedServer.h"
#include "CStatsView.h"
#include "CValueLabel.h"
#include "CWindowProgram.h"
#include "ClientLaunch.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const kInitReply = "(init l 1 before_kick_off)";

class ClientDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes googletest skip the test body, so no test goes on to
        // write client.ini into the directory the program was started from.
        ASSERT_TRUE(dir_.isValid());
        previous_ = QDir::currentPath();
        QDir::setCurrent(dir_.path()); // client.ini lives in the current directory
    }
    void TearDown() override
    {
        // The dialog goes first, while the server still exists and the temporary directory is
        // still current. The directory itself is removed later, by the destructor of dir_, when it
        // is no longer the current one.
        dialog_.reset();
        QDir::setCurrent(previous_);
    }

    std::string Port() const { return std::to_string(server_.Port()); }

    // The stream is a temporary that closes at the end of the statement, so the content is on disk
    // before the next Open. Earlier content is replaced, not appended to.
    void WriteInfo(const std::string& content) { std::ofstream(kInfoFileName) << content; }

    // Returns the file byte for byte, line ends included, and an empty string when it does not
    // exist.
    static std::string ReadInfo()
    {
        std::ifstream in(kInfoFileName);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The dialog as a process with these words after its path would open.
    CClientDlg& Open(const std::vector<std::string>& words = {})
    {
        // The words pass through the same two steps for each test: ParseCommandLine fills the
        // slots and returns a count, and ChooseStartup decides from both. On a second Open the new
        // dialog is built before the old one is destroyed, after which references and widget
        // pointers from the earlier call are dangling.
        WordSlots wordSlots;
        int count = ParseCommandLine(words, wordSlots);
        dialog_ = std::make_unique<CClientDlg>(ChooseStartup(count, wordSlots));
        dialog_->show();
        return *dialog_;
    }

    // The dialog with its server host and port set to the scripted server.
    CClientDlg& OpenForServer()
    {
        // Open has to come first, because Edit searches the current dialog_. The server picks its
        // port at run time, so it is typed into the control instead of being a constant.
        CClientDlg& dialog = Open();
        Edit("hostEdit")->setText(QStringLiteral("127.0.0.1"));
        Edit("portEdit")->setText(QString::fromStdString(Port()));
        return dialog;
    }

    // The search covers all descendants, not just direct children. EXPECT is used because
    // googletest's ASSERT macros return void and cannot stand in a function with a result; a
    // missing widget is reported by name and null is returned.
    template <class T>
    T* Find(const char* name) const
    {
        T* widget = dialog_->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QPushButton* Button(const char* name) const { return Find<QPushButton>(name); }
    QLineEdit* Edit(const char* name) const { return Find<QLineEdit>(name); }
    // The radio buttons are named by role index, so role 2 is roleRadio2. The temporary string
    // lives until the call has returned, which keeps the pointer from c_str valid long enough.
    QRadioButton* Radio(int role) const { return Find<QRadioButton>(("roleRadio" + std::to_string(role)).c_str()); }
    // The text of a value field, or of a plain label.
    std::string Text(const char* name) const
    {
        // Looks for a CValueLabel directly, not through Find, because its absence is no failure
        // here: the name may belong to a plain QLabel, which the next line looks up with the
        // check.
        if (auto* value = dialog_->findChild<CValueLabel*>(QString::fromLatin1(name)))
            return value->Text().toStdString();
        return Find<QLabel>(name)->text().toStdString();
    }
    std::string Status() const { return Text("statusLabel"); }
    CStatsView* Stats() const { return Find<CStatsView>("statsView"); }
    std::string Stat(StatField field) const { return Stats()->Text(field).toStdString(); }
    std::string StartText() const { return Button("startButton")->text().toStdString(); }
    std::string Title() const { return dialog_->windowTitle().toStdString(); }
    bool Shown(const char* name) const { return Find<QWidget>(name)->isVisible(); }
    // Gives the index of the first checked button, or -1 when none is checked, which is how the
    // dialog shows an unknown role word before Start.
    int CheckedRole() const
    {
        for (int role = 0; role < kRoleCount; ++role)
            if (Radio(role)->isChecked())
                return role;
        return -1;
    }
    // Row 0 is the newest entry, so the result runs from newest to oldest.
    static std::vector<std::string> Items(CRecentList* list)
    {
        std::vector<std::string> items;
        for (int row = 0; row < list->Count(); ++row)
            items.push_back(list->Text(row).toStdString());
        return items;
    }

    // Matches a whole datagram, not a part of one. The texts are held in a local so that begin and
    // end belong to the same vector.
    bool Received(const std::string& text) const
    {
        std::vector<std::string> texts = server_.Texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // False means the time limit of SpinUntil ran out first; callers print Status() then, to show
    // what the label held instead.
    bool WaitForStatus(const std::string& status)
    {
        return SpinUntil([&] { return Status() == status; });
    }

    // Start pressed with the scripted server answering the init.
    void StartConnected()
    {
        // The answer is scripted before the click so that it is in place whenever the init
        // arrives.
        server_.Script("(init", {kInitReply});
        Button("startButton")->click();
        // A fatal failure leaves just this helper; the calling test carries on with its next
        // statement.
        ASSERT_TRUE(WaitForStatus("Connected")) << Status();
    }

    // Members are destroyed in reverse order, so the dialog and the server are gone before the
    // temporary directory is removed.
    QTemporaryDir dir_;
    QString previous_;
    CScriptedServer server_;
    std::unique_ptr<CClientDlg> dialog_;
};

TEST_F(ClientDlgTest, WithoutInfoFileTheDefaultsShowCollapsed)
{
    CClientDlg& dialog = Open();
    EXPECT_EQ(Title(), "Soccer Client");
    EXPECT_EQ(Edit("teamNameEdit")->text(), "teamName");
    EXPECT_EQ(Edit("hostEdit")->text(), "localhost");
    EXPECT_EQ(Edit("portEdit")->text(), "6000");
    // Role 2 is the default; once started it appears in the title as Offender Right.
    EXPECT_EQ(CheckedRole(), 2);
    EXPECT_EQ(StartText(), "Start");
    EXPECT_EQ(Status(), "Ready");
    EXPECT_EQ(Text("cycleLabel"), ""); // filled once the player runs
    // Before any server data the stamina field and its bar already stand at 4000, while the speed
    // bar is empty.
    EXPECT_EQ(Stat(StatField::Stamina), "4000");
    EXPECT_EQ(Stats()->StaminaBar(), 4000);
    EXPECT_EQ(Stats()->SpeedBar(), 0);
    EXPECT_EQ(Text("listHeader"),
              "                       Sent                               Messages                   Received");
    EXPECT_FALSE(Find<QCheckBox>("alwaysOnTopCheck")->isChecked());

    // 170 is the collapsed height, with the settings visible and the statistics and message lists
    // hidden.
    EXPECT_EQ(dialog.height(), 170);
    EXPECT_FALSE(Shown("statsPanel"));
    EXPECT_TRUE(Shown("settingsPanel"));
    EXPECT_FALSE(Shown("sentList"));
    EXPECT_FALSE(Shown("refereeList"));
    EXPECT_FALSE(Shown("listHeader"));
    // Collapsed, the window still holds its buttons whole.
    QWidget* row = Find<QWidget>("buttonRow");
    // The bottom edge of the row is mapped into dialog coordinates, since its own y is relative to
    // its parent. A row 30 high that starts at 135 would end at 165 and pass; one that ends at 171
    // would be cut off.
    EXPECT_LE(row->mapTo(&dialog, QPoint(0, row->height())).y(), 170);
    EXPECT_GT(dialog.FullHeight(), 170 + 60);
}

TEST_F(ClientDlgTest, InfoFileFillsTheDialogAndItsFifthLineOpensTheStatistics)
{
    // The first four lines stay the same and just the fifth varies. An absent fifth line counts as
    // 0, and a carriage return after the 1 does not stop it from counting as 1.
    const struct {
        const char* fifth;
        bool shown;
    } cases[] = {
        {"1\n", true},
        {"0\n", false},
        {"", false},
        {"1\r\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fifth);
        WriteInfo(std::string("Reds\n10.0.0.7\n6001\n0\n") + c.fifth);
        CClientDlg& dialog = Open();
        EXPECT_EQ(Edit("teamNameEdit")->text(), "Reds");
        EXPECT_EQ(Edit("hostEdit")->text(), "10.0.0.7");
        EXPECT_EQ(Edit("portEdit")->text(), "6001");
        EXPECT_EQ(CheckedRole(), 0);
        EXPECT_EQ(dialog.StatsShown(), c.shown);
        EXPECT_EQ(Shown("statsPanel"), c.shown);
        // The flag, the panel and the window height have to agree: opened statistics mean the full
        // height, closed ones 170.
        EXPECT_EQ(dialog.height(), c.shown ? dialog.FullHeight() : 170);
    }
}

TEST_F(ClientDlgTest, StatsPressedTwiceReturnsToThePreviousHeight)
{
    // Both starting states are tried: from 0 the heights run 170, full, 170, and from 1 they run
    // full, 170, full.
    for (const char* fifth : {"0", "1"}) {
        SCOPED_TRACE(fifth);
        WriteInfo(std::string("teamName\nlocalhost\n6000\n2\n") + fifth + "\n");
        CClientDlg& dialog = Open();
        // The window is moved to a place of its own first, so that the later position check would
        // notice a resize that shifts it.
        dialog.move(40, 30);
        const int before = dialog.height();
        const QPoint corner = dialog.pos();
        Button("statsButton")->click();
        // The expected height is the opposite of the starting one, so a press that does nothing
        // fails here, although the check after the second press would still pass.
        EXPECT_EQ(dialog.height(), before == 170 ? dialog.FullHeight() : 170);
        EXPECT_EQ(Shown("statsPanel"), before == 170);
        Button("statsButton")->click();
        EXPECT_EQ(dialog.height(), before);
        EXPECT_EQ(dialog.pos(), corner);
        EXPECT_EQ(dialog.width(), dialog.FullWidth());
    }
}

TEST_F(ClientDlgTest, SaveInfoWritesTheControlsAndDefaultInfoRestoresThem)
{
    CClientDlg& dialog = Open();
    Edit("teamNameEdit")->setText(QStringLiteral("Blues"));
    Edit("hostEdit")->setText(QStringLiteral("10.0.0.1"));
    Edit("portEdit")->setText(QStringLiteral("6100"));
    Radio(3)->click();
    Button("statsButton")->click();
    Button("saveInfoButton")->click();
    // One value per line: team, host, port, role index and the statistics flag. The flag is 1
    // because the statistics were opened by the click before saving.
    EXPECT_EQ(ReadInfo(), "Blues\n10.0.0.1\n6100\n3\n1\n");

    Button("defaultInfoButton")->click();
    EXPECT_EQ(Edit("teamNameEdit")->text(), "teamName");
    EXPECT_EQ(Edit("hostEdit")->text(), "localhost");
    EXPECT_EQ(Edit("portEdit")->text(), "6000");
    EXPECT_EQ(CheckedRole(), 2);
    EXPECT_TRUE(dialog.StatsShown()); // the statistics setting is not touched
    Button("saveInfoButton")->click();
    // Saving again replaces the whole file. The last line is still 1 because the statistics stayed
    // open.
    EXPECT_EQ(ReadInfo(), "teamName\nlocalhost\n6000\n2\n1\n");
}

TEST_F(ClientDlgTest, AnUnresolvableHostLeavesTheDialogReadyToTryAgain)
{
    Open();
    // The .invalid domain is reserved and does not resolve on a normal resolver, so the failure
    // does not depend on the network.
    Edit("hostEdit")->setText(QStringLiteral("no-such-host.invalid"));
    Button("startButton")->click();
    // Read straight after the click without spinning: the lookup has failed and been reported by
    // the time click returns.
    EXPECT_EQ(Status(), "Could not connect to Server.");
    EXPECT_EQ(StartText(), "Start");
    EXPECT_EQ(Title(), "Soccer Client");
    EXPECT_TRUE(Shown("settingsPanel"));
    EXPECT_FALSE(Shown("sentList"));
    // A start that got no further than the host name leaves both buttons usable, unlike one that
    // began to connect, which disables them for good.
    EXPECT_TRUE(Button("saveInfoButton")->isEnabled());
    EXPECT_TRUE(Button("defaultInfoButton")->isEnabled());
    // The short status does not name the host; that detail is in the tooltip.
    EXPECT_NE(Find<QLabel>("statusLabel")->toolTip().toStdString().find("no-such-host.invalid"), std::string::npos);
}

TEST_F(ClientDlgTest, StopBeforeTheInitReplyOffersStartAgain)
{
    // No reply is scripted, so the player stays in the connecting state until Stop is pressed.
    OpenForServer();
    Button("startButton")->click();
    EXPECT_EQ(StartText(), "Stop");
    EXPECT_EQ(Status(), "Connecting to Server...");
    EXPECT_EQ(Title(), "teamName's Offender Right");
    EXPECT_FALSE(Shown("settingsPanel"));
    EXPECT_TRUE(Shown("sentList"));
    EXPECT_TRUE(Shown("listHeader"));
    EXPECT_FALSE(Button("saveInfoButton")->isEnabled());
    EXPECT_FALSE(Button("defaultInfoButton")->isEnabled());
    ASSERT_TRUE(server_.WaitForDatagrams(1));
    // rfind with position 0 can match just at the start, so this is a prefix test; the role part
    // after the version is left open.
    EXPECT_EQ(server_.received[0].text.rfind("(init teamName (version 5.00)", 0), 0u) << server_.received[0].text;

    Button("startButton")->click();
    // Without an init reply there is no player number to reconnect with, so the button returns to
    // Start and the settings come back.
    EXPECT_EQ(StartText(), "Start");
    EXPECT_EQ(Status(), "Not connected");
    EXPECT_TRUE(Shown("settingsPanel"));
    EXPECT_FALSE(Shown("sentList"));
    EXPECT_FALSE(Button("saveInfoButton")->isEnabled()); // for the life of the dialog
    EXPECT_FALSE(Button("defaultInfoButton")->isEnabled());
    ASSERT_TRUE(server_.WaitForDatagrams(2));
    // Stop says goodbye even though the server never answered, so exactly the second datagram is
    // the bye.
    EXPECT_EQ(server_.received[1].text, "(bye)");
}

TEST_F(ClientDlgTest, StopAfterConnectedOffersRestartWhichReconnectsQuietly)
{
    CClientDlg& dialog = OpenForServer();
    // The role is chosen before Start because it is part of the init command, as the (goalie)
    // below shows.
    Radio(0)->click();
    StartConnected();
    EXPECT_EQ(Title(), "teamName's Goalie #1");
    EXPECT_TRUE(Received("(init teamName (version 5.00) (goalie))"));

    Button("startButton")->click();
    // Once the server has given a number, Stop leads to Restart: the settings stay hidden and the
    // lists stay in view, because the same player will be resumed.
    EXPECT_EQ(StartText(), "Restart");
    EXPECT_EQ(Status(), "Not connected");
    EXPECT_FALSE(Shown("settingsPanel"));
    EXPECT_TRUE(Shown("sentList"));
    ASSERT_TRUE(SpinUntil([&] { return Received("(bye)"); }));
    EXPECT_FALSE(dialog.Runner().Selected().connected);

    server_.Script("(reconnect", {"(reconnect l before_kick_off)"});
    Button("startButton")->click();
    EXPECT_EQ(StartText(), "Stop");
    EXPECT_EQ(Status(), "Reconnecting to Server...");
    // Waits on the player's own state, since the status label keeps saying Reconnecting and would
    // give nothing to wait for.
    ASSERT_TRUE(SpinUntil([&] { return dialog.Runner().Selected().connected; }));
    EXPECT_TRUE(Received("(reconnect teamName 1)"));
    SpinFor(350); // several ticks: the connected state was shown once already
    EXPECT_EQ(Status(), "Reconnecting to Server...");
    EXPECT_EQ(Title(), "teamName's Goalie #1");
}

TEST_F(ClientDlgTest, ARestartRefusedDuringPlayShowsWhyAndOffersRestartAgain)
{
    OpenForServer();
    StartConnected();
    Button("startButton")->click(); // Stop
    // No reconnect reply is scripted yet, so this attempt stays open until the test itself sends
    // the refusal.
    Button("startButton")->click(); // Restart, refused from the init port
    ASSERT_TRUE(SpinUntil([&] { return Received("(reconnect teamName 1)"); }));
    // The second argument false sends from the init port instead of the session port.
    server_.Send("(error cannot_reconnect_while_playon)", false);
    // The status carries just the reason inside the error message, while the tooltip quotes the
    // whole answer.
    ASSERT_TRUE(WaitForStatus("the server refused: cannot_reconnect_while_playon")) << Status();
    EXPECT_EQ(Find<QLabel>("statusLabel")->toolTip().toStdString(),
              "the server answered (error cannot_reconnect_while_playon)");
    // The refused player still has its number, so the offer is Restart and not Start.
    EXPECT_EQ(StartText(), "Restart");
    EXPECT_TRUE(dialog_->isVisible());

    server_.Script("(reconnect", {"(reconnect l before_kick_off)"});
    Button("startButton")->click();
    EXPECT_EQ(StartText(), "Stop");
    EXPECT_EQ(Status(), "Reconnecting to Server...");
    // A new attempt clears the tooltip of the failed one.
    EXPECT_EQ(Find<QLabel>("statusLabel")->toolTip().toStdString(), "");
}

TEST_F(ClientDlgTest, TheTimerRefreshesButNeverMakesThePlayerAct)
{
    OpenForServer();
    StartConnected();
    SpinFor(150); // whatever the role says on its init reply
    // Counted after the settling time, so that commands sent in answer to the init reply are not
    // taken for ones caused by the timer.
    const std::size_t before = server_.received.size();
    SpinFor(550);
    EXPECT_EQ(server_.received.size(), before);
}

TEST_F(ClientDlgTest, ListsAndStatisticsFollowTheSelectedPlayer)
{
    CClientDlg& dialog = OpenForServer();
    Button("statsButton")->click();
    StartConnected();
    CPlayer& player = dialog.Runner().Selected();

    server_.Send("(hear 0 referee play_on)");
    server_.Send("(sense_body 17 (view_mode high normal) (stamina 3500 1) (speed 0.5) (head_angle 0)"
                 " (kick 0) (dash 3) (turn 1) (say 0) (turn_neck 0))");
    // A speed of 0.5 is shown in hundredths as 50. Seeing it means the sense_body was taken in and
    // a refresh has run, so the fields below can be read without further waiting.
    ASSERT_TRUE(SpinUntil([&] { return Stat(StatField::Speed) == "50"; }));
    EXPECT_EQ(Stats()->SpeedBar(), kSpeedBarMax); // the bar is full
    EXPECT_EQ(Stat(StatField::Stamina), "3500");
    EXPECT_EQ(Stats()->StaminaBar(), 3500);
    EXPECT_EQ(Stat(StatField::DashSent), std::to_string(player.dashCount));
    // Lost means sent minus the count the server reports as executed, here 3 dashes. A player that
    // has sent one dash would show -2.
    EXPECT_EQ(Stat(StatField::DashLost), std::to_string(player.dashCount - 3));
    EXPECT_EQ(Stat(StatField::TurnLost), std::to_string(player.turnCount - 1));

    std::vector<std::string> referee = Items(Find<CRecentList>("refereeList"));
    ASSERT_EQ(referee.size(), 1u); // no blank line before the first message
    EXPECT_EQ(referee[0], "play_on");
    // The newest command of each tick, newest at the top.
    std::vector<std::string> sent = Items(Find<CRecentList>("sentList"));
    ASSERT_FALSE(sent.empty());
    // The top row has to equal the last datagram the server received, which ties the list to what
    // really went out.
    EXPECT_EQ(sent.front(), server_.received.back().text);

    server_.Send("(sense_body 18 (view_mode high normal) (stamina 3400 1) (speed 0.62) (head_angle 0)"
                 " (kick 0) (dash 3) (turn 1) (say 0) (turn_neck 0))");
    ASSERT_TRUE(SpinUntil([&] { return Stat(StatField::Speed) == "62"; }));
    EXPECT_EQ(Stats()->SpeedBar(), kSpeedBarMax); // and stays at its end

    server_.Send("(see 19 ((goal r) 20.1 -33) ((flag c) 10 30) ((ball) 5 10) ((line r) 30 80))");
    // The cycle label and the statistics are awaited separately, so the test does not depend on
    // both being filled in the same refresh.
    ASSERT_TRUE(SpinUntil([&] { return Text("cycleLabel") == "19"; }));
    ASSERT_TRUE(SpinUntil([&] { return Stat(StatField::Goal2Side) == "R"; }));
    // Distances are cut to whole numbers, 20.1 to 20, and the side letter r is shown in upper
    // case.
    EXPECT_EQ(Stat(StatField::Goal2Distance), "20");
    EXPECT_EQ(Stat(StatField::Goal2Direction), "-33");
    EXPECT_EQ(Stat(StatField::BallDistance), "5");
    EXPECT_EQ(Stat(StatField::BallDirection), "10");
}

TEST_F(ClientDlgTest, AboutOpensFromTheContextMenu)
{
    CClientDlg& dialog = Open();
    // With this policy Qt builds the context menu from the widget's own action list, so finding
    // the entry in actions() is enough to know that the menu offers it.
    EXPECT_EQ(dialog.contextMenuPolicy(), Qt::ActionsContextMenu);
    QAction* about = nullptr;
    for (QAction* action : dialog.actions())
        if (action->text() == QStringLiteral("&About Client..."))
            about = action;
    ASSERT_NE(about, nullptr);
    QString seen;
    // Set up before the trigger, because trigger blocks in the box's own event loop and the timer
    // fires inside it. If no modal box is open by then, seen stays empty and the last check fails.
    QTimer::singleShot(50, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            seen = box->windowTitle();
            box->close();
        }
    });
    about->trigger(); // modal: returns once the box is closed
    EXPECT_EQ(seen, QStringLiteral("About Client"));
}

TEST_F(ClientDlgTest, AlwaysOnTopKeepsThePlace)
{
    CClientDlg& dialog = Open();
    dialog.move(60, 50);
    const QRect place = dialog.geometry();
    Find<QCheckBox>("alwaysOnTopCheck")->click();
    // Changing window flags makes Qt hide the window and may give it a new place, so visibility is
    // checked after each click and the geometry after the first.
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.geometry(), place);
    Find<QCheckBox>("alwaysOnTopCheck")->click();
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(dialog.isVisible());
}

// Command lines: what the dialog comes up with.
TEST_F(ClientDlgTest, CommandLinesChooseSettingsAndWhetherToPlayAtOnce)
{
    WriteInfo("Reds\n10.0.0.7\n6001\n0\n1\n"); // read only without words
    // Role -1 means no button checked, and height -1 stands for the full height. A single word is
    // too few to count: Blues is ignored and Reds from client.ini is shown. An unknown role with
    // four words waits in the 170 dialog instead of starting in the strip of 60.
    const struct {
        std::vector<std::string> words;
        const char* team;
        const char* host;
        const char* port;
        int role;
        bool autoStart;
        int height;
        const char* status;
    } cases[] = {
        {{"teamName", "striker", "somehost", "6000"}, "teamName", "somehost", "6000", -1, false, 170, "Ready"},
        {{"teamName", "goalie"}, "teamName", "", "", 0, true, 60, "Could not connect to Server."},
        {{"teamName", "defenderleft", "no-such-host.invalid"},
         "teamName",
         "no-such-host.invalid",
         "",
         3,
         true,
         60,
         "Could not connect to Server."},
        {{"Blues"}, "Reds", "10.0.0.7", "6001", 0, false, -1, "Ready"},
        {{}, "Reds", "10.0.0.7", "6001", 0, false, -1, "Ready"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words.size());
        CClientDlg& dialog = Open(c.words);
        EXPECT_EQ(Edit("teamNameEdit")->text().toStdString(), c.team);
        EXPECT_EQ(Edit("hostEdit")->text().toStdString(), c.host);
        EXPECT_EQ(Edit("portEdit")->text().toStdString(), c.port);
        EXPECT_EQ(CheckedRole(), c.role);
        EXPECT_EQ(dialog.AutoStart(), c.autoStart);
        EXPECT_EQ(dialog.height(), c.height < 0 ? dialog.FullHeight() : c.height);
        // The automatic starts have already failed when Open returns, so status and button can be
        // read without waiting.
        EXPECT_EQ(Status(), c.status);
        EXPECT_EQ(StartText(), "Start");
    }
}

TEST_F(ClientDlgTest, AnUnknownRoleWordPlaysTheDefaultRoleWhenStarted)
{
    Open({"teamName", "striker", "127.0.0.1", Port()});
    Button("startButton")->click();
    EXPECT_EQ(Title(), "teamName's Offender Right");
    // Open leaves no role checked for striker; pressing Start falls back to role 2 and checks its
    // button.
    EXPECT_EQ(CheckedRole(), 2);
    ASSERT_TRUE(server_.WaitForDatagrams(1));
}

TEST_F(ClientDlgTest, FourWordsPlayAtOnceInTheStripWhichShowsOnlyItsRunRow)
{
    // Scripted before Open, because opening with these words starts play at once.
    server_.Script("(init", {"(init r 3 before_kick_off)"});
    // With six words the last four count: team, role, host and port. The two in front are ignored.
    CClientDlg& dialog = Open({"extra", "words", "teamName", "goalie", "127.0.0.1", Port()});
    EXPECT_EQ(dialog.height(), 60);
    EXPECT_EQ(StartText(), "Stop");
    EXPECT_EQ(Status(), "Connecting to Server...");
    EXPECT_EQ(Title(), "teamName's Goalie");
    EXPECT_TRUE(Shown("startButton"));
    EXPECT_TRUE(Shown("statusLabel"));
    EXPECT_TRUE(Shown("cycleLabel"));
    EXPECT_FALSE(Shown("middlePanel"));
    EXPECT_FALSE(Shown("buttonRow"));
    EXPECT_FALSE(Shown("statsPanel"));
    ASSERT_TRUE(WaitForStatus("Connected"));
    EXPECT_EQ(Title(), "teamName's Goalie #3");
    EXPECT_EQ(server_.received[0].text, "(init teamName (version 5.00) (goalie))");

    // Started from a command line, the lists and statistics never change.
    server_.Send("(hear 0 referee play_on)");
    server_.Send("(sense_body 4 (view_mode high normal) (stamina 3000 1) (speed 0.3) (head_angle 0)"
                 " (kick 0) (dash 3) (turn 1) (say 0) (turn_neck 0))");
    server_.Send("(see 4 ((goal r) 20.1 -33) ((ball) 5 10))");
    // The cycle label does follow the game, so it shows that the messages were processed before
    // the unchanged lists are checked.
    ASSERT_TRUE(SpinUntil([&] { return Text("cycleLabel") == "4"; }));
    SpinFor(250);
    EXPECT_EQ(Find<CRecentList>("sentList")->Count(), 0);
    EXPECT_EQ(Find<CRecentList>("refereeList")->Count(), 0);
    EXPECT_EQ(Stat(StatField::Speed), "");
    EXPECT_EQ(Stat(StatField::Stamina), "4000");
}

TEST(ClientDlgListTest, NewestOnTopAndAScrolledViewStaysOnItsTexts)
{
    CRecentList list(nullptr);
    // The fixed small size leaves room for fewer than 30 rows; if they all fitted, ScrollTo(5)
    // would have nowhere to go.
    list.resize(200, 100);
    list.show();
    for (int i = 0; i < 30; ++i)
        list.AddNewest(QString::number(i));
    EXPECT_EQ(list.Count(), 30);
    EXPECT_EQ(list.Text(0), "29");
    EXPECT_EQ(list.Text(29), "0");
    EXPECT_EQ(list.FirstVisibleRow(), 0); // at the top, new texts come into view

    // Row 5 holds "24". Adding "30" on top pushes it to row 6, and the view moves along so that
    // the reader keeps the same text.
    list.ScrollTo(5);
    const QString shown = list.Text(list.FirstVisibleRow());
    list.AddNewest(QStringLiteral("30"));
    EXPECT_EQ(list.FirstVisibleRow(), 6);
    EXPECT_EQ(list.Text(list.FirstVisibleRow()), shown);

    // Scrolling is clamped at both ends: with 31 texts the last valid first row is 31 minus the
    // visible rows, and a negative row becomes 0.
    list.ScrollTo(1000); // no further than the oldest page
    EXPECT_EQ(list.FirstVisibleRow(), list.Count() - list.VisibleRows());
    list.ScrollTo(-3);
    EXPECT_EQ(list.FirstVisibleRow(), 0);
}

TEST(ClientWindowTest, TheWindowOpensOnlyWithADisplayAndForPlay)
{
    // The tests run with QT_QPA_PLATFORM set, so a display is there.
    const struct {
        std::vector<std::string> arguments;
        bool window;
    } cases[] = {
        {{}, true},
        {{"teamName", "goalie", "localhost", "6000"}, true},
        {{"teamName", "striker", "localhost", "6000"}, true}, // the window shows no role chosen
        {{"--trace", "trace.txt", "teamName", "goalie"}, true},
        {{"--help"}, false},
        {{"--bogus"}, false},
        {{"--replay", "match.log", "teamName", "goalie"}, false},
    };
    for (const auto& c : cases) {
        // The info file path does not exist, so the arguments alone decide the result.
        ClientLaunch launch = PrepareLaunch(c.arguments, "client", "no-such-dir/client.ini");
        EXPECT_EQ(CWindowProgram::Wanted(launch), c.window) << (c.arguments.empty() ? "" : c.arguments[0]);
    }
}

} // namespace
