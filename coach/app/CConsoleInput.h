#pragma once
// Lines typed on standard input (or piped into it), delivered through the
// event loop one at a time, and the end of that input.

#include <QSocketNotifier>

#include <functional>
#include <memory>
#include <string>

class CConsoleInput {
public:
    CConsoleInput(int fd, std::function<void(const std::string&)> onLine, std::function<void()> onEnd);
    ~CConsoleInput();
    bool AtEnd() const { return ended_; }

private:
    void Readable();
    void End();

    int fd_;
    bool ended_ = false;
    std::string pending_;
    std::function<void(const std::string&)> onLine_;
    std::function<void()> onEnd_;
    std::unique_ptr<QSocketNotifier> notifier_;
};
