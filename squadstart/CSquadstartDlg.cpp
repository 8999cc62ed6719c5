/*
 * Shows a dialog for the team, server and client path, and starts one client for each ticked role.
 * The widgets hold the working state: PushValues fills them from a settings struct and TakeValues
 * reads them back for launching or saving. Settings are read once in the constructor and written
 * when the window closes, unless the dialog was cancelled first. Launching goes through the
 * CProcessStarter passed in, and its outcome is shown in the status label.
 */
#include "CSquadstartDlg.h"

#include <algorithm>

#include <QCheckBox>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "ClientPathChooser.h"
#include "SquadstartIcon.h"
#include "TeamLaunch.h"

namespace {

const QString kAboutText = QStringLiteral("&About Squadstart...");

QLabel* SunkenLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The 12 extra pixels leave about 6 on each side of the centred text, inside the frame.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(text) + 12);
    return label;
}

// ToText and FromText are a pair: both use the local 8-bit encoding, so paths and names go to the
// settings and launch code and come back in the same form.
std::string ToText(const QLineEdit* edit) { return edit->text().toLocal8Bit().toStdString(); }

QString FromText(const std::string& text) { return QString::fromLocal8Bit(text); }

} // namespace

// The starter is used for each launch, not just here, so it must outlive the dialog.
CSquadstartDlg::CSquadstartDlg(const QString& settingsDirectory, const QString& defaultClientPath,
                               CProcessStarter& starter, QWidget* parent)
    : QDialog(parent), starter_(starter), chooser_(&ChooseClientPath), settingsDirectory_(settingsDirectory)
{
    setWindowTitle(QStringLiteral("Squadstart"));
    setWindowIcon(SquadstartIcon());
    // The controls must exist before any settings are loaded, because PushValues writes straight
    // into them.
    BuildControls();
    std::string problem;
    if (!LoadSettings(&problem)) {
        PushValues(DefaultSquadstartSettings(defaultClientPath.toLocal8Bit().toStdString()));
    }
    // A failed read with no problem text counts as normal: the defaults are in place and the
    // status says Ready. Only a reported problem turns the label red.
    if (problem.empty()) {
        status_->setText(QStringLiteral("Ready"));
    } else {
        status_->setText(
            QStringLiteral("Cannot read %1 (%2); the defaults are shown.").arg(SettingsPath(), FromText(problem)));
        status_->setStyleSheet(QStringLiteral("color: #b00000;"));
    }
}

