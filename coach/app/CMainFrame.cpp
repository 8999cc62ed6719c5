/*
 * Builds the coach's window and turns menu choices into calls on one document, which is also
 * handed to the coach commands as their session. BuildMenus makes the actions from the menu and
 * command tables and records them by number in commands_. New, Open, the recent files and an
 * ordinary close ask through SaveModified first; a successful open or save then updates the recent
 * files, their stored copy, the menu and the title. Silence on the watchdog takes a separate path
 * that closes without asking and ends the event loop.
 */
#include "CMainFrame.h"

#include "CAboutDlg.h"
#include "CCoachView.h"
#include "CoachCommandTable.h"
#include "CoachIcon.h"
#include "CoachMenus.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>

namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// Built in place as the return value, since a QSettings cannot be copied or moved. The first text
// is the organization name, the second the application name.
QSettings AppSettings() { return QSettings(Text(kSettingsKey), Text(kAppTitle)); }

using Handler = void (CMainFrame::*)();

} // namespace

CMainFrame::CMainFrame(GameState& game, QWidget* parent)
    : QMainWindow(parent), document_(std::make_unique<CCoachDoc>(game)), watchdog_([this] { OnWatchdogSilence(); })
{
    view_ = new CCoachView(this);
    setCentralWidget(view_);
    document_->Attach(view_, this);

    askToSave = [this](const QString& question) {
        return QMessageBox::question(this, Text(kAppTitle), question,
                                     QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    };
    // A cancelled dialog gives an empty path, which OnFileOpen and OnFileSaveAs take as a refusal.
    // The suggested name is used for saving only.
    chooseFile = [this](const QString& caption, bool forSaving, const QString& suggested) {
        return forSaving ? QFileDialog::getSaveFileName(this, caption, suggested, Text(kFileFilter))
                         : QFileDialog::getOpenFileName(this, caption, QString(), Text(kFileFilter));
    };
    showError = [this](const QString& message) { QMessageBox::warning(this, Text(kAppTitle), message); };

    // The menus need view_ for their connections, and RebuildRecentFileMenu below needs the
    // actions made here, so this order must stay.
    BuildMenus();
    QSettings settings = AppSettings();
    recentFiles_.ReadList(settings);
    RebuildRecentFileMenu();

    setWindowIcon(CoachIcon());
    resize(kInitialWidth, kInitialHeight);
    document_->OnNewDocument();
    UpdateTitle();
}

CMainFrame::~CMainFrame()
{
    StopWatchdog();
    // The agent may still speak while it closes; it must not reach a view
    // that is already gone.
    document_->Attach(nullptr, nullptr);
    // Destroyed here, before the base class deletes the child view and while the frame's other
    // members still exist.
    document_.reset();
}

void CMainFrame::BuildMenus()
{
    QMenuBar* bar = menuBar();
    // The coach commands sit in the menu bar itself, so the bar must be the
    // window's own, not a desktop-wide one.
    bar->setNativeMenuBar(false);
    std::array<QMenu*, kCoachMenuTitles.size()> menus{};
    for (std::size_t i = 0; i < menus.size(); ++i)
        menus[i] = bar->addMenu(Text(kCoachMenuTitles[i]));
    fileMenu_ = menus[kFileMenu];

    const std::map<int, Handler> handlers = {
        {ID_APP_ABOUT, &CMainFrame::OnAppAbout},
    };
    using FileHandler = bool (CMainFrame::*)();
    // These return bool, so they need a map of their own and are connected through a lambda that
    // drops the result.
    const std::map<int, FileHandler> fileHandlers = {
        {ID_FILE_NEW, &CMainFrame::OnFileNew},
        {ID_FILE_OPEN, &CMainFrame::OnFileOpen},
        {ID_FILE_SAVE, &CMainFrame::OnFileSave},
        {ID_FILE_SAVE_AS, &CMainFrame::OnFileSaveAs},
    };
    using ViewSlot = void (QPlainTextEdit::*)();
    const std::map<int, ViewSlot> editHandlers = {
        {ID_EDIT_UNDO, &QPlainTextEdit::undo},
        {ID_EDIT_CUT, &QPlainTextEdit::cut},
        {ID_EDIT_COPY, &QPlainTextEdit::copy},
        {ID_EDIT_PASTE, &QPlainTextEdit::paste},
    };

    for (const CoachMenuItem& item : kCoachMenuItems) {
        QMenu* menu = menus[static_cast<std::size_t>(item.menu)];
        if (item.separatorBefore)
            menu->addSeparator();
        QAction* action = menu->addAction(Text(item.text));
        action->setData(item.id);
        // One string can hold several shortcuts: "Ctrl+Z; Alt+Backspace" gives undo both. An empty
        // string leaves the action without any.
        if (*item.keys)
            action->setShortcuts(QKeySequence::listFromString(QString::fromLatin1(item.keys)));
        commands_[item.id] = action;

        if (item.id == ID_FILE_MRU_FILE1) {
            // The place of the recent files: shown greyed while the list is empty.
            recentPlaceholder_ = action;
            // One action per possible entry is made once, in list order, just below the
            // placeholder. RebuildRecentFileMenu later only shows, hides and renames them, so the
            // index bound here stays tied to its position.
            for (std::size_t i = 0; i < recentActions_.size(); ++i) {
                QAction* entry = new QAction(this);
                menu->addAction(entry);
                const int index = static_cast<int>(i);
                connect(entry, &QAction::triggered, this, [this, index] { OnOpenRecentFile(index); });
                recentActions_[i] = entry;
            }
            continue;
        }
        // Exit goes through close(), and so through closeEvent and its question about saving.
        if (item.id == ID_APP_EXIT) {
            connect(action, &QAction::triggered, this, &QWidget::close);
        } else if (auto h = handlers.find(item.id); h != handlers.end()) {
            connect(action, &QAction::triggered, this, h->second);
        } else if (auto f = fileHandlers.find(item.id); f != fileHandlers.end()) {
            // Copied because the map is gone by the time the action is triggered.
            const FileHandler handler = f->second;
            connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        } else if (auto e = editHandlers.find(item.id); e != editHandlers.end()) {
            connect(action, &QAction::triggered, view_, e->second);
        }
    }

    // The five coach commands stand in the menu bar itself, after Help.
    std::size_t count = 0;
    const CoachCommand* commands = CoachCommands(count);
    for (std::size_t i = 0; i < count; ++i) {
        const CoachCommand& command = commands[i];
        QAction* action =
            bar->addAction(QString::fromLatin1(command.name.data(), static_cast<qsizetype>(command.name.size())));
        action->setData(command.id);
        commands_[command.id] = action;
        // run is captured by value, while document_ is looked up at each click.
        connect(action, &QAction::triggered, this, [this, run = command.run] { run(*document_); });
    }

    // The signals keep these commands right while the menu is closed, since a disabled action also
    // ignores its shortcut. They report changes only, so the starting state is set by hand below.
    connect(view_, &QPlainTextEdit::undoAvailable, commands_[ID_EDIT_UNDO], &QAction::setEnabled);
    connect(view_, &QPlainTextEdit::copyAvailable, commands_[ID_EDIT_CUT], &QAction::setEnabled);
    connect(view_, &QPlainTextEdit::copyAvailable, commands_[ID_EDIT_COPY], &QAction::setEnabled);
    connect(menus[kEditMenu], &QMenu::aboutToShow, this, &CMainFrame::UpdateEditCommands);
    commands_[ID_EDIT_UNDO]->setEnabled(false);
    commands_[ID_EDIT_CUT]->setEnabled(false);
    commands_[ID_EDIT_COPY]->setEnabled(false);
}

void CMainFrame::UpdateEditCommands()
{
    const bool hasSelection = view_->textCursor().hasSelection();
    commands_[ID_EDIT_UNDO]->setEnabled(view_->document()->isUndoAvailable());
    commands_[ID_EDIT_CUT]->setEnabled(hasSelection);
    commands_[ID_EDIT_COPY]->setEnabled(hasSelection);
    commands_[ID_EDIT_PASTE]->setEnabled(view_->canPaste());
}

QAction* CMainFrame::Command(int id) const
{
    auto found = commands_.find(id);
    return found == commands_.end() ? nullptr : found->second;
}

// ---- the watchdog

void CMainFrame::OnWatchdogSilence()
{
    // Closing comes first, so listeners to watchdogExpired find the window already closed. exit(0)
    // then makes the event loop return 0 to its caller.
    CloseAllDocuments();
    emit watchdogExpired();
    QCoreApplication::exit(0);
}

void CMainFrame::CloseAllDocuments()
{
    document_->Close();
    // Set before close(), which runs closeEvent at once: the flag skips the question about saving,
    // which would otherwise hold up an unattended end.
    closingQuietly_ = true;
    close();
}

// ---- the file commands

bool CMainFrame::SaveModified()
{
    if (!document_->IsModified())
        return true;
    // True means the caller may go on and replace the current text. Choosing Save for an untitled
    // document leads to OnFileSaveAs; cancelling its dialog gives an empty path, so false comes
    // back and the caller leaves the document alone.
    switch (askToSave(Text(kAskToSave).arg(document_->Title()))) {
    case QMessageBox::Save: return OnFileSave();
    case QMessageBox::Discard: return true;
    default: return false;
    }
}

bool CMainFrame::OnFileNew()
{
    if (!SaveModified())
        return false;
    // The new agent is not connected; the old connection's silence must not
    // end the program.
    StopWatchdog();
    document_->OnNewDocument();
    UpdateTitle();
    return true;
}

bool CMainFrame::OnFileOpen()
{
    if (!SaveModified())
        return false;
    const QString path = chooseFile(Text(kOpenCaption), false, QString());
    return !path.isEmpty() && OpenDocumentFile(path);
}

// Does not ask about unsaved changes itself; OnFileOpen and OnOpenRecentFile do that first. On
// failure this method leaves the recent list and the title as they were.
bool CMainFrame::OpenDocumentFile(const QString& path)
{
    QString error;
    if (!document_->OnOpenDocument(path, &error)) {
        showError(Text(kOpenFailed).arg(path) + QLatin1Char('\n') + error);
        return false;
    }
    RememberFile(document_->PathName());
    UpdateTitle();
    return true;
}

void CMainFrame::OnOpenRecentFile(int index)
{
    if (index < 0 || index >= recentFiles_.Entries().size())
        return;
    if (!SaveModified())
        return;
    const QString path = recentFiles_.Entries()[index];
    if (!OpenDocumentFile(path)) {
        // A file that is gone leaves the list.
        recentFiles_.Remove(static_cast<int>(recentFiles_.Entries().indexOf(path)));
        QSettings settings = AppSettings();
        recentFiles_.WriteList(settings);
        RebuildRecentFileMenu();
    }
}

bool CMainFrame::OnFileSave()
{
    if (document_->PathName().isEmpty())
        return OnFileSaveAs();
    return SaveTo(document_->PathName());
}

bool CMainFrame::OnFileSaveAs()
{
    const QString suggested = document_->PathName().isEmpty() ? document_->Title() : document_->PathName();
    const QString path = chooseFile(Text(kSaveAsCaption), true, suggested);
    return !path.isEmpty() && SaveTo(path);
}

bool CMainFrame::SaveTo(const QString& path)
{
    QString error;
    if (!document_->OnSaveDocument(path, &error)) {
        showError(Text(kSaveFailed).arg(path) + QLatin1Char('\n') + error);
        return false;
    }
    RememberFile(document_->PathName());
    UpdateTitle();
    return true;
}

void CMainFrame::RememberFile(const QString& path)
{
    recentFiles_.Add(path);
    QSettings settings = AppSettings();
    recentFiles_.WriteList(settings);
    RebuildRecentFileMenu();
}

void CMainFrame::RebuildRecentFileMenu()
{
    const QStringList& entries = recentFiles_.Entries();
    recentPlaceholder_->setVisible(entries.isEmpty());
    recentPlaceholder_->setEnabled(false);
    // With two entries, actions 0 and 1 show while 2 and 3 are hidden; MenuText gives those an
    // empty text.
    for (std::size_t i = 0; i < recentActions_.size(); ++i) {
        const int index = static_cast<int>(i);
        recentActions_[i]->setVisible(index < entries.size());
        recentActions_[i]->setText(recentFiles_.MenuText(index));
    }
}

void CMainFrame::UpdateTitle() { setWindowTitle(document_->Title() + QStringLiteral(" - ") + Text(kAppTitle)); }

void CMainFrame::OnAppAbout()
{
    CAboutDlg about(this);
    about.exec();
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // An ignored event keeps the window open and leaves the watchdog as it was.
    if (!closingQuietly_ && !SaveModified()) {
        event->ignore();
        return;
    }
    StopWatchdog();
    event->accept();
}
