#include "ClientDlg.h"

#include "CPlayer.h"
#include "ClientIcon.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#ifndef CLIENT_VERSION
#define CLIENT_VERSION "0.1"
#endif

namespace {

constexpr int kTimerPeriodMs = 100;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// A value label of the statistics area: fixed in size, so that a changing
// number repaints the label alone and never lays the window out again.
QLabel* MakeValueLabel(QWidget* parent, const char* objectName, int digits)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    QFontMetrics metrics(label->font());
    int width = metrics.horizontalAdvance(QString(digits, QLatin1Char('0'))) + 8;
    label->setFixedSize(width, metrics.height() + 4);
    return label;
}

QProgressBar* MakeBar(QWidget* parent, const char* objectName, int maximum)
{
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(objectName);
    bar->setRange(0, maximum);
    bar->setTextVisible(false);
    bar->setFixedHeight(QFontMetrics(bar->font()).height());
    return bar;
}

QGroupBox* MakeBox(const char* title, QWidget* parent)
{
    auto* box = new QGroupBox(QString::fromLatin1(title), parent);
    return box;
}

// A grid with tight spacing for the statistics boxes.
QGridLayout* MakeGrid(QWidget* box)
{
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    return grid;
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

    BuildControls();

    runner_.settings = choice.settings;
    autoStart_ = choice.autoStart;
    ShowSettingValues();
    if (choice.fromCommandLine && !choice.autoStart) {
        // A role word that is none of the keys selects no role; Start then
        // plays the default role unless the user picks one.
        roleChosen_ = false;
        SetRoleRadio(-1);
    }

    CClientRunner::Listener listener;
    listener.status = [this](const std::string& status) { statusLabel_->setText(Q(status)); };
    listener.title = [this](const std::string& title) { setWindowTitle(Q(title)); };
    runner_.SetListener(listener);
    statusLabel_->setText(Q(runner_.Status()));

    connect(&timer_, &QTimer::timeout, this, &CClientDlg::OnTimer);
    timer_.start(kTimerPeriodMs);
    startButton_->setText(QString::fromLatin1(CClientRunner::ButtonText(runner_.State())));

    // The full size is the window with its statistics area.
    statsPanel_->setVisible(true);
    middle_->setFixedHeight(settingsPanel_->sizeHint().height());
    layout()->activate();
    QSize full = sizeHint();
    fullWidth_ = full.width();
    fullHeight_ = full.height();
    resize(fullWidth_, fullHeight_);
    bool wanted = runner_.settings.statsShown;
    runner_.settings.statsShown = !wanted;
    ToggleStats();

    SetStatValue(StatField::Stamina, std::to_string(kStaminaBarMax));
    staminaBar_->setValue(kStaminaBarMax);

    if (autoStart_) {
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
        roleButtons_->addButton(radio, i);
        radios->addWidget(radio, i % 3, i / 3);
        roleRadios_[static_cast<std::size_t>(i)] = radio;
    }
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
    sentList_ = new QListWidget(panel);
    sentList_->setObjectName(QStringLiteral("sentList"));
    refereeList_ = new QListWidget(panel);
    refereeList_->setObjectName(QStringLiteral("refereeList"));
    for (QListWidget* list : {sentList_, refereeList_}) {
        list->setUniformItemSizes(true);
        list->setSelectionMode(QAbstractItemView::NoSelection);
    }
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

QLabel* CClientDlg::AddValueLabel(StatField field, const char* objectName)
{
    QLabel* label = MakeValueLabel(statsPanel_, objectName, 6);
    statLabels_[static_cast<std::size_t>(field)] = label;
    return label;
}

QWidget* CClientDlg::BuildStatsPanel()
{
    statsPanel_ = new QWidget(this);
    statsPanel_->setObjectName(QStringLiteral("statsPanel"));
    auto* layout = new QGridLayout(statsPanel_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto text = [&](const char* t) { return new QLabel(QString::fromLatin1(t), statsPanel_); };

    QGroupBox* body = MakeBox("Body", statsPanel_);
    QGridLayout* g = MakeGrid(body);
    staminaBar_ = MakeBar(body, "staminaBar", kStaminaBarMax);
    speedBar_ = MakeBar(body, "speedBar", kSpeedBarMax);
    g->addWidget(text("Stamina"), 0, 0);
    g->addWidget(AddValueLabel(StatField::Stamina, "staminaText"), 0, 1);
    g->addWidget(staminaBar_, 0, 2, 1, 3);
    g->addWidget(text("Speed"), 1, 0);
    g->addWidget(AddValueLabel(StatField::Speed, "speedText"), 1, 1);
    g->addWidget(speedBar_, 1, 2, 1, 3);
    g->addWidget(text("MyHeading"), 2, 0);
    g->addWidget(AddValueLabel(StatField::Heading, "headingText"), 2, 1);
    g->addWidget(text("My X"), 3, 0);
    g->addWidget(AddValueLabel(StatField::MyX, "myXText"), 3, 1);
    g->addWidget(text("My Y"), 3, 2, Qt::AlignRight);
    g->addWidget(AddValueLabel(StatField::MyY, "myYText"), 3, 3);
    g->setColumnStretch(4, 1);
    layout->addWidget(body, 0, 0);

    QGroupBox* commands = MakeBox("Commands", statsPanel_);
    g = MakeGrid(commands);
    g->addWidget(text("Sent"), 0, 1, Qt::AlignRight);
    g->addWidget(text("Lost"), 0, 2, Qt::AlignRight);
    const struct { const char* name; StatField sent; StatField lost; const char* sentName; const char* lostName; } rows[] = {
        {"Dash", StatField::DashSent, StatField::DashLost, "dashSentText", "dashLostText"},
        {"Turn", StatField::TurnSent, StatField::TurnLost, "turnSentText", "turnLostText"},
        {"Kick", StatField::KickSent, StatField::KickLost, "kickSentText", "kickLostText"},
    };
    int r = 1;
    for (const auto& row : rows) {
        g->addWidget(text(row.name), r, 0);
        g->addWidget(AddValueLabel(row.sent, row.sentName), r, 1);
        g->addWidget(AddValueLabel(row.lost, row.lostName), r, 2);
        ++r;
    }
    g->setColumnStretch(3, 1);
    layout->addWidget(commands, 0, 1);

    QGroupBox* goals = MakeBox("Goals", statsPanel_);
    g = MakeGrid(goals);
    g->addWidget(text("Goal"), 0, 0);
    g->addWidget(text("Direction"), 0, 1, Qt::AlignRight);
    g->addWidget(text("Distance"), 0, 2, Qt::AlignRight);
    g->addWidget(AddValueLabel(StatField::Goal1Side, "goal1SideText"), 1, 0);
    g->addWidget(AddValueLabel(StatField::Goal1Direction, "goal1DirectionText"), 1, 1);
    g->addWidget(AddValueLabel(StatField::Goal1Distance, "goal1DistanceText"), 1, 2);
    g->addWidget(AddValueLabel(StatField::Goal2Side, "goal2SideText"), 2, 0);
    g->addWidget(AddValueLabel(StatField::Goal2Direction, "goal2DirectionText"), 2, 1);
    g->addWidget(AddValueLabel(StatField::Goal2Distance, "goal2DistanceText"), 2, 2);
    g->setColumnStretch(3, 1);
    layout->addWidget(goals, 1, 0);

    QGroupBox* ball = MakeBox("Ball", statsPanel_);
    g = MakeGrid(ball);
    g->addWidget(text("Direction"), 0, 0);
    g->addWidget(AddValueLabel(StatField::BallDirection, "ballDirectionText"), 0, 1);
    g->addWidget(text("Distance"), 0, 2, Qt::AlignRight);
    g->addWidget(AddValueLabel(StatField::BallDistance, "ballDistanceText"), 0, 3);
    g->addWidget(text("X"), 1, 0);
    g->addWidget(AddValueLabel(StatField::BallX, "ballXText"), 1, 1);
    g->addWidget(text("Y"), 1, 2, Qt::AlignRight);
    g->addWidget(AddValueLabel(StatField::BallY, "ballYText"), 1, 3);
    g->setColumnStretch(4, 1);
    layout->addWidget(ball, 1, 1);
    return statsPanel_;
}

void CClientDlg::AddPlayerMonitor(CPlayerMonitor* monitor)
{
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
    const bool wasIdle = runner_.State() == CClientRunner::RunState::Idle;
    if (wasIdle)
        TakeControlValues(); // a restart keeps the values it started with
    runner_.PressStart();
    const CClientRunner::RunState state = runner_.State();
    if (wasIdle && state == CClientRunner::RunState::Running && !settingsLocked_) {
        // From the first start on, the settings belong to the player.
        settingsLocked_ = true;
        defaultInfoButton_->setEnabled(false);
        saveInfoButton_->setEnabled(false);
    }
    startButton_->setText(QString::fromLatin1(CClientRunner::ButtonText(state)));
    statusLabel_->setToolTip(Q(runner_.FailureReason()));
    ShowSettings(SettingsShown(state));
    ShowSettingValues();
}

void CClientDlg::OnTimer()
{
    if (runner_.State() == CClientRunner::RunState::Running) {
        CPlayer& player = runner_.Selected();
        if (player.world.game.seeTime != shownCycle_) {
            shownCycle_ = player.world.game.seeTime;
            cycleLabel_->setText(QString::number(shownCycle_));
        }
        // A client started from the command line shows only its cycle,
        // status and title.
        if (!autoStart_) {
            RefreshMessageLists();
            if (runner_.ConnectedShown() && runner_.settings.statsShown)
                RefreshStats();
        }
    }
    runner_.Tick(); // "Connected" and the uniform number in the title, once
}

void CClientDlg::RefreshMessageLists()
{
    CPlayer& player = runner_.Selected();
    std::string text;
    if (TakeFreshText(player.lastSent, text))
        sentList_->insertItem(0, Q(text));
    if (TakeFreshText(player.refereeText, text))
        refereeList_->insertItem(0, Q(text));
}

void CClientDlg::RefreshStats()
{
    const DialogStats stats = MakeDialogStats(runner_.Selected());
    for (int i = 0; i < kStatFieldCount; ++i)
        SetStatValue(static_cast<StatField>(i), stats.texts[static_cast<std::size_t>(i)]);
    staminaBar_->setValue(stats.staminaBar);
    speedBar_->setValue(stats.speedBar);
}

void CClientDlg::SetStatValue(StatField field, const std::string& text)
{
    auto index = static_cast<std::size_t>(field);
    if (shownStats_[index] == text)
        return;
    shownStats_[index] = text;
    statLabels_[index]->setText(Q(text));
}

void CClientDlg::ToggleStats()
{
    bool shown = !runner_.settings.statsShown;
    runner_.settings.statsShown = shown;
    statsPanel_->setVisible(shown);
    resize(fullWidth_, StatsHeight(shown, fullHeight_)); // the top-left corner stays
}

void CClientDlg::CollapseToStrip()
{
    middle_->hide();
    buttonRow_->hide();
    statsPanel_->hide();
    resize(width(), kStripHeight);
}

void CClientDlg::ShowSettings(bool show)
{
    settingsPanel_->setVisible(show);
    listsPanel_->setVisible(!show);
}

void CClientDlg::SetRoleRadio(int roleIndex)
{
    if (roleIndex >= 0 && roleIndex < kRoleCount) {
        roleRadios_[static_cast<std::size_t>(roleIndex)]->setChecked(true);
        return;
    }
    roleButtons_->setExclusive(false);
    for (QRadioButton* radio : roleRadios_)
        radio->setChecked(false);
    roleButtons_->setExclusive(true);
}

void CClientDlg::OnSaveInfo()
{
    TakeControlValues();
    if (!runner_.settings.WriteInfoFile())
        statusLabel_->setText(QStringLiteral("Could not save %1.").arg(QString::fromLatin1(kInfoFileName)));
}

void CClientDlg::OnDefaultInfo()
{
    runner_.settings.ApplyDefaults(); // the statistics setting stays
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
    if (roleButtons_->checkedId() >= 0)
        settings.roleIndex = roleButtons_->checkedId();
    roleChosen_ = true;
}

void CClientDlg::ShowSettingValues()
{
    const CClientSettings& settings = runner_.settings;
    teamNameEdit_->setText(Q(settings.teamName));
    hostEdit_->setText(Q(settings.host));
    portEdit_->setText(Q(settings.port));
    if (roleChosen_)
        SetRoleRadio(settings.roleIndex);
}
