/*
 * Builds the client's dialog and ties it to runner_, which holds the settings and does the
 * playing. Start copies the controls into the settings when the runner is idle and then presses
 * the runner's start; the runner answers through listener callbacks that change the status, title
 * and button. A timer polls the selected player for the cycle, recent messages and statistics and
 * then gives the runner its turn. The controls have to exist before settings are shown or the
 * listener is set, since both write to them.
 */
#include "ClientDlg.h"

#include "CPlayer.h"
#include "CRecentList.h"
#include "CStatsView.h"
#include "CValueLabel.h"
#include "ClientIcon.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#ifndef CLIENT_VERSION
#define CLIENT_VERSION "0.1"
#endif

namespace {

constexpr int kTimerPeriodMs = 100;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// A value field of the window, fixed in size so that a changing number
// repaints the field alone and never lays the window out again.
CValueLabel* MakeValueLabel(QWidget* parent, const char* objectName, int digits,
                            Qt::Alignment alignment = Qt::AlignRight)
{
    auto* label = new CValueLabel(digits, alignment, parent);
    label->setObjectName(QString::fromLatin1(objectName));
    return label;
}

} // namespace

CClientDlg::CClientDlg(const StartupChoice& choice, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Soccer Client"));
    setWindowIcon(ClientIcon());

    // Linux window managers keep the system menu to themselves; the About
    // item lives in the window's context menu with the same text.
    aboutAction_ = new QAction(QStringLiteral("&About Client..."), this);
    aboutAction_->setObjectName(QStringLiteral("aboutAction"));
    addAction(aboutAction_);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(aboutAction_, &QAction::triggered, this, &CClientDlg::ShowAbout);

    // Comes before the settings and the listener, because both write to the widgets made here.
    BuildControls();

    runner_.settings = choice.settings;
    autoStart_ = choice.autoStart;
    ShowSettingValues();
    if (choice.fromCommandLine && !choice.autoStart) {
        // A role word that is none of the keys selects no role; Start then
        // plays the default role unless the user picks one.
        roleChosen_ = false;
        // An index outside the roles leaves all radio buttons unchecked.
        SetRoleRadio(-1);
    }

    CClientRunner::Listener listener;
    listener.status = [this](const std::string& status) {
        statusLabel_->setText(Q(status));
        // The label shows the short status; the reason for a failure is left to its tooltip.
        statusLabel_->setToolTip(Q(runner_.FailureReason()));
    };
    listener.title = [this](const std::string& title) { setWindowTitle(Q(title)); };
    // The window stays open whatever the server does: a refusal offers the
    // button again; no answer and silence are only shown.
    listener.ended = [this](CClientRunner::End) {
        // The state is asked afresh, so the button text and the visible panel follow what the
        // runner is in now, whatever the kind of end.
        const CClientRunner::RunState state = runner_.State();
        startButton_->setText(QString::fromLatin1(CClientRunner::ButtonText(state)));
        ShowSettings(SettingsShown(state));
    };
    runner_.SetListener(listener);
    statusLabel_->setText(Q(runner_.Status()));

    connect(&timer_, &QTimer::timeout, this, &CClientDlg::OnTimer);
    timer_.start(kTimerPeriodMs);
    startButton_->setText(QString::fromLatin1(CClientRunner::ButtonText(runner_.State())));

    // The full size is the window with its statistics area.
    statsPanel_->setVisible(true);
    // The settings and the lists take turns in this panel; a height fixed to that of the settings
    // keeps the rows below from moving when they swap.
    middle_->setFixedHeight(settingsPanel_->sizeHint().height());
    // Makes the layout take in the panel just shown, so that the size hint below covers it.
    layout()->activate();
    QSize full = sizeHint();
    fullWidth_ = full.width();
    fullHeight_ = full.height();
    resize(fullWidth_, fullHeight_);
    bool wanted = runner_.settings.statsShown;
    // Stored inverted because ToggleStats flips it: a wanted true is set to false here, and the
    // call turns it back to true, shows the panel and sets the height. fullWidth_ and fullHeight_
    // must be set by then.
    runner_.settings.statsShown = !wanted;
    ToggleStats();

    // Until the first statistics are shown the window has full stamina and no speed.
    statsView_->SetText(StatField::Stamina, QString::number(kStaminaBarMax));
    statsView_->SetBars(kStaminaBarMax, 0);

    if (autoStart_) {
        // Runs after ToggleStats, whose height it replaces with the strip's. The start comes last,
        // when the listener is in place to receive what the runner reports.
        CollapseToStrip();
        OnStart();
    }
}

