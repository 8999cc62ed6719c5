#pragma once
// The socket side of a monitor: one UDP socket on the event loop, the
// MonitorSession deciding what is sent, a 100 ms tick for retries and the
// silence check. Which datagrams are heard is the clients' sender rule:
// before the server's first answer only an answer (parameters, a show, an
// error) from an address of the server's machine; that answer locks the
// monitor onto its sender's address and port, and everything else is
// dropped unread. When the server falls silent the rule starts again, so a
// restarted server is heard from its new port.

#include <cstdint>
#include <string>
#include <vector>

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <netinet/in.h>

#include "CAsyncSocket.h"
#include "CPeerRule.h"
#include "MonitorSession.h"

namespace fv {

class MonitorClient : public QObject, private CAsyncSocket {
    Q_OBJECT
public:
    MonitorClient(std::string host, std::uint16_t port, QObject* parent = nullptr);
    ~MonitorClient() override;

    // Resolves the host, opens the socket and sends the first dispinit.
    // False with the reason when the host is unknown or no socket opens.
    bool Start(std::string& error);
    // (dispstart), when the server has answered.
    bool KickOff();
    // (dispbye) and the end of all sending.
    void Stop();

    const MonitorSession& Session() const { return session_; }
    QString Status() const { return status_; }
    std::string ServerText() const { return host_ + ":" + std::to_string(port_); }

signals:
    void ShowReceived();
    void StatusChanged(const QString& status);

private:
    void OnReceive(int error) override;
    void Tick();
    void Transmit(const MonitorSession::Send& send);
    void UpdateStatus();
    std::int64_t Now() const { return clock_.elapsed(); }

    void BeginRule();

    std::string host_;
    std::uint16_t port_;
    in_addr address_{};
    std::vector<std::uint32_t> resolved_, local_;
    CPeerRule rule_;
    MonitorSession session_;
    QTimer tick_;
    QElapsedTimer clock_;
    QString status_;
    bool stopped_ = false;
};

} // namespace fv
