#pragma once
// fieldview's window: the field, a row of controls and a status line. It
// either watches a server live (a MonitorClient, with the Kick off button)
// or plays a game log (a Playback over a GameLog: play/pause, steps, jumps,
// time slider, speed). All controls have keys; the settings file keeps the
// window's place, the colours, the speed and the view cones.

#include <memory>
#include <string>

#include <QElapsedTimer>
#include <QMainWindow>
#include <QTimer>

#include "GameLog.h"
#include "Playback.h"
#include "Trails.h"
#include "ViewerSettings.h"

class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;

namespace fv {

class FieldWidget;
class MonitorClient;

class FieldViewWindow : public QMainWindow {
    Q_OBJECT
public:
    // `settingsPath` may be empty (nothing remembered).
    FieldViewWindow(ViewerSettings settings, std::string settingsPath, QWidget* parent = nullptr);
    ~FieldViewWindow() override;

    // Live: watches the server; false with the reason when it cannot start.
    bool WatchServer(const std::string& host, std::uint16_t port, std::string& error);
    // Log player over a log already read.
    void PlayLog(std::unique_ptr<GameLog> log, const QString& name);
    void SetTrails(const Trails& trails);
    // Says goodbye to the server and writes the settings (once; closing the
    // window does it, and so does the end of the program after Ctrl-C).
    void Finish();

    // For tests and the status line.
    FieldWidget* Field() const { return field_; }
    QPushButton* KickOffButton() const { return kickOff_; }
    QSlider* Slider() const { return slider_; }
    QComboBox* SpeedBox() const { return speed_; }
    const Playback* GetPlayback() const { return playback_.get(); }
    const MonitorClient* Monitor() const { return monitor_.get(); }
    QString StatusText() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void BuildMenus();
    QAction* AddAction(const QString& text, const QKeySequence& key, void (FieldViewWindow::*slot)());
    void ShowFrame();
    void UpdatePlayButton();
    void UpdateLiveControls();
    void ApplyColours();
    void ChooseColour(std::string ViewerSettings::*member, const QString& title);
    void SavePicture();
    void OpenLog();
    void SaveSettings();
    void SetStatus(const QString& text);

    // Controls of the log player.
    void TogglePlay();
    void StepForward();
    void StepBack();
    void ToStart();
    void ToEnd();
    void NextGoal();
    void PreviousGoal();
    void NextModeChange();
    void PreviousModeChange();
    void Faster();
    void Slower();
    void KickOff();
    void ToggleViewCones();
    void Jumped(bool found, const char* what);
    void PlayTick();

    ViewerSettings settings_;
    std::string settingsPath_;
    FieldWidget* field_ = nullptr;
    QWidget* controls_ = nullptr;
    QPushButton* play_ = nullptr;
    QPushButton* kickOff_ = nullptr;
    QSlider* slider_ = nullptr;
    QComboBox* speed_ = nullptr;
    QLabel* position_ = nullptr;
    QLabel* status_ = nullptr;
    QList<QWidget*> logOnly_;
    QString logStatus_;

    std::unique_ptr<GameLog> log_;
    std::unique_ptr<Playback> playback_;
    std::unique_ptr<MonitorClient> monitor_;
    Trails trails_;
    bool haveTrails_ = false;
    bool finished_ = false;
    QTimer playTimer_;
    QElapsedTimer playClock_;
};

} // namespace fv