CClientDlg::~CClientDlg() = default; // the runner closes the sockets; no "(bye)"

void CClientDlg::BuildControls()
{
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(6, 6, 6, 6);
    top->setSpacing(4);
    // The window takes the heights it is given (170 pixels collapsed, the
    // 60-pixel strip) rather than the layout's minimum.
    top->setSizeConstraint(QLayout::SetNoConstraint);

    top->addWidget(BuildRunRow());

    middle_ = new QWidget(this);
    middle_->setObjectName(QStringLiteral("middlePanel"));
    auto* middleLayout = new QVBoxLayout(middle_);
    middleLayout->setContentsMargins(0, 0, 0, 0);
    settingsPanel_ = BuildSettingsPanel();
    listsPanel_ = BuildListsPanel();
    middleLayout->addWidget(settingsPanel_);
    middleLayout->addWidget(listsPanel_);
    listsPanel_->hide();
    top->addWidget(middle_);

    buttonRow_ = BuildButtonRow();
    top->addWidget(buttonRow_);
    statsPanel_ = BuildStatsPanel();
    top->addWidget(statsPanel_);
    top->addStretch(1);
}

QWidget* CClientDlg::BuildRunRow()
{
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("runRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);

    startButton_ = new QPushButton(QStringLiteral("Start"), row);
    startButton_->setObjectName(QStringLiteral("startButton"));
    startButton_->setDefault(true);
    // Wide enough for Restart plus 32 pixels, so a change to that text does not push the status
    // label aside.
    startButton_->setMinimumWidth(QFontMetrics(startButton_->font()).horizontalAdvance(QStringLiteral("Restart")) + 32);
    connect(startButton_, &QPushButton::clicked, this, &CClientDlg::OnStart);
    layout->addWidget(startButton_);

    statusLabel_ = new QLabel(row);
    statusLabel_->setObjectName(QStringLiteral("statusLabel"));
    statusLabel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusLabel_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(statusLabel_, 1);

    layout->addWidget(new QLabel(QStringLiteral("Cycle"), row));
    cycleLabel_ = MakeValueLabel(row, "cycleLabel", 5);
    layout->addWidget(cycleLabel_);
    return row;
}

QWidget* CClientDlg::BuildSettingsPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("settingsPanel"));
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* edits = new QGridLayout;
    edits->setVerticalSpacing(3);
    auto addEdit = [&](int row, const char* label, const char* labelName, const char* editName) {
        auto* text = new QLabel(QString::fromLatin1(label), panel);
        text->setObjectName(QString::fromLatin1(labelName));
        auto* edit = new QLineEdit(panel);
        edit->setObjectName(QString::fromLatin1(editName));
        text->setBuddy(edit);
        edits->addWidget(text, row, 0);
        edits->addWidget(edit, row, 1);
        return edit;
    };
    teamNameEdit_ = addEdit(0, "Team Name", "teamNameLabel", "teamNameEdit");
    hostEdit_ = addEdit(1, "Server IP", "hostLabel", "hostEdit");
    portEdit_ = addEdit(2, "Server Port", "portLabel", "portEdit");
    layout->addLayout(edits, 1);

    roleGroup_ = new QGroupBox(QStringLiteral("Player"), panel);
    roleGroup_->setObjectName(QStringLiteral("roleGroup"));
    auto* radios = new QGridLayout(roleGroup_);
    radios->setContentsMargins(6, 2, 6, 2);
    radios->setVerticalSpacing(0);
    roleButtons_ = new QButtonGroup(this);
    for (int i = 0; i < kRoleCount; ++i) {
        auto* radio = new QRadioButton(QString::fromLatin1(RoleAt(i).displayName), roleGroup_);
        radio->setObjectName(QStringLiteral("roleRadio%1").arg(i));
        // The button's id is the role index, which OnRoleRadio and TakeControlValues store
        // directly.
        roleButtons_->addButton(radio, i);
        // Fills column by column, three to a column: role 4 goes to row 1, column 1.
        radios->addWidget(radio, i % 3, i / 3);
        roleRadios_[static_cast<std::size_t>(i)] = radio;
    }
    // idClicked reports clicks and not setChecked, so SetRoleRadio can check a button without
    // OnRoleRadio running.
    connect(roleButtons_, &QButtonGroup::idClicked, this, &CClientDlg::OnRoleRadio);
    layout->addWidget(roleGroup_);
    return panel;
}

