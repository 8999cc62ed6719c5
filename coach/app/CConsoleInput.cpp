/*
 * Turns raw reads from a descriptor into whole lines: each read is appended to pending_, complete
 * lines go to onLine_, and the rest waits for the next read. End of input, or a read error other
 * than EINTR and EAGAIN, delivers an unfinished last line and then calls onEnd_ once.
 */
#include "CConsoleInput.h"

#include <cerrno>
#include <unistd.h>

CConsoleInput::CConsoleInput(int fd, std::function<void(const std::string&)> onLine, std::function<void()> onEnd)
    : fd_(fd), onLine_(std::move(onLine)), onEnd_(std::move(onEnd))
{
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { Readable(); });
}

CConsoleInput::~CConsoleInput() = default;

void CConsoleInput::Readable()
{
    char buffer[4096];
    ssize_t got = ::read(fd_, buffer, sizeof buffer);
    if (got < 0 && (errno == EINTR || errno == EAGAIN))
        return;
    if (got <= 0) {
        End();
        return;
    }
    // Reading "look\r\nqu" delivers "look" and keeps "qu" until its line feed arrives.
    pending_.append(buffer, static_cast<std::size_t>(got));
    std::size_t start = 0;
    for (std::size_t lf = pending_.find('\n'); lf != std::string::npos; lf = pending_.find('\n', start)) {
        std::string line = pending_.substr(start, lf - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        start = lf + 1;
        if (onLine_)
            onLine_(line);
        if (ended_)
            return;
    }
    pending_.erase(0, start);
    if (pending_.size() > 65536) // a runaway line without an end is dropped
        pending_.clear();
}

void CConsoleInput::End()
{
    if (ended_)
        return;
    ended_ = true;
    // A descriptor at its end stays readable, so an enabled notifier would fire again and again.
    notifier_->setEnabled(false);
    if (!pending_.empty() && onLine_) {
        std::string line;
        line.swap(pending_);
        onLine_(line);
    }
    if (onEnd_)
        onEnd_();
}
