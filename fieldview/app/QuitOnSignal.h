#pragma once
// Ends the event loop on SIGINT or SIGTERM, so that fieldview leaves through
// its normal path (dispbye sent, settings written). The handler only writes
// a byte to a pipe the loop watches.

class QSocketNotifier;

namespace fv {

class QuitOnSignal {
public:
    QuitOnSignal();
    ~QuitOnSignal();
    QuitOnSignal(const QuitOnSignal&) = delete;
    QuitOnSignal& operator=(const QuitOnSignal&) = delete;

    // The signal that ended the loop, 0 when none did.
    static int Received();

private:
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace fv