QWidget* CClientDlg::BuildListsPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("listsPanel"));
    auto* layout = new QGridLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setVerticalSpacing(1);
    listHeader_ = new QLabel(QString::fromLatin1(kListHeaderText), panel);
    listHeader_->setObjectName(QStringLiteral("listHeader"));
    layout->addWidget(listHeader_, 0, 0, 1, 2);
    sentList_ = new CRecentList(panel);
    sentList_->setObjectName(QStringLiteral("sentList"));
    refereeList_ = new CRecentList(panel);
    refereeList_->setObjectName(QStringLiteral("refereeList"));
    layout->addWidget(sentList_, 1, 0);
    layout->addWidget(refereeList_, 1, 1);
    return panel;
}

QWidget* CClientDlg::BuildButtonRow()
{
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("buttonRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto addButton = [&](const char* text, const char* name) {
        auto* button = new QPushButton(QString::fromLatin1(text), row);
        button->setObjectName(QString::fromLatin1(name));
        // In a dialog a push button would otherwise become the default while it has the focus, and
        // Enter would press it instead of Start.
        button->setAutoDefault(false);
        layout->addWidget(button);
        return button;
    };
    statsButton_ = addButton("Stats", "statsButton");
    defaultInfoButton_ = addButton("Default Info", "defaultInfoButton");
    saveInfoButton_ = addButton("Save Info", "saveInfoButton");
    connect(statsButton_, &QPushButton::clicked, this, &CClientDlg::OnStats);
    connect(defaultInfoButton_, &QPushButton::clicked, this, &CClientDlg::OnDefaultInfo);
    connect(saveInfoButton_, &QPushButton::clicked, this, &CClientDlg::OnSaveInfo);
    layout->addStretch(1);
    alwaysOnTopCheck_ = new QCheckBox(QStringLiteral("Always On Top"), row);
    alwaysOnTopCheck_->setObjectName(QStringLiteral("alwaysOnTopCheck"));
    connect(alwaysOnTopCheck_, &QCheckBox::toggled, this, &CClientDlg::OnAlwaysOnTop);
    layout->addWidget(alwaysOnTopCheck_);
    return row;
}

QWidget* CClientDlg::BuildStatsPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("statsPanel"));
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    statsView_ = new CStatsView(panel);
    statsView_->setObjectName(QStringLiteral("statsView"));
    layout->addWidget(statsView_);
    layout->addStretch(1);
    return panel;
}

void CClientDlg::SetServerWait(double seconds) { runner_.serverWaitSeconds = seconds; }

void CClientDlg::AddPlayerMonitor(CPlayerMonitor* monitor)
{
    // Registers with the player of every role, so the monitor is in place whichever role is
    // started. RemovePlayerMonitor undoes it for the same players.
    for (int i = 0; i < kRoleCount; ++i)
        runner_.Player(i).AddMonitor(monitor);
}

void CClientDlg::RemovePlayerMonitor(CPlayerMonitor* monitor)
{
    for (int i = 0; i < kRoleCount; ++i)
        runner_.Player(i).RemoveMonitor(monitor);
}

void CClientDlg::OnStart()
{
    // Read before PressStart, which can change the state; the lock below depends on what it was.
    const bool wasIdle = runner_.State() == CClientRunner::RunState::Idle;
    if (wasIdle)
        TakeControlValues(); // a restart keeps the values it started with
    runner_.PressStart();
    const CClientRunner::RunState state = runner_.State();
    // Only a start that leads from idle to running locks the settings; if it fails, Default Info
    // and Save Info stay usable. settingsLocked_ makes this happen once.
    if (wasIdle && state == CClientRunner::RunState::Running && !settingsLocked_) {
        // From the first start on, the settings belong to the player.
        settingsLocked_ = true;
        defaultInfoButton_->setEnabled(false);
        saveInfoButton_->setEnabled(false);
    }
    startButton_->setText(QString::fromLatin1(CClientRunner::ButtonText(state)));
    statusLabel_->setToolTip(Q(runner_.FailureReason()));
    ShowSettings(SettingsShown(state));
    // Brings the edits and radios in line with the settings in use, so text typed before a
    // restart, which is not taken, is replaced.
    ShowSettingValues();
}

void CClientDlg::OnTimer()
{
    if (runner_.State() == CClientRunner::RunState::Running) {
        CPlayer& player = runner_.Selected();
        // The timer can fire several times within one cycle; the label is touched only when the
        // number differs.
        if (player.world.game.seeTime != shownCycle_) {
            shownCycle_ = player.world.game.seeTime;
            cycleLabel_->SetText(QString::number(shownCycle_));
        }
        // A client started from the command line shows only its cycle,
        // status and title.
        if (!autoStart_) {
            RefreshMessageLists();
            // Skipped while the statistics are switched off or no connection is shown, so the last
            // values stay.
            if (runner_.ConnectedShown() && runner_.settings.statsShown)
                RefreshStats();
        }
    }
    runner_.Tick(); // "Connected" and the uniform number in the title, once
}

