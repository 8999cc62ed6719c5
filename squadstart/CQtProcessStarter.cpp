/*
 * Passes the program, its arguments and its directory to QProcess::startDetached and keeps the
 * process id.
 */
#include "CQtProcessStarter.h"

#include <QProcess>
#include <QString>
#include <QStringList>

bool CQtProcessStarter::Start(const std::string& program, const std::vector<std::string>& arguments,
                              const std::string& workingDirectory)
{
    QStringList words;
    words.reserve(static_cast<qsizetype>(arguments.size()));
    for (const std::string& word : arguments) {
        // Each argument stays a list entry of its own, so spaces inside it need no quoting.
        words.append(QString::fromLocal8Bit(word));
    }
    qint64 pid = 0;
    const bool started =
        QProcess::startDetached(QString::fromLocal8Bit(program), words, QString::fromLocal8Bit(workingDirectory), &pid);
    lastProcessId_ = started ? pid : 0;
    return started;
}
