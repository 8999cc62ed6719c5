#pragma once
// Reads what the stand-in client wrote: argv-<pid>.txt in its working
// directory, first its working directory, then one argument per line.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QThread>

// Waits until `count` records are in `dir` (at most `ms` milliseconds).
inline QStringList WaitForStandInRecords(const QString& dir, int count, int ms = 10000)
{
    QDeadlineTimer deadline(ms);
    QStringList names;
    for (;;) {
        names = QDir(dir).entryList({QStringLiteral("argv-*.txt")}, QDir::Files, QDir::Name);
        if (names.size() >= count || deadline.hasExpired()) {
            return names;
        }
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
}

// The lines of one record; empty when it is not there.
inline QStringList ReadStandInRecord(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QStringList lines = QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.constLast().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}
