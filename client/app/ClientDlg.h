#pragma once
// The client's window "Soccer Client": the settings (team name, server host
// and port, role), the Start/Stop/Restart button and the status line, the
// cycle, the lists of sent commands and referee messages, and a statistics
// area of the selected player. It owns the runner, which owns the five
// player objects, and drives the selected one through it. A 100 ms timer
// refreshes the display; it never makes the player act.
//
// Controls carry object names (startButton, statusLabel, teamNameEdit, ...)
// so that tests and scripts can find them.

#include "CClientRunner.h"
#include "CClientStartup.h"
#include "ClientDlgView.h"
#include "ClientRoles.h"

#include <QDialog>
#include <QTimer>

#include <array>
#include <string>

class CPlayerMonitor;
class CRecentList;
class CStatsView;
class CValueLabel;
class QAction;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CClientDlg : public QDialog {
    Q_OBJECT

public:
    // Comes up as the start-up choice says: with the command line's settings
    // (and, when it named a role, collapsed to the strip and playing at
    // once), or with "client.ini" or the defaults.
    explicit CClientDlg(const StartupChoice& choice, QWidget* parent = nullptr);
    ~CClientDlg() override;

    CClientRunner& Runner() { return runner_; }
    bool AutoStart() const { return autoStart_; }
    int FullWidth() const { return fullWidth_; }
    int FullHeight() const { return fullHeight_; }
    bool StatsShown() const { return runner_.settings.statsShown; }

    // Adds a monitor to every player object (the see trace of --trace).
    void AddPlayerMonitor(CPlayerMonitor* monitor);
    // How long the server may stay silent before the status says so (0: never).
    void SetServerWait(double seconds);
    void RemovePlayerMonitor(CPlayerMonitor* monitor);

    // One tick of the display timer (public so that a benchmark can time it).
    void OnTimer();

private:
    void BuildControls();
    QWidget* BuildRunRow();
    QWidget* BuildSettingsPanel();
    QWidget* BuildListsPanel();
    QWidget* BuildButtonRow();
    QWidget* BuildStatsPanel();

    void OnStart();
    void OnStats() { ToggleStats(); }
    void OnSaveInfo();
    void OnDefaultInfo();
    void OnRoleRadio(int roleIndex);
    void OnAlwaysOnTop(bool checked);
    void ShowAbout();

    void ToggleStats();
    void CollapseToStrip();
    void ShowSettings(bool show);
    void SetRoleRadio(int roleIndex);
    void RefreshMessageLists();
    void RefreshStats();

    // The settings between the controls and the runner's members.
    void TakeControlValues();
    void ShowSettingValues();

    CClientRunner runner_;
    bool autoStart_ = false;
    bool settingsLocked_ = false; // Default Info and Save Info, after a start
    bool roleChosen_ = true;      // false while the radios show no role
    int fullWidth_ = 0;
    int fullHeight_ = 0;
    QTimer timer_;

    QWidget* middle_ = nullptr;
    QWidget* settingsPanel_ = nullptr;
    QWidget* listsPanel_ = nullptr;
    QWidget* buttonRow_ = nullptr;
    QWidget* statsPanel_ = nullptr;

    QPushButton* startButton_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    CValueLabel* cycleLabel_ = nullptr;
    QLineEdit* teamNameEdit_ = nullptr;
    QLineEdit* hostEdit_ = nullptr;
    QLineEdit* portEdit_ = nullptr;
    QGroupBox* roleGroup_ = nullptr;
    QButtonGroup* roleButtons_ = nullptr;
    std::array<QRadioButton*, kRoleCount> roleRadios_{};
    QPushButton* statsButton_ = nullptr;
    QPushButton* defaultInfoButton_ = nullptr;
    QPushButton* saveInfoButton_ = nullptr;
    QCheckBox* alwaysOnTopCheck_ = nullptr;
    QLabel* listHeader_ = nullptr;
    CRecentList* sentList_ = nullptr;
    CRecentList* refereeList_ = nullptr;
    CStatsView* statsView_ = nullptr;
    int shownCycle_ = -1;
    QAction* aboutAction_ = nullptr;
};
