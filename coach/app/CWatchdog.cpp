#include "CWatchdog.h"

CWatchdog::CWatchdog(std::function<void()> onSilence, int periodMs)
    : periodMs_(periodMs), onSilence_(std::move(onSilence))
{
    // A coarse timer may fire up to 5% early, which could end the program
    // a little before two silent seconds have passed.
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Tick(); });
}

void CWatchdog::Start()
{
    timer_.stop();
    timer_.start(periodMs_);
    trafficSeen_ = true;
}

void CWatchdog::Tick()
{
    if (trafficSeen_) {
        trafficSeen_ = false;
        return;
    }
    timer_.stop();
    if (onSilence_)
        onSilence_();
}
