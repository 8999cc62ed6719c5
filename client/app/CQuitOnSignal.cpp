/*
 * Turns SIGINT and SIGTERM into a normal end of the Qt event loop. The signal handler only writes
 * a byte to a pipe; a notifier on its other end wakes the loop, which then calls quit outside the
 * handler.
 */
#include "CQuitOnSignal.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int gPipe[2] = {-1, -1};

extern "C" void OnQuitSignal(int)
{
    char byte = 1;
    [[maybe_unused]] ssize_t ignored = ::write(gPipe[1], &byte, 1);
}

} // namespace

CQuitOnSignal::CQuitOnSignal(QCoreApplication& app)
{
    // Non-blocking ends keep the handler from waiting on a full pipe and let the draining loop
    // stop once it is empty.
    if (gPipe[0] < 0 && ::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    notifier_ = new QSocketNotifier(gPipe[0], QSocketNotifier::Read);
    QObject::connect(notifier_, &QSocketNotifier::activated, notifier_, [&app] {
        char buffer[16];
        while (::read(gPipe[0], buffer, sizeof buffer) > 0) {
        }
        app.quit();
    });
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

CQuitOnSignal::~CQuitOnSignal()
{
    // The default actions return before the notifier goes; the pipe stays open for a later object.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    delete notifier_;
}
