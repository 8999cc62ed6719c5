#pragma once
// The pace of synch mode over wall time, as the real server keeps it: a
// cycle's events, then (think); while the match time is 0 the (think) comes
// 50 ms after the cycle's messages (the pace before kick-off), later at
// once; the next cycle starts as soon as every (done) came, or after a wait
// of 1.25 s. After 20 turns whose wait ran out the server gives up.

#include <limits>

namespace sim {

class SimServer;

class SynchPacer {
public:
    static constexpr double kTimeZeroCycleMs = 50.0;
    static constexpr double kWaitLimitMs = 1250.0;
    static constexpr int kMissesToGiveUp = 20;
    static constexpr double kNever = std::numeric_limits<double>::infinity();

    explicit SynchPacer(SimServer& server) : server_(server) {}

    // Does what is due at wall time nowMs (milliseconds on any steady
    // scale): ends the turn and runs the next cycle, or sends its (think).
    // Returns the wall time at which it has something to do next unless a
    // datagram comes first (nowMs itself when the next step is due at once,
    // kNever when the match is over or the server gave up).
    double Advance(double nowMs);
    // Turns that ended because the wait ran out.
    int Misses() const { return misses_; }
    bool GaveUp() const { return misses_ >= kMissesToGiveUp; }

private:
    SimServer& server_;
    bool cycleRun_ = false;
    bool thinkSent_ = false;
    double cycleAtMs_ = 0.0;
    double thinkAtMs_ = 0.0;
    int misses_ = 0;
};

} // namespace sim
