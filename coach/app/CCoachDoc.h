#pragma once
// The coach's document: the agent and its three logs (from the session), the
// console text shown in the view, and the file that text was last opened
// from or saved to. Console lines from the agent go to the top of the view;
// the watchdog calls go to the main frame.

#include "CCoachSession.h"

#include <QString>

#include <string>

class CCoachView;
class CMainFrame;

class CCoachDoc : public CCoachSession {
public:
    explicit CCoachDoc(GameState& game = GameState::Process());
    ~CCoachDoc() override;

    // Where console lines and watchdog calls go; null detaches.
    void Attach(CCoachView* view, CMainFrame* frame);

    // A fresh document: no file, an empty console and a new agent (the
    // earlier one is destroyed and so closes its socket).
    void OnNewDocument();
    // Replaces the console by the file's text; the agent goes on. On failure
    // nothing changes and `error` says why.
    bool OnOpenDocument(const QString& path, QString* error);
    // Writes the console text to the file (as a whole, or not at all).
    bool OnSaveDocument(const QString& path, QString* error);

    // The file's name, or "Coach" before the console was saved or opened.
    QString Title() const;
    const QString& PathName() const { return pathName_; }
    bool IsModified() const;

    // CCoachHost and CCoachSession: console lines go to the view, the newest
    // at the top; the console's own remarks go to its end.
    void ShowMessage(const std::string& text) override;
    void AppendLine(const std::string& text) override;
    void ShowSpeedStats() override;
    void StartWatchdog() override;
    void NoteTraffic() override;

private:
    CCoachView* view_ = nullptr;
    CMainFrame* frame_ = nullptr;
    QString pathName_;
};
