/*
 * Joins the agent session to the window: lines and statistics from the session are passed on to
 * the attached view, watchdog calls to the attached frame, and either is dropped while nothing is
 * attached. The console text and its modified flag live in the view; the document itself keeps
 * just the path. Opening or saving a file leaves the agent untouched.
 */
#include "CCoachDoc.h"

#include "CCoachView.h"
#include "CMainFrame.h"
#include "ConsoleText.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
// The document's name until it has a file.
const QString kNewDocumentName = QStringLiteral("Coach");
// Far beyond any match's console; a file larger than this is not a console.
constexpr qint64 kMaxFileSize = 256LL * 1024 * 1024;
} // namespace

CCoachDoc::CCoachDoc(GameState& game) : CCoachSession(game) {}

CCoachDoc::~CCoachDoc()
{
    // The agent goes first, while this object is still whole.
    Close();
}

void CCoachDoc::Attach(CCoachView* view, CMainFrame* frame)
{
    view_ = view;
    frame_ = frame;
}

void CCoachDoc::OnNewDocument()
{
    pathName_.clear();
    if (view_)
        view_->Clear();
    NewAgent();
}

bool CCoachDoc::OnOpenDocument(const QString& path, QString* error)
{
    // Everything that can fail comes before the view and pathName_ are touched, so a failed open
    // keeps the old text and name.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // Checked before readAll, so an oversized file is not loaded into memory; exactly 256 MiB
    // still passes.
    if (file.size() > kMaxFileSize) {
        if (error)
            *error = QStringLiteral("file too large");
        return false;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // Files written on Windows end their lines with CR LF.
    bytes.replace("\r\n", "\n");
    if (view_)
        view_->SetText(ConsoleText(bytes));
    pathName_ = QFileInfo(path).absoluteFilePath();
    return true;
}

bool CCoachDoc::OnSaveDocument(const QString& path, QString* error)
{
    // QSaveFile writes to a temporary file that replaces the target at commit, so a failed step
    // leaves an earlier file as it was. The view's text ends its lines with line feeds, so a file
    // opened with CR LF is saved with LF.
    QSaveFile file(path);
    const QByteArray bytes = view_ ? view_->Text().toUtf8() : QByteArray();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (view_)
        view_->SetModified(false);
    pathName_ = QFileInfo(path).absoluteFilePath();
    return true;
}

QString CCoachDoc::Title() const { return pathName_.isEmpty() ? kNewDocumentName : QFileInfo(pathName_).fileName(); }

bool CCoachDoc::IsModified() const { return view_ && view_->IsModified(); }

void CCoachDoc::ShowMessage(const std::string& text)
{
    if (view_)
        view_->ShowLine(ConsoleText(text));
}

void CCoachDoc::AppendLine(const std::string& text)
{
    if (view_)
        view_->AppendLine(ConsoleText(text));
}

void CCoachDoc::ShowSpeedStats()
{
    if (view_ && Agent())
        view_->ShowSpeedStats(Agent()->SpeedStatsLines());
}

void CCoachDoc::StartWatchdog()
{
    if (frame_)
        frame_->StartWatchdog();
}

void CCoachDoc::NoteTraffic()
{
    if (frame_)
        frame_->NoteTraffic();
}
