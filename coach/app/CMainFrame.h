#pragma once
// The coach's main window: the console view, the menu bar of File, Edit,
// Help and the five coach commands, the document's file commands with the
// recent-file list, and the watchdog that ends the program once the server
// has fallen silent.

#include "CCoachDoc.h"
#include "CRecentFileList.h"
#include "CWatchdog.h"

#include <QMainWindow>
#include <QMessageBox>

#include <array>
#include <functional>
#include <map>
#include <memory>

class CCoachView;
class QAction;
class QMenu;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kInitialWidth = 1000;
    static constexpr int kInitialHeight = 400;

    explicit CMainFrame(GameState& game = GameState::Process(), QWidget* parent = nullptr);
    ~CMainFrame() override;

    CCoachDoc& Document() { return *document_; }
    CCoachView& View() { return *view_; }
    // The menu command with that number (CoachCommandId, or the id of one of
    // the five coach commands), or null.
    QAction* Command(int id) const;

    // The watchdog: (re)starts its timer and counts as traffic.
    void StartWatchdog() { watchdog_.Start(); }
    void NoteTraffic() { watchdog_.NoteTraffic(); }
    void StopWatchdog() { watchdog_.Stop(); }
    bool WatchdogRunning() const { return watchdog_.IsRunning(); }

    // The file commands; each returns false when it did not happen.
    bool OnFileNew();
    bool OnFileOpen();
    bool OnFileSave();
    bool OnFileSaveAs();
    bool OpenDocumentFile(const QString& path);
    void OnOpenRecentFile(int index);
    void OnAppAbout();
    // Asks about saving when the console was edited by hand; false when the
    // user cancels (or a save fails).
    bool SaveModified();

    const CRecentFileList& RecentFiles() const { return recentFiles_; }

    // The dialogs, so that tests can answer them.
    std::function<QMessageBox::StandardButton(const QString& question)> askToSave;
    std::function<QString(const QString& caption, bool forSaving, const QString& suggested)> chooseFile;
    std::function<void(const QString& message)> showError;

signals:
    // Emitted just before the watchdog ends the program.
    void watchdogExpired();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void UpdateEditCommands();
    void RebuildRecentFileMenu();
    void RememberFile(const QString& path);
    void UpdateTitle();
    bool SaveTo(const QString& path);
    // A whole watchdog period without a message: the match is over for us.
    void OnWatchdogSilence();
    void CloseAllDocuments();

    std::unique_ptr<CCoachDoc> document_;
    CCoachView* view_ = nullptr;
    std::map<int, QAction*> commands_;
    QMenu* fileMenu_ = nullptr;
    QAction* recentPlaceholder_ = nullptr;
    std::array<QAction*, CRecentFileList::kSize> recentActions_{};
    CRecentFileList recentFiles_;

    CWatchdog watchdog_;
    bool closingQuietly_ = false;
};
