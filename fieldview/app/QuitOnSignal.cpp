/*
 * Carries a signal into the Qt event loop: the handler records its number and writes a byte to a
 * pipe, whose notifier empties it and calls exit.
 */
#include "QuitOnSignal.h"

#include <csignal>

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>

namespace fv {

namespace {

int gPipe[2] = {-1, -1};
volatile std::sig_atomic_t gSignal = 0;

extern "C" void OnQuitSignal(int signal) {
    gSignal = signal;
    const char byte = 1;
    [[maybe_unused]] ssize_t ignored = ::write(gPipe[1], &byte, 1);
}

}  // namespace

QuitOnSignal::QuitOnSignal() {
    // The pipe outlives the object and is reused by a later one. Non-blocking mode ends the
    // draining loop below and keeps the handler from hanging on a full pipe.
    if (gPipe[0] < 0 && ::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    notifier_ = new QSocketNotifier(gPipe[0], QSocketNotifier::Read);
    QObject::connect(notifier_, &QSocketNotifier::activated, notifier_, [] {
        char buffer[16];
        while (::read(gPipe[0], buffer, sizeof buffer) > 0) {
        }
        QCoreApplication::exit(0);
    });
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

QuitOnSignal::~QuitOnSignal() {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    delete notifier_;
}

int QuitOnSignal::Received() { return gSignal; }

}  // namespace fv
