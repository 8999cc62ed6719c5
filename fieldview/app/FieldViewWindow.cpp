/*
 * Shows either a live match or a game log in one window. WatchServer connects a MonitorClient
 * whose signals push each new state into the field widget, while PlayLog hands a log to Playback,
 * and ShowFrame then carries the current frame to the field, slider and labels. A timer drives
 * playing, and the buttons, menu entries and shortcuts share the same methods, which return early
 * or do nothing harmful in the mode they are not meant for. Choices made in the window go into
 * settings_, which Finish writes out on closing.
 */
#include "FieldViewWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

#include "FieldWidget.h"
#include "GameLogReader.h"
#include "MonitorClient.h"

namespace fv {

namespace {

// Text that Qt cannot read as a colour gives the fallback, so a bad settings entry does not leave
// the field without a colour.
QColor ColourOf(const std::string& text, QColor fallback)
{
    const QColor c(QString::fromStdString(text));
    return c.isValid() ? c : fallback;
}

// Below 1 the fraction is kept, so 0.5 reads "0.5x". From 1 up it is cut to a whole number: 2
// reads "2x", but 1.5 would read "1x".
QString SpeedText(double speed)
{
    return speed < 1 ? QStringLiteral("%1x").arg(speed) : QStringLiteral("%1x").arg(static_cast<int>(speed));
}

} // namespace

// The field, the controls' container and the status label are made first, because BuildControls
// fills that container and the later steps reach into the field.
FieldViewWindow::FieldViewWindow(ViewerSettings settings, std::string settingsPath, QWidget* parent)
    : QMainWindow(parent), settings_(std::move(settings)), settingsPath_(std::move(settingsPath))
{
    setWindowTitle(QStringLiteral("fieldview"));
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    field_ = new FieldWidget(central);
    layout->addWidget(field_, 1);
    controls_ = new QWidget(central);
    layout->addWidget(controls_);
    setCentralWidget(central);
    status_ = new QLabel(this);
    statusBar()->addWidget(status_, 1);
    BuildControls();
    BuildMenus();
    field_->SetViewCones(settings_.viewCones);
    ApplyColours();
    resize(settings_.windowWidth, settings_.windowHeight);
    // A negative coordinate means no position is applied, and placing the window is left to the
    // desktop.
    if (settings_.windowX >= 0 && settings_.windowY >= 0)
        move(settings_.windowX, settings_.windowY);
    playTimer_.setInterval(20);
    // The timer only asks for a tick about every 20 ms; PlayTick measures the time that really
    // passed.
    connect(&playTimer_, &QTimer::timeout, this, [this] { PlayTick(); });
    field_->setFocus();
}

// Destroying a unique_ptr needs the complete type, and MonitorClient.h is included here.
FieldViewWindow::~FieldViewWindow() = default;

// Lays out the row under the field. Whatever belongs to log playing also goes into logOnly_, which
// WatchServer hides and PlayLog shows as a group, so a new log control must be added to that list
// as well.
void FieldViewWindow::BuildControls()
{
    auto* row = new QHBoxLayout(controls_);
    row->setContentsMargins(6, 4, 6, 4);
    // SP_CustomBase stands for "no icon" here. The button is added to the row at once, so the
    // order of these calls is the order on the screen.
    auto button = [&](const QString& text, const QString& tip, void (FieldViewWindow::*slot)(),
                      QStyle::StandardPixmap icon = QStyle::SP_CustomBase) {
        auto* b = new QPushButton(text, controls_);
        if (icon != QStyle::SP_CustomBase)
            b->setIcon(style()->standardIcon(icon));
        b->setToolTip(tip);
        // The controls take no focus, so Space and the arrow keys stay free for the window's
        // shortcuts instead of pressing a button or moving the slider.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, slot);
        row->addWidget(b);
        return b;
    };
    logOnly_ << button(QString(), tr("To the start (Home)"), &FieldViewWindow::ToStart, QStyle::SP_MediaSkipBackward);
    logOnly_ << button(tr("Goal"), tr("Previous goal (Page Up)"), &FieldViewWindow::PreviousGoal,
                       QStyle::SP_MediaSeekBackward);
    logOnly_ << button(tr("Mode"), tr("Previous play-mode change (Up)"), &FieldViewWindow::PreviousModeChange,
                       QStyle::SP_ArrowLeft);
    logOnly_ << button(QString(), tr("One frame back (Left)"), &FieldViewWindow::StepBack,
                       QStyle::SP_MediaSeekBackward);
    play_ = button(tr("Play"), tr("Play or pause (Space)"), &FieldViewWindow::TogglePlay, QStyle::SP_MediaPlay);
    logOnly_ << play_;
    logOnly_ << button(QString(), tr("One frame on (Right)"), &FieldViewWindow::StepForward,
                       QStyle::SP_MediaSeekForward);
    logOnly_ << button(tr("Mode"), tr("Next play-mode change (Down)"), &FieldViewWindow::NextModeChange,
                       QStyle::SP_ArrowRight);
    logOnly_ << button(tr("Goal"), tr("Next goal (Page Down)"), &FieldViewWindow::NextGoal,
                       QStyle::SP_MediaSeekForward);
    logOnly_ << button(QString(), tr("To the end (End)"), &FieldViewWindow::ToEnd, QStyle::SP_MediaSkipForward);

    slider_ = new QSlider(Qt::Horizontal, controls_);
    slider_->setFocusPolicy(Qt::NoFocus);
    slider_->setToolTip(tr("Time"));
    // Reacts to a move by the user. The comparison ignores a value that Playback already has, and
    // there is no playback at all while a live match is watched.
    connect(slider_, &QSlider::valueChanged, this, [this](int value) {
        if (playback_ && value != playback_->Frame()) {
            playback_->SetFrame(value);
            ShowFrame();
        }
    });
    row->addWidget(slider_, 1);
    logOnly_ << slider_;

    speed_ = new QComboBox(controls_);
    speed_->setFocusPolicy(Qt::NoFocus);
    speed_->setToolTip(tr("Speed (+ and -)"));
    for (double s : Playback::kSpeeds)
        speed_->addItem(SpeedText(s));
    // Connected only after the items are in: adding the first item to an empty box selects it, and
    // the handler would then overwrite the stored speed index with 0.
    connect(speed_, &QComboBox::currentIndexChanged, this, [this](int index) {
        settings_.speedIndex = index;
        if (playback_)
            playback_->SetSpeedIndex(index);
    });
    row->addWidget(speed_);
    logOnly_ << speed_;

    position_ = new QLabel(controls_);
    position_->setMinimumWidth(110);
    row->addWidget(position_);
    logOnly_ << position_;

    row->addStretch();
    // The kick-off button stays out of logOnly_ because it is the one control for live use. It
    // starts hidden and disabled; WatchServer shows it and UpdateLiveControls enables it.
    kickOff_ = button(tr("Kick off"), tr("Start the match: sends (dispstart) when the server waits for it (K)"),
                      &FieldViewWindow::KickOff);
    kickOff_->setEnabled(false);
    kickOff_->hide();
    // This runs the handler above while playback_ is still null, so only the setting is touched.
    // PlayLog passes the index on to each new Playback.
    speed_->setCurrentIndex(settings_.speedIndex);
}

// Makes a shortcut action that calls one of the window's methods. A null slot leaves the
// connecting to the caller, as for Quit, whose target is a method of QWidget.
QAction* FieldViewWindow::AddAction(const QString& text, const QKeySequence& key, void (FieldViewWindow::*slot)())
{
    auto* a = new QAction(text, this);
    a->setShortcut(key);
    a->setShortcutContext(Qt::WindowShortcut);
    if (slot != nullptr)
        connect(a, &QAction::triggered, this, slot);
    // Adding the action to the window itself makes its key work even when it is in no menu.
    addAction(a);
    return a;
}

void FieldViewWindow::BuildMenus()
{
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addAction(AddAction(tr("&Open log..."), QKeySequence::Open, &FieldViewWindow::OpenLog));
    file->addAction(AddAction(tr("Save &picture..."), QKeySequence::Save, &FieldViewWindow::SavePicture));
    file->addSeparator();
    // Quit goes through close(), so it reaches closeEvent and the settings are saved as with the
    // window's own close button.
    QAction* quit = AddAction(tr("&Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q), nullptr);
    connect(quit, &QAction::triggered, this, &QWidget::close);
    file->addAction(quit);

    QMenu* play = menuBar()->addMenu(tr("&Play"));
    play->addAction(AddAction(tr("Play / pause"), QKeySequence(Qt::Key_Space), &FieldViewWindow::TogglePlay));
    play->addAction(AddAction(tr("Step back"), QKeySequence(Qt::Key_Left), &FieldViewWindow::StepBack));
    play->addAction(AddAction(tr("Step forward"), QKeySequence(Qt::Key_Right), &FieldViewWindow::StepForward));
    play->addAction(AddAction(tr("To the start"), QKeySequence(Qt::Key_Home), &FieldViewWindow::ToStart));
    play->addAction(AddAction(tr("To the end"), QKeySequence(Qt::Key_End), &FieldViewWindow::ToEnd));
    play->addAction(AddAction(tr("Previous goal"), QKeySequence(Qt::Key_PageUp), &FieldViewWindow::PreviousGoal));
    play->addAction(AddAction(tr("Next goal"), QKeySequence(Qt::Key_PageDown), &FieldViewWindow::NextGoal));
    play->addAction(
        AddAction(tr("Previous play-mode change"), QKeySequence(Qt::Key_Up), &FieldViewWindow::PreviousModeChange));
    play->addAction(
        AddAction(tr("Next play-mode change"), QKeySequence(Qt::Key_Down), &FieldViewWindow::NextModeChange));
    play->addAction(AddAction(tr("Faster"), QKeySequence(Qt::Key_Plus), &FieldViewWindow::Faster));
    // A second key for the same step, since plus shares a key with the equals sign on many
    // keyboards. It is left out of the menu to avoid a double entry.
    AddAction(tr("Faster"), QKeySequence(Qt::Key_Equal), &FieldViewWindow::Faster);
    play->addAction(AddAction(tr("Slower"), QKeySequence(Qt::Key_Minus), &FieldViewWindow::Slower));
    play->addSeparator();
    play->addAction(AddAction(tr("Kick off"), QKeySequence(Qt::Key_K), &FieldViewWindow::KickOff));

    QMenu* view = menuBar()->addMenu(tr("&View"));
    QAction* cones = AddAction(tr("View &cones"), QKeySequence(Qt::Key_V), &FieldViewWindow::ToggleViewCones);
    view->addAction(cones);
    view->addSeparator();
    // The pointer to member says which colour setting an entry edits. The inner lambda copies it
    // and the text, because both are gone by the time the entry is clicked.
    auto colour = [&](const QString& text, std::string ViewerSettings::*member) {
        auto* a = new QAction(text, this);
        connect(a, &QAction::triggered, this, [this, member, text] { ChooseColour(member, text); });
        view->addAction(a);
    };
    colour(tr("Left team colour..."), &ViewerSettings::leftColour);
    colour(tr("Right team colour..."), &ViewerSettings::rightColour);
    colour(tr("Field colour..."), &ViewerSettings::fieldColour);
    colour(tr("Ball colour..."), &ViewerSettings::ballColour);
}

// Switches the window to live use and starts the client. The controls have changed before Start is
// tried, so a caller that gets false is left with a window already laid out for live use.
bool FieldViewWindow::WatchServer(const std::string& host, std::uint16_t port, std::string& error)
{
    monitor_ = std::make_unique<MonitorClient>(host, port);
    // Signals are connected before Start, so nothing sent while it runs is missed.
    connect(monitor_.get(), &MonitorClient::ShowReceived, this, [this] {
        // Live, the board shows the server's time alone (the steps of a
        // stopped time count only in a log, where each is a frame).
        MatchState shown = monitor_->Session().State();
        shown.step = 0;
        field_->SetState(&shown);
        UpdateLiveControls();
    });
    connect(monitor_.get(), &MonitorClient::StatusChanged, this, [this](const QString& s) {
        SetStatus(s);
        UpdateLiveControls();
    });
    for (QWidget* w : logOnly_)
        w->hide();
    kickOff_->show();
    setWindowTitle(QStringLiteral("fieldview - %1").arg(QString::fromStdString(monitor_->ServerText())));
    if (!monitor_->Start(error))
        return false;
    // Shows the client's present status directly, without waiting for the next StatusChanged.
    SetStatus(monitor_->Status());
    return true;
}

// Takes over the log and puts the window into log mode. It does not stop a live client, which
// would go on writing to the same field, so OpenLog ends that first.
void FieldViewWindow::PlayLog(std::unique_ptr<GameLog> log, const QString& name)
{
    playTimer_.stop();
    // The log has to be in place before Playback is built from it, and has to stay there as long
    // as frames are shown.
    log_ = std::move(log);
    playback_ = std::make_unique<Playback>(*log_);
    playback_->SetSpeedIndex(settings_.speedIndex);
    for (QWidget* w : logOnly_)
        w->show();
    kickOff_->hide();
    slider_->setRange(0, playback_->LastFrame());
    setWindowTitle(QStringLiteral("fieldview - %1").arg(QFileInfo(name).fileName()));
    QString text = QStringLiteral("%1: game log version %2, %3 frames")
                       .arg(QFileInfo(name).fileName())
                       .arg(log_->version)
                       .arg(log_->FrameCount());
    // front() and back() need at least one frame, so an empty log gets no cycle range.
    if (!log_->Empty())
        text += QStringLiteral(" (cycles %1 to %2)").arg(log_->frames.front().time).arg(log_->frames.back().time);
    if (log_->skippedLines > 0) {
        // Relies on the reader leaving at least one note whenever it counts a skipped line.
        const LogNote& first = log_->notes.front();
        text += QStringLiteral("; %1 line(s) skipped, first line %2: %3")
                    .arg(log_->skippedLines)
                    .arg(first.line)
                    .arg(QString::fromStdString(first.text));
    }
    // Kept so that Jumped can bring this text back after a message about a failed search.
    logStatus_ = text;
    SetStatus(text);
    ShowFrame();
}

// The window keeps its own copy and gives the field a pointer to it, so the caller's object may go
// away afterwards.
void FieldViewWindow::SetTrails(const Trails& trails)
{
    trails_ = trails;
    haveTrails_ = true;
    field_->SetTrails(&trails_);
}

QString FieldViewWindow::StatusText() const { return status_->text(); }

void FieldViewWindow::SetStatus(const QString& text) { status_->setText(text); }

// Brings the whole window in line with Playback's current frame. Methods that move the position
// call this afterwards instead of updating the widgets themselves.
void FieldViewWindow::ShowFrame()
{
    // PlayLog sets log_ together with playback_, so the log is looked at only when it exists.
    if (!playback_ || log_->Empty()) {
        field_->SetState(nullptr);
        position_->setText(tr("empty log"));
        return;
    }
    const int frame = playback_->Frame();
    field_->SetState(&log_->frames[static_cast<std::size_t>(frame)]);
    {
        // Without the blocker, setting the slider would come back through valueChanged as if the
        // user had moved it.
        const QSignalBlocker block(slider_);
        slider_->setValue(frame);
    }
    // Frames count from 0 inside and from 1 for the reader: frame 0 of 600 reads "frame 1 / 600".
    position_->setText(tr("frame %1 / %2").arg(frame + 1).arg(log_->FrameCount()));
    UpdatePlayButton();
}

// Takes the playing state from Playback, not from the timer. The board note is changed only for a
// log, so a live match never reads "paused".
void FieldViewWindow::UpdatePlayButton()
{
    const bool playing = playback_ && playback_->Playing();
    play_->setText(playing ? tr("Pause") : tr("Play"));
    play_->setIcon(style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    if (playback_) {
        field_->SetNote(playing ? SpeedText(playback_->Speed()) : tr("paused"));
    }
}

// The button can be pressed only while the session waits for a kick-off, so this runs after each
// new state and each change of status.
void FieldViewWindow::UpdateLiveControls()
{
    if (!monitor_)
        return;
    kickOff_->setEnabled(monitor_->Session().WaitsForKickOff());
}

void FieldViewWindow::TogglePlay()
{
    if (!playback_)
        return;
    playback_->TogglePlay();
    if (playback_->Playing()) {
        // Restarting the clock keeps the time spent paused out of the first tick.
        playClock_.start();
        playTimer_.start();
    } else {
        playTimer_.stop();
    }
    ShowFrame();
}

void FieldViewWindow::PlayTick()
{
    if (!playback_)
        return;
    // restart() returns the milliseconds since the last tick and begins the next span. If a tick
    // comes after 35 ms instead of 20, Playback is given 35, so a busy window does not slow the
    // match down.
    const double elapsed = static_cast<double>(playClock_.restart());
    if (playback_->Advance(elapsed))
        ShowFrame();
    // Playback can stop by itself inside Advance. The button is refreshed here because Advance may
    // have returned false, and then ShowFrame did not run.
    if (!playback_->Playing()) {
        playTimer_.stop();
        UpdatePlayButton();
    }
}

void FieldViewWindow::StepForward()
{
    if (!playback_)
        return;
    // Stepping stops the timer, so no later tick moves on from the chosen frame.
    playTimer_.stop();
    playback_->StepForward();
    ShowFrame();
}

void FieldViewWindow::StepBack()
{
    if (!playback_)
        return;
    playTimer_.stop();
    playback_->StepBack();
    ShowFrame();
}

void FieldViewWindow::ToStart()
{
    if (!playback_)
        return;
    // Unlike ToEnd, this leaves the timer alone, so a log that is playing can carry on from the
    // start.
    playback_->ToStart();
    ShowFrame();
}

void FieldViewWindow::ToEnd()
{
    if (!playback_)
        return;
    playTimer_.stop();
    playback_->ToEnd();
    ShowFrame();
}

// Shared ending of the four searches. A hit restores the log's own status text, clearing any
// earlier "No goal" message; a miss changes only the status and leaves the picture as it is.
void FieldViewWindow::Jumped(bool found, const char* what)
{
    if (found) {
        SetStatus(logStatus_);
        ShowFrame();
    } else {
        SetStatus(tr("No %1 in that direction").arg(QLatin1String(what)));
    }
}

void FieldViewWindow::NextGoal()
{
    if (playback_)
        Jumped(playback_->NextGoal(), "goal");
}
void FieldViewWindow::PreviousGoal()
{
    if (playback_)
        Jumped(playback_->PreviousGoal(), "goal");
}
void FieldViewWindow::NextModeChange()
{
    if (playback_)
        Jumped(playback_->NextModeChange(), "play-mode change");
}
void FieldViewWindow::PreviousModeChange()
{
    if (playback_)
        Jumped(playback_->PreviousModeChange(), "play-mode change");
}

// Goes through the speed box, whose handler updates both the setting and Playback. The index is
// held within the list, so at the fastest speed nothing changes. The refresh afterwards puts the
// new speed on the board.
void FieldViewWindow::Faster()
{
    speed_->setCurrentIndex(std::min(speed_->currentIndex() + 1, speed_->count() - 1));
    UpdatePlayButton();
}
void FieldViewWindow::Slower()
{
    speed_->setCurrentIndex(std::max(speed_->currentIndex() - 1, 0));
    UpdatePlayButton();
}

void FieldViewWindow::KickOff()
{
    if (!monitor_)
        return;
    // The message appears only when the client reports that it sent the command.
    if (monitor_->KickOff())
        SetStatus(tr("Kick off sent (dispstart)"));
}

void FieldViewWindow::ToggleViewCones()
{
    // The field's present state is what gets flipped, and the setting follows it so that the
    // choice is saved.
    settings_.viewCones = !field_->ViewCones();
    field_->SetViewCones(settings_.viewCones);
}

void FieldViewWindow::ApplyColours()
{
    // Starts from the built-in colours, which serve as fallbacks; the line and board colours have
    // no setting and keep them. SetColours drops the cached field image, and update() asks for the
    // repaint that rebuilds it.
    FieldColours c;
    c.left = ColourOf(settings_.leftColour, c.left);
    c.right = ColourOf(settings_.rightColour, c.right);
    c.field = ColourOf(settings_.fieldColour, c.field);
    c.ball = ColourOf(settings_.ballColour, c.ball);
    field_->Painter().SetColours(c);
    field_->update();
}

void FieldViewWindow::ChooseColour(std::string ViewerSettings::*member, const QString& title)
{
    const QColor chosen = QColorDialog::getColor(QColor(QString::fromStdString(settings_.*member)), this, title);
    // A cancelled dialog returns an invalid colour, and the old setting stays.
    if (!chosen.isValid())
        return;
    // name() gives the "#rrggbb" form, which ColourOf can read back.
    settings_.*member = chosen.name().toStdString();
    ApplyColours();
}

void FieldViewWindow::SavePicture()
{
    const QString path =
        QFileDialog::getSaveFileName(this, tr("Save picture"), QStringLiteral("field.png"), tr("PNG pictures (*.png)"));
    if (path.isEmpty())
        return;
    // Only the field widget is drawn, at its present size, without the menus or the control row.
    QImage image(field_->size(), QImage::Format_RGB32);
    field_->render(&image);
    SetStatus(image.save(path, "PNG") ? tr("Saved %1").arg(path) : tr("Could not save %1").arg(path));
}

void FieldViewWindow::OpenLog()
{
    const QString path =
        QFileDialog::getOpenFileName(this, tr("Open game log"), QString(), tr("Game logs (*.rcg);;All files (*)"));
    if (path.isEmpty())
        return;
    auto log = std::make_unique<GameLog>();
    std::string error;
    // The file is read into a fresh log, so on failure the log or live match on show carries on
    // untouched.
    if (!GameLogReader::ReadFile(path.toStdString(), *log, error)) {
        SetStatus(QString::fromStdString(error));
        return;
    }
    // The client is ended only once the new log has been read. With monitor_ null, KickOff and
    // UpdateLiveControls do nothing.
    if (monitor_) {
        monitor_->Stop();
        monitor_.reset();
    }
    PlayLog(std::move(log), path);
}

void FieldViewWindow::SaveSettings()
{
    // With no path there is nowhere to save, and the settings last only as long as the window.
    if (settingsPath_.empty())
        return;
    // Only position and size are collected here, as the other settings are stored when they
    // change. x() and y() pair with move(), and width() and height() with resize(), so the
    // constructor restores the same place.
    settings_.windowX = x();
    settings_.windowY = y();
    settings_.windowWidth = width();
    settings_.windowHeight = height();
    std::string error;
    settings_.Save(settingsPath_, error);
}

void FieldViewWindow::Finish()
{
    // Makes a second call harmless, for instance when the window is closed after Finish has
    // already run.
    if (finished_)
        return;
    finished_ = true;
    if (monitor_)
        monitor_->Stop();
    SaveSettings();
}

void FieldViewWindow::closeEvent(QCloseEvent* event)
{
    Finish();
    event->accept();
}

} // namespace fv
