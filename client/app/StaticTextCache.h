#pragma once
// Laid-out texts of the client window's value fields, by text. The numbers
// a match shows repeat (headings, coordinates, distances), so most changes
// of a field find their layout here instead of shaping the text again. The
// cache starts afresh when it is full, so it stays small.

#include <QHash>
#include <QStaticText>
#include <QString>

inline const QStaticText& CachedStaticText(const QString& text)
{
    static QHash<QString, QStaticText> cache;
    auto found = cache.constFind(text);
    if (found != cache.constEnd())
        return *found;
    if (cache.size() >= 4096)
        cache.clear();
    QStaticText laidOut(text);
    laidOut.setTextFormat(Qt::PlainText);
    laidOut.prepare();
    return *cache.insert(text, laidOut);
}
