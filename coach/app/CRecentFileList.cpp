/*
 * Keeps up to four paths in memory, newest at the front, and copies them to and from the settings
 * on request. Add and Remove change only the memory, so a caller follows them with WriteList.
 */
#include "CRecentFileList.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString kSection = QStringLiteral("Recent File List");

QString EntryKey(int index) { return QStringLiteral("File%1").arg(index + 1); }
} // namespace

void CRecentFileList::ReadList(QSettings& settings)
{
    entries_.clear();
    settings.beginGroup(kSection);
    for (int i = 0; i < kSize; ++i) {
        QString path = settings.value(EntryKey(i)).toString();
        // Gaps and repeats are skipped, so the entries close up: File1 and File3 alone become
        // entries 0 and 1.
        if (!path.isEmpty() && !entries_.contains(path))
            entries_.append(path);
    }
    settings.endGroup();
}

void CRecentFileList::WriteList(QSettings& settings) const
{
    settings.beginGroup(kSection);
    for (int i = 0; i < kSize; ++i) {
        if (i < entries_.size())
            settings.setValue(EntryKey(i), entries_[i]);
        else
            settings.remove(EntryKey(i));
    }
    settings.endGroup();
    settings.sync();
}

void CRecentFileList::Add(const QString& path)
{
    if (path.isEmpty())
        return;
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // With A, B, C, D held, adding C gives C, A, B, D.
    entries_.removeAll(absolute);
    entries_.prepend(absolute);
    while (entries_.size() > kSize)
        entries_.removeLast();
}

void CRecentFileList::Remove(int index)
{
    if (index >= 0 && index < entries_.size())
        entries_.removeAt(index);
}

QString CRecentFileList::MenuText(int index) const
{
    if (index < 0 || index >= entries_.size())
        return QString();
    QString path = QDir::toNativeSeparators(entries_[index]);
    // A literal '&' in a path must not become a mnemonic.
    path.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // The path goes in last, so a % sign in it is never taken for a place to fill.
    return QStringLiteral("&%1 %2").arg(index + 1).arg(path);
}
