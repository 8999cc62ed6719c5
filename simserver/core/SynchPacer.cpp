#include "SynchPacer.h"

#include "SimServer.h"

namespace sim {

double SynchPacer::Advance(double nowMs)
{
    if (server_.Finished() || GaveUp())
        return kNever;
    if (!cycleRun_) {
        // What came in during the last turn (or before the first cycle) runs
        // first, then the cycle's step and visual ticks.
        server_.EndTurn();
        server_.RunCycle();
        cycleRun_ = true;
        thinkSent_ = false;
        cycleAtMs_ = nowMs;
        if (server_.Finished())
            return kNever;
    }
    if (!thinkSent_) {
        const double due = server_.GetMatch().Time() == 0 ? cycleAtMs_ + kTimeZeroCycleMs : cycleAtMs_;
        if (nowMs < due)
            return due;
        server_.SendThink();
        thinkSent_ = true;
        thinkAtMs_ = nowMs;
    }
    if (server_.AwaitingDone()) {
        const double limit = thinkAtMs_ + kWaitLimitMs;
        if (nowMs < limit)
            return limit;
        ++misses_;
        if (GaveUp())
            return kNever;
    }
    cycleRun_ = false;
    return nowMs;
}

} // namespace sim
