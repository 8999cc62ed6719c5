#pragma once
// The launcher's one dialog: client path, team name, address, port, the five
// role boxes and All Players, Load and Close, and a status line telling what
// the last Load did. Settings are read when the dialog is built and written
// by every close except Escape, always in the directory given at start.

#include <array>
#include <functional>
#include <optional>

#include <QDialog>
#include <QString>

#include "CProcessStarter.h"
#include "LaunchRoles.h"
#include "SquadstartSettings.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CSquadstartDlg : public QDialog {
    Q_OBJECT

public:
    // Returns the chosen file's full path, or nothing when cancelled.
    using ClientPathChooser = std::function<std::optional<QString>(QWidget* parent, const QString& currentPath)>;

    // `settingsDirectory` is where squadstart.ini lives for the whole run;
    // `defaultClientPath` is used when there is no settings file.
    CSquadstartDlg(const QString& settingsDirectory, const QString& defaultClientPath, CProcessStarter& starter,
                   QWidget* parent = nullptr);

    void SetClientPathChooser(ClientPathChooser chooser) { chooser_ = std::move(chooser); }
    QString SettingsPath() const;

    bool LoadSettings(std::string* problem = nullptr);
    void SaveSettings();

    void OnLoad();
    void OnBrowse();
    void OnRoleCheck(QCheckBox* box);

    // The controls, for the tests and the screenshot.
    QLineEdit* ClientPathEdit() const { return clientPath_; }
    QLineEdit* TeamNameEdit() const { return teamName_; }
    QLineEdit* AddressEdit() const { return address_; }
    QLineEdit* PortEdit() const { return port_; }
    QCheckBox* RoleBox(std::size_t index) const { return roleBoxes_.at(index); }
    QCheckBox* AllPlayersBox() const { return allPlayers_; }
    QCheckBox* SynchModeBox() const { return synchMode_; }
    QPushButton* LoadButton() const { return load_; }
    QPushButton* CloseButton() const { return close_; }
    QPushButton* BrowseButton() const { return browse_; }
    QLabel* StatusLine() const { return status_; }

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void BuildControls();
    SquadstartSettings TakeValues() const;
    void PushValues(const SquadstartSettings& settings);
    void ShowAbout();

    CProcessStarter& starter_;
    ClientPathChooser chooser_;
    QString settingsDirectory_;
    bool cancelled_ = false;

    QLineEdit* clientPath_ = nullptr;
    QLineEdit* teamName_ = nullptr;
    QLineEdit* address_ = nullptr;
    QLineEdit* port_ = nullptr;
    std::array<QCheckBox*, kLaunchRoleCount> roleBoxes_{};
    QCheckBox* allPlayers_ = nullptr;
    QCheckBox* synchMode_ = nullptr;
    QPushButton* load_ = nullptr;
    QPushButton* close_ = nullptr;
    QPushButton* browse_ = nullptr;
    QLabel* status_ = nullptr;
};