void CSquadstartDlg::BuildControls()
{
    clientPath_ = new QLineEdit(this);
    teamName_ = new QLineEdit(this);
    address_ = new QLineEdit(this);
    port_ = new QLineEdit(this);
    browse_ = new QPushButton(QStringLiteral("Browse"), this);
    // In a QDialog a focused auto-default button takes over the Enter key. Browse and Close give
    // that up, so Enter stays with Load.
    browse_->setAutoDefault(false);

    auto* fields = new QGridLayout;
    fields->addWidget(SunkenLabel(QStringLiteral("Client Path"), this), 0, 0, 1, 2);
    fields->addWidget(browse_, 0, 2);
    fields->addWidget(clientPath_, 1, 0, 1, 3);
    const std::array<std::pair<const char*, QLineEdit*>, 3> rows{
        {{"Team Name", teamName_}, {"Address", address_}, {"Port", port_}}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Rows 0 and 1 hold the path label and the path field, so the rows here start at 2; Port,
        // at index 2, lands in row 4.
        const int row = static_cast<int>(i) + 2;
        fields->addWidget(SunkenLabel(QString::fromLatin1(rows[i].first), this), row, 0);
        fields->addWidget(rows[i].second, row, 1, 1, 2);
    }
    fields->setColumnStretch(1, 1);

    // Two columns: All Players above the offenders, Goalie above the
    // defenders.
    auto* roles = new QGroupBox(this);
    auto* roleGrid = new QGridLayout(roles);
    allPlayers_ = new QCheckBox(QStringLiteral("All Players"), roles);
    roleGrid->addWidget(allPlayers_, 0, 0);
    // Row and column for each role, in the order of kLaunchRoles. A new role needs its own entry
    // here: a missing one would be zero-filled to (0, 0), the place of All Players.
    constexpr std::array<std::pair<int, int>, kLaunchRoleCount> places{{{0, 1}, {1, 0}, {2, 0}, {1, 1}, {2, 1}}};
    for (std::size_t i = 0; i < kLaunchRoles.size(); ++i) {
        const std::string_view label = kLaunchRoles[i].label;
        roleBoxes_[i] = new QCheckBox(QString::fromLatin1(label.data(), static_cast<qsizetype>(label.size())), roles);
        roleGrid->addWidget(roleBoxes_[i], places[i].first, places[i].second);
    }
    for (QCheckBox* box : roleBoxes_) {
        // The clicked signal comes from the user and not from setChecked, so the ticks that
        // OnRoleCheck sets do not call it again.
        connect(box, &QCheckBox::clicked, this, [this, box] { OnRoleCheck(box); });
    }
    connect(allPlayers_, &QCheckBox::clicked, this, [this] { OnRoleCheck(allPlayers_); });
    // For a server in synch mode: the clients are started with --synch.
    synchMode_ = new QCheckBox(QStringLiteral("Synch Mode"), roles);
    synchMode_->setToolTip(QStringLiteral("Start the clients with --synch, for a server in synch mode"));
    roleGrid->addWidget(synchMode_, 3, 0, 1, 2);

    auto* buttons = new QGroupBox(this);
    auto* buttonRow = new QHBoxLayout(buttons);
    load_ = new QPushButton(QStringLiteral("Load"), buttons);
    load_->setDefault(true);
    close_ = new QPushButton(QStringLiteral("Close"), buttons);
    close_->setAutoDefault(false);
    buttonRow->addWidget(load_);
    buttonRow->addWidget(close_);
    connect(load_, &QPushButton::clicked, this, &CSquadstartDlg::OnLoad);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    connect(browse_, &QPushButton::clicked, this, &CSquadstartDlg::OnBrowse);

    status_ = new QLabel(this);
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(roles);
    layout->addWidget(buttons);
    layout->addWidget(status_);
    setMinimumWidth(300);

    // Tabbing starts at Load and reaches the path field and Browse last, unlike the order on
    // screen. Each call places its second widget after its first, so the calls must follow the
    // chain from start to end.
    setTabOrder(load_, close_);
    setTabOrder(close_, teamName_);
    setTabOrder(teamName_, address_);
    setTabOrder(address_, port_);
    setTabOrder(port_, roleBoxes_[0]);
    for (std::size_t i = 1; i < roleBoxes_.size(); ++i) {
        setTabOrder(roleBoxes_[i - 1], roleBoxes_[i]);
    }
    setTabOrder(roleBoxes_.back(), allPlayers_);
    setTabOrder(allPlayers_, synchMode_);
    setTabOrder(synchMode_, clientPath_);
    setTabOrder(clientPath_, browse_);
}

QString CSquadstartDlg::SettingsPath() const
{
    return FromText(SquadstartSettingsPath(settingsDirectory_.toLocal8Bit().toStdString()));
}

// On failure the widgets stay untouched and the caller has to fill them; the reason, if there is
// one, is left in problem.
bool CSquadstartDlg::LoadSettings(std::string* problem)
{
    SquadstartSettings settings;
    if (!ReadSquadstartSettings(SettingsPath().toLocal8Bit().toStdString(), settings, problem)) {
        return false;
    }
    PushValues(settings);
    return true;
}

void CSquadstartDlg::SaveSettings()
{
    // A file that cannot be written leaves nothing to report to: the window
    // is closing.
    static_cast<void>(WriteSquadstartSettings(SettingsPath().toLocal8Bit().toStdString(), TakeValues()));
}

