#pragma once
// The coach's watchdog: a 2-second timer that calls its silence handler when
// a whole period passes without traffic, so the program ends 2 to 4 seconds
// after the server's last message.

#include <QTimer>

#include <functional>

class CWatchdog {
public:
    explicit CWatchdog(std::function<void()> onSilence, int periodMs = 2000);

    // (Re)starts the timer and counts the start as traffic.
    void Start();
    void NoteTraffic() { trafficSeen_ = true; }
    void Stop() { timer_.stop(); }
    bool IsRunning() const { return timer_.isActive(); }

private:
    void Tick();

    QTimer timer_;
    bool trafficSeen_ = false;
    int periodMs_;
    std::function<void()> onSilence_;
};
