#pragma once
// The coach's console: an editable text view whose newest console line is
// always the first line. Console output never counts as an edit of the
// document; typing by hand does.

#include <QPlainTextEdit>
#include <QString>

#include <string>
#include <vector>

class CCoachView : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CCoachView(QWidget* parent = nullptr);

    // Puts one line at the very top and scrolls it into view.
    void ShowLine(const QString& text);
    // Adds one line at the end and scrolls it into view.
    void AppendLine(const QString& text);
    // One line per player, each put at the top, so the last line given ends
    // up first.
    void ShowSpeedStats(const std::vector<std::string>& lines);

    // The whole console as plain text, lines ended by line feeds.
    QString Text() const { return toPlainText(); }
    // Replaces the console text (a file being opened); not an edit.
    void SetText(const QString& text);
    void Clear() { SetText(QString()); }

    bool IsModified() const;
    void SetModified(bool modified);

private:
    void InsertLine(QTextCursor::MoveOperation where, const QString& text);
};
