#pragma once
// A wake-up at an absolute time of the steady clock, as a descriptor that a
// poll waits on beside the sockets (a timerfd armed with an absolute
// expiry, so the wait does not drift with the time it took to compute it),
// and a short, bounded spin on the clock for the last stretch before a
// cycle: a wake-up from sleep can come a little late, a spin of a few
// hundred microseconds costs little.

#include <chrono>

namespace simapp {

class DeadlineTimer {
public:
    using Clock = std::chrono::steady_clock;

    DeadlineTimer();
    ~DeadlineTimer();
    DeadlineTimer(const DeadlineTimer&) = delete;
    DeadlineTimer& operator=(const DeadlineTimer&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // Readable once the armed time has come.
    int Fd() const { return fd_; }
    // Wakes at `at` (re-arming only when it changed); a time already past
    // wakes at once.
    void Arm(Clock::time_point at);
    // Takes the expiry off the descriptor after a wake-up.
    void Clear();
    // Spins on the clock (no system call) until `due`, for at most `limit`;
    // returns the time at which it stopped.
    static Clock::time_point SpinUntil(Clock::time_point due, Clock::duration limit);

private:
    int fd_ = -1;
    Clock::time_point armed_{};
};

} // namespace simapp
