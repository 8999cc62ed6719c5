/*
 * Turns a MonitorClient's signals into terminal lines and an exit status. The constructor connects
 * the callbacks; Run starts the client and the first-answer timer, then blocks in the event loop
 * until a callback or a signal handler ends it.
 */
#include "HeadlessMonitor.h"

#include <QCoreApplication>

namespace fv {

HeadlessMonitor::HeadlessMonitor(const std::string& host, std::uint16_t port, std::ostream& out, std::ostream& err,
                                 QObject* parent)
    : QObject(parent), client_(host, port), out_(out), err_(err)
{
    connect(&client_, &MonitorClient::StatusChanged, this, [this](const QString& status) {
        const auto phase = client_.Session().GetPhase();
        // One line when the server falls silent, not one per attempt.
        const bool repeat = phase == MonitorSession::Phase::Lost && lastPhase_ == phase;
        // Updated after the comparison above, which needs the phase of the previous status.
        lastPhase_ = phase;
        if (!repeat)
            out_ << "fieldview: " << status.toStdString() << std::endl;
        // Silence before time over leaves the loop running, so the client can find the server
        // again.
        if (phase == MonitorSession::Phase::Lost && ticker_.SawTimeOver()) {
            out_ << "fieldview: the match is over" << std::endl;
            QCoreApplication::exit(0);
        }
    });
    connect(&client_, &MonitorClient::ShowReceived, this, [this] {
        if (auto line = ticker_.Next(client_.Session().State()))
            out_ << *line << std::endl;
    });
    firstAnswer_.setSingleShot(true);
    firstAnswer_.setInterval(kFirstAnswerMs);
    connect(&firstAnswer_, &QTimer::timeout, this, [this] {
        // An answer does not stop the timer; it still fires once and this test lets it pass.
        if (client_.Session().AnsweredVersion() != 0)
            return;
        err_ << "fieldview: no server answered at " << client_.ServerText() << " (tried monitor protocols 5 and 4)"
             << std::endl;
        status_ = 1;
        QCoreApplication::exit(1);
    });
}

int HeadlessMonitor::Run()
{
    std::string error;
    if (!client_.Start(error)) {
        err_ << "fieldview: " << error << std::endl;
        return 1;
    }
    firstAnswer_.start();
    const int code = QCoreApplication::exec();
    client_.Stop();
    // A failure noted in status_ wins over the loop's own code.
    return status_ != 0 ? status_ : code;
}

} // namespace fv
