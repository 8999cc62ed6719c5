#include "CCoachView.h"

#include "ConsoleText.h"

#include <QTextCursor>
#include <QTextDocument>

CCoachView::CCoachView(QWidget* parent) : QPlainTextEdit(parent)
{
    // Lines wrap at the window's edge; nothing ever scrolls sideways.
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void CCoachView::InsertLine(QTextCursor::MoveOperation where, const QString& text)
{
    QTextDocument* doc = document();
    const bool wasModified = doc->isModified();
    // A console line cannot be undone: it must not enter the undo history
    // (where an Undo would take it away again, and a long match would keep
    // every line twice), so the history of hand edits ends here, as it does
    // whenever the program writes into an edit control.
    doc->setUndoRedoEnabled(false);
    QTextCursor cursor(doc);
    cursor.movePosition(where);
    // One insertion of text and line feed together: its cost does not depend
    // on how long the console already is.
    cursor.insertText(text + QLatin1Char('\n'));
    doc->setUndoRedoEnabled(true);
    doc->setModified(wasModified);

    QTextCursor caret(doc);
    caret.movePosition(where);
    setTextCursor(caret);
    ensureCursorVisible();
}

void CCoachView::ShowLine(const QString& text) { InsertLine(QTextCursor::Start, text); }

void CCoachView::AppendLine(const QString& text) { InsertLine(QTextCursor::End, text); }

void CCoachView::ShowSpeedStats(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        ShowLine(ConsoleText(line));
}

void CCoachView::SetText(const QString& text)
{
    QTextDocument* doc = document();
    doc->setUndoRedoEnabled(false);
    setPlainText(text);
    doc->setUndoRedoEnabled(true);
    doc->setModified(false);
}

bool CCoachView::IsModified() const { return document()->isModified(); }

void CCoachView::SetModified(bool modified) { document()->setModified(modified); }