// Adds what TakeFreshText hands over; with one call for each source, a list gains at most one text
// per timer tick.
void CClientDlg::RefreshMessageLists()
{
    CPlayer& player = runner_.Selected();
    std::string text;
    if (TakeFreshText(player.lastSent, text))
        sentList_->AddNewest(Q(text));
    if (TakeFreshText(player.refereeText, text))
        refereeList_->AddNewest(Q(text));
}

void CClientDlg::RefreshStats() { statsView_->Show(MakeDialogStats(runner_.Selected())); }

void CClientDlg::ToggleStats()
{
    bool shown = !runner_.settings.statsShown;
    runner_.settings.statsShown = shown;
    statsPanel_->setVisible(shown);
    resize(fullWidth_, StatsHeight(shown, fullHeight_)); // the top-left corner stays
}

// Only the widgets are hidden and statsShown is left alone; the width stays and the height becomes
// that of the strip.
void CClientDlg::CollapseToStrip()
{
    middle_->hide();
    buttonRow_->hide();
    statsPanel_->hide();
    resize(width(), kStripHeight);
}

void CClientDlg::ShowSettings(bool show)
{
    // Exactly one of the two panels is shown, as they share the fixed height of middle_.
    settingsPanel_->setVisible(show);
    listsPanel_->setVisible(!show);
}

void CClientDlg::SetRoleRadio(int roleIndex)
{
    if (roleIndex >= 0 && roleIndex < kRoleCount) {
        roleRadios_[static_cast<std::size_t>(roleIndex)]->setChecked(true);
        return;
    }
    // An exclusive group does not let its checked button be unchecked, so the rule is lifted while
    // all are cleared and set again afterwards.
    roleButtons_->setExclusive(false);
    for (QRadioButton* radio : roleRadios_)
        radio->setChecked(false);
    roleButtons_->setExclusive(true);
}

void CClientDlg::OnSaveInfo()
{
    // The file is written from the settings, so the controls are copied first; otherwise values
    // only typed in would be missing. Success shows nothing.
    TakeControlValues();
    if (!runner_.settings.WriteInfoFile())
        statusLabel_->setText(QStringLiteral("Could not save %1.").arg(QString::fromLatin1(kInfoFileName)));
}

void CClientDlg::OnDefaultInfo()
{
    runner_.settings.ApplyDefaults(); // the statistics setting stays
    // Has to be set before ShowSettingValues, which leaves the radios alone without it.
    roleChosen_ = true;
    ShowSettingValues();
}

void CClientDlg::OnRoleRadio(int roleIndex)
{
    runner_.settings.roleIndex = roleIndex;
    roleChosen_ = true;
}

void CClientDlg::OnAlwaysOnTop(bool checked)
{
    TakeControlValues();
    // Taken before the flag changes, because the window is hidden by that and may come back
    // elsewhere; the place is set again before it is shown.
    const QRect place = geometry();
    setWindowFlag(Qt::WindowStaysOnTopHint, checked); // hides the window
    setGeometry(place);
    show();
}

void CClientDlg::ShowAbout()
{
    QMessageBox::about(this, QStringLiteral("About Client"),
                       QStringLiteral("<b>Soccer Client</b> version %1<br>"
                                      "Plays one field player of a simulated soccer team.")
                           .arg(QStringLiteral(CLIENT_VERSION)));
}

void CClientDlg::TakeControlValues()
{
    CClientSettings& settings = runner_.settings;
    settings.teamName = teamNameEdit_->text().toStdString();
    settings.host = hostEdit_->text().toStdString();
    settings.port = portEdit_->text().toStdString();
    // checkedId is -1 when no radio is checked; the role index already in the settings then stays.
    if (roleButtons_->checkedId() >= 0)
        settings.roleIndex = roleButtons_->checkedId();
    // From here on the role counts as chosen, so the next ShowSettingValues checks its radio, even
    // if the user never picked one.
    roleChosen_ = true;
}

void CClientDlg::ShowSettingValues()
{
    const CClientSettings& settings = runner_.settings;
    teamNameEdit_->setText(Q(settings.teamName));
    hostEdit_->setText(Q(settings.host));
    portEdit_->setText(Q(settings.port));
    // While no role is chosen the radios stay as they are, so an unknown role word from the
    // command line does not look like a choice.
    if (roleChosen_)
        SetRoleRadio(settings.roleIndex);
}
