/*
 * Wraps a non-blocking timerfd for a poll loop. Arm sets the expiry and remembers it, and Clear
 * drains the descriptor and forgets it, so a wake-up must be followed by Clear before the same
 * time can be armed again. If the timer could not be created, both do nothing.
 */
#include "DeadlineTimer.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <cstdint>

namespace simapp {

DeadlineTimer::DeadlineTimer() { fd_ = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC); }

DeadlineTimer::~DeadlineTimer()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void DeadlineTimer::Arm(Clock::time_point at)
{
    if (fd_ < 0 || at == armed_)
        return;
    armed_ = at;
    // The steady clock is CLOCK_MONOTONIC: its count is the timer's scale.
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch()).count();
    itimerspec deadline{};
    deadline.it_value.tv_sec = static_cast<time_t>(ns / 1000000000);
    deadline.it_value.tv_nsec = static_cast<long>(ns % 1000000000);
    if (deadline.it_value.tv_sec == 0 && deadline.it_value.tv_nsec == 0)
        deadline.it_value.tv_nsec = 1; // 0 would disarm
    ::timerfd_settime(fd_, TFD_TIMER_ABSTIME, &deadline, nullptr);
}

void DeadlineTimer::Clear()
{
    if (fd_ < 0)
        return;
    std::uint64_t expirations = 0;
    [[maybe_unused]] const ssize_t n = ::read(fd_, &expirations, sizeof expirations);
    armed_ = {};
}

DeadlineTimer::Clock::time_point DeadlineTimer::SpinUntil(Clock::time_point due, Clock::duration limit)
{
    const Clock::time_point start = Clock::now();
    // The earlier of the two ends the spin. With due already past, the loop is not entered and the
    // start time is returned.
    const Clock::time_point stop = due < start + limit ? due : start + limit;
    Clock::time_point now = start;
    while (now < stop)
        now = Clock::now();
    return now;
}

} // namespace simapp
