/*
 * Runs a monitor's UDP exchange on the Qt event loop. Start resolves the host, opens the socket
 * and transmits the session's first text. After that OnReceive passes datagrams through the sender
 * rule to the session, while Tick lets the session decide what is due. Both then call
 * UpdateStatus, and all sending goes through Transmit.
 */
#include "MonitorClient.h"

#include <cstring>

#include <arpa/inet.h>

namespace fv {

MonitorClient::MonitorClient(std::string host, std::uint16_t port, QObject* parent)
    : QObject(parent), host_(std::move(host)), port_(port)
{
    tick_.setInterval(100);
    connect(&tick_, &QTimer::timeout, this, [this] { Tick(); });
}

MonitorClient::~MonitorClient() { Stop(); }

bool MonitorClient::Start(std::string& error)
{
    resolved_ = ResolveAllAddresses(host_);
    if (resolved_.empty()) {
        error = "unknown host " + host_;
        return false;
    }
    address_.s_addr = resolved_.front();
    local_ = LocalInterfaceAddresses();
    // Needs resolved_ and local_ filled, since it hands both to the rule.
    BeginRule();
    if (!Create() || !Bind("0.0.0.0", 0)) {
        error = std::string("cannot open a UDP socket: ") + std::strerror(GetLastError());
        return false;
    }
    // Now() reads this clock, so it has to run before the session gets its first time.
    clock_.start();
    stopped_ = false;
    Transmit(session_.Start(Now()));
    tick_.start();
    UpdateStatus();
    return true;
}

bool MonitorClient::KickOff()
{
    MonitorSession::Send send;
    if (stopped_ || !session_.KickOff(send))
        return false;
    Transmit(send);
    return true;
}

void MonitorClient::Stop()
{
    // Lets the destructor call Stop again after an explicit one without a second bye.
    if (stopped_ || !IsOpen())
        return;
    MonitorSession::Send send;
    if (session_.Bye(send))
        Transmit(send);
    stopped_ = true;
    tick_.stop();
    Close();
}

void MonitorClient::BeginRule()
{
    // The answers that lock the rule: whatever a server sends a monitor first.
    rule_.Begin(resolved_, local_, {"(server_param ", "(player_param ", "(player_type ", "(show "});
}

void MonitorClient::Transmit(const MonitorSession::Send& send)
{
    if (!IsOpen())
        return;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr = address_;
    to.sin_port = htons(port_);
    // Commands go where the server answers from, which may be another
    // address of its machine than the one asked.
    if (!send.toInitPort)
        to = rule_.Peer();
    // The server's texts and commands end in one NUL byte.
    std::string datagram = send.text;
    // The NUL counts in the size sent: a text of 11 characters leaves as 12 bytes.
    datagram.push_back('\0');
    SendTo(datagram.data(), datagram.size(), to);
}

void MonitorClient::OnReceive(int)
{
    char buffer[8193];
    // Several shows read in one go raise one signal after the loop, so listeners see the session's
    // state as it stands then.
    bool shown = false;
    for (;;) {
        sockaddr_in from{};
        const long n = ReceiveFrom(buffer, sizeof buffer - 1, &from);
        if (n < 0) {
            if (GetLastError() == EMSGSIZE)
                continue; // an oversized datagram, dropped whole
            break;
        }
        const std::string_view text(buffer, static_cast<std::size_t>(n));
        if (rule_.Judge(from, text) == CPeerRule::Verdict::Drop)
            continue;
        const auto kind = session_.OnDatagram(text, ntohs(from.sin_port), Now());
        shown = shown || kind == MonitorSession::Received::Show;
    }
    UpdateStatus();
    if (shown)
        emit ShowReceived();
}

void MonitorClient::Tick()
{
    MonitorSession::Send send;
    // Taken before OnTick, which may change the phase; the rule restarts only on the step from
    // Connected to Lost, not on each later tick.
    const auto before = session_.GetPhase();
    const bool due = session_.OnTick(Now(), send);
    if (before == MonitorSession::Phase::Connected && session_.GetPhase() == MonitorSession::Phase::Lost)
        BeginRule(); // a restarted server answers from a new port
    if (due)
        Transmit(send);
    UpdateStatus();
}

void MonitorClient::UpdateStatus()
{
    const QString status = QString::fromStdString(session_.StatusText(ServerText()));
    if (status == status_)
        return;
    status_ = status;
    emit StatusChanged(status_);
}

} // namespace fv