// Ticks are stored by position, so roleTicked, roleBoxes_ and kLaunchRoles must keep the same
// order. PushValues relies on this too.
SquadstartSettings CSquadstartDlg::TakeValues() const
{
    SquadstartSettings settings;
    settings.teamName = ToText(teamName_);
    settings.address = ToText(address_);
    settings.port = ToText(port_);
    settings.clientPath = ToText(clientPath_);
    for (std::size_t i = 0; i < roleBoxes_.size(); ++i) {
        settings.roleTicked[i] = roleBoxes_[i]->isChecked();
    }
    settings.allPlayers = allPlayers_->isChecked();
    settings.synchMode = synchMode_->isChecked();
    return settings;
}

void CSquadstartDlg::PushValues(const SquadstartSettings& settings)
{
    teamName_->setText(FromText(settings.teamName));
    address_->setText(FromText(settings.address));
    port_->setText(FromText(settings.port));
    clientPath_->setText(FromText(settings.clientPath));
    for (std::size_t i = 0; i < roleBoxes_.size(); ++i) {
        roleBoxes_[i]->setChecked(settings.roleTicked[i]);
    }
    allPlayers_->setChecked(settings.allPlayers);
    synchMode_->setChecked(settings.synchMode);
}

// Checks the settings before any client starts, so a refused value launches none of them. With no
// role ticked the check result is ignored, and the launch report supplies the status text.
void CSquadstartDlg::OnLoad()
{
    const SquadstartSettings settings = TakeValues();
    const bool anyTicked =
        std::find(settings.roleTicked.begin(), settings.roleTicked.end(), true) != settings.roleTicked.end();
    if (const std::string refused = LaunchSettingsProblem(settings); anyTicked && !refused.empty()) {
        status_->setText(FromText(refused));
        status_->setStyleSheet(QStringLiteral("color: #b00000;"));
        return;
    }
    const LaunchReport report =
        LaunchTickedRoles(TakeValues(), starter_, QDir::currentPath().toLocal8Bit().toStdString());
    status_->setText(FromText(DescribeLaunch(report)));
    // A role that did not start must not pass unnoticed.
    status_->setStyleSheet(report.AllStarted() ? QString() : QStringLiteral("color: #b00000;"));
}

void CSquadstartDlg::OnBrowse()
{
    const std::optional<QString> chosen = chooser_(this, clientPath_->text());
    // An empty result leaves the path as it was.
    if (chosen) {
        clientPath_->setText(*chosen);
    }
}

// Ticking All Players ticks the role boxes and locks them; unticking it unlocks them but leaves
// their ticks, so single roles can then be removed. A click on a single role needs no action.
void CSquadstartDlg::OnRoleCheck(QCheckBox* box)
{
    if (box != allPlayers_) {
        return;
    }
    const bool all = allPlayers_->isChecked();
    for (QCheckBox* role : roleBoxes_) {
        if (all) {
            role->setChecked(true);
        }
        role->setEnabled(!all);
    }
}

void CSquadstartDlg::reject()
{
    // Escape (and only Escape) ends the dialog without saving.
    cancelled_ = true;
    QDialog::reject();
}

void CSquadstartDlg::closeEvent(QCloseEvent* event)
{
    // Saving has to come before the base call: QDialog::closeEvent calls reject() on a visible
    // dialog, and that sets cancelled_.
    if (!cancelled_) {
        SaveSettings();
    }
    QDialog::closeEvent(event);
}

void CSquadstartDlg::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    menu.addAction(kAboutText, this, &CSquadstartDlg::ShowAbout);
    // exec blocks until the menu closes, so the menu can live on the stack. It expects screen
    // coordinates, hence globalPos.
    menu.exec(event->globalPos());
}

void CSquadstartDlg::ShowAbout()
{
    // QStringLiteral needs SQUADSTART_VERSION to be a string literal at compile time; its text
    // replaces %1.
    QMessageBox::about(this, QStringLiteral("About Squadstart"),
                       QStringLiteral("<b>Squadstart</b> %1<p>Starts one client per ticked role, "
                                      "all with the same team name, server address and port.")
                           .arg(QStringLiteral(SQUADSTART_VERSION)));
}
