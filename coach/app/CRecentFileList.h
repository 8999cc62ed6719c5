#pragma once
// The most recently opened or saved console files, newest first, kept in the
// program's settings under "Recent File List" as File1 to File4.

#include <QSettings>
#include <QString>
#include <QStringList>

class CRecentFileList {
public:
    static constexpr int kSize = 4;

    void ReadList(QSettings& settings);
    void WriteList(QSettings& settings) const;

    // Puts the file first (as an absolute path), dropping an earlier entry
    // for the same file and the oldest beyond four.
    void Add(const QString& path);
    void Remove(int index);

    const QStringList& Entries() const { return entries_; }
    // "&1 /path/name" for the menu.
    QString MenuText(int index) const;

private:
    QStringList entries_;
};
