#pragma once
// Ends the application's event loop when the process gets SIGINT or SIGTERM,
// so that it leaves through its normal path (files flushed and closed).
// The signal handler only writes a byte to a pipe that the event loop
// watches; everything else happens on the loop's thread.

class QCoreApplication;
class QSocketNotifier;

class CQuitOnSignal {
public:
    explicit CQuitOnSignal(QCoreApplication& app);
    ~CQuitOnSignal();

    CQuitOnSignal(const CQuitOnSignal&) = delete;
    CQuitOnSignal& operator=(const CQuitOnSignal&) = delete;

private:
    QSocketNotifier* notifier_ = nullptr;
};
