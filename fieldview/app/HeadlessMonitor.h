#pragma once
// Live watching without a display: the monitor's status changes and one
// line per play-mode or score change on the terminal. Ends with status 0
// when the server falls silent after time over (the match is done), 1 when
// no server answered at all within the first seconds.

#include <ostream>
#include <string>

#include <QObject>
#include <QTimer>

#include "MatchReport.h"
#include "MonitorClient.h"

namespace fv {

class HeadlessMonitor : public QObject {
    Q_OBJECT
public:
    static constexpr int kFirstAnswerMs = 5000;

    HeadlessMonitor(const std::string& host, std::uint16_t port, std::ostream& out, std::ostream& err,
                    QObject* parent = nullptr);
    // Runs the event loop until the end; the exit status.
    int Run();

private:
    MonitorClient client_;
    std::ostream& out_;
    std::ostream& err_;
    MatchTicker ticker_;
    QTimer firstAnswer_;
    int status_ = 0;
    MonitorSession::Phase lastPhase_ = MonitorSession::Phase::Idle;
};

} // namespace fv
