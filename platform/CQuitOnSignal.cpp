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

CQuitOnSignal::CQuitOnSignal(QCoreApplication&)
{
    if (gPipe[0] < 0 && ::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    notifier_ = new QSocketNotifier(gPipe[0], QSocketNotifier::Read);
    QObject::connect(notifier_, &QSocketNotifier::activated, notifier_, [] {
        char buffer[16];
        while (::read(gPipe[0], buffer, sizeof buffer) > 0) {}
        // exit, not quit: quit is ignored unless the application's own exec
        // runs, and exit also ends a modal dialog's loop.
        QCoreApplication::exit(0);
    });
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

CQuitOnSignal::~CQuitOnSignal()
{
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    delete notifier_;
}
