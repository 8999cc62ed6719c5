/*
 * Receives client datagrams on two sockets and plays the server's part in a test. Both sockets
 * feed Receive, which records the datagram, makes its sender the target for later sends, and then
 * answers matching script entries through Send and SendRaw. Nothing can be sent until a first
 * datagram has arrived. The waiting functions keep the Qt event loop running, so a test should
 * wait through them and not by sleeping.
 */
#include "CScriptedServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <arpa/inet.h>

// Passes socket events to the owning server and remembers which of the two ports it serves, so
// that one Receive can handle both.
class CScriptedServer::Endpoint : public CAsyncSocket {
public:
    Endpoint(CScriptedServer& server, bool atInitPort) : server_(server), atInitPort_(atInitPort) {}
    bool atInitPort() const { return atInitPort_; }

protected:
    void OnReceive(int) override { server_.Receive(*this); }

private:
    CScriptedServer& server_;
    bool atInitPort_;
};

CScriptedServer::CScriptedServer(const std::string& address, const std::string& sessionAddress)
    : init_(std::make_unique<Endpoint>(*this, true)), session_(std::make_unique<Endpoint>(*this, false))
{
    for (Endpoint* endpoint : {init_.get(), session_.get()}) {
        endpoint->Create();
        // Without SO_REUSEADDR: with it the system may give this endpoint the
        // port of another test's socket, and the two hear each other's traffic.
        endpoint->SetNonBlocking(true);
        // Port 0 lets the system choose a free port, which Port and SessionPort report afterwards.
        // Without a session address both endpoints share one address and differ only by port.
        endpoint->Bind(endpoint == session_.get() && !sessionAddress.empty() ? sessionAddress : address, 0);
    }
}

// Defined here because deleting the endpoints needs the full Endpoint type, which the header only
// declares.
CScriptedServer::~CScriptedServer() = default;

std::uint16_t CScriptedServer::Port() const { return init_->LocalPort(); }
std::uint16_t CScriptedServer::SessionPort() const { return session_->LocalPort(); }

void CScriptedServer::Script(const std::string& trigger, std::vector<std::string> replies)
{
    script_.emplace_back(trigger, std::move(replies));
}

bool CScriptedServer::Send(const std::string& text, bool fromSession)
{
    std::string framed = text;
    framed.push_back('\0');
    return SendRaw(framed, fromSession);
}

bool CScriptedServer::SendRaw(const std::string& bytes, bool fromSession)
{
    if (!haveClient_)
        return false;
    Endpoint& from = fromSession ? *session_ : *init_;
    // The size is cast to signed so that a negative error result stays negative in the comparison.
    return from.SendTo(bytes.data(), bytes.size(), client_) == static_cast<long>(bytes.size());
}

void CScriptedServer::Receive(Endpoint& endpoint)
{
    char buffer[16384];
    Datagram datagram;
    long got = endpoint.ReceiveFrom(buffer, sizeof buffer, &datagram.from);
    if (got < 0)
        return;
    // Assigning by length keeps NUL bytes, including a trailing one, in the recorded text.
    datagram.text.assign(buffer, static_cast<std::size_t>(got));
    datagram.atInitPort = endpoint.atInitPort();
    // The client must be known before the script runs, because the replies go to client_.
    client_ = datagram.from;
    haveClient_ = true;
    received.push_back(datagram);
    // Every matching entry answers, in the order added; the search does not stop at the first.
    for (const auto& [trigger, replies] : script_)
        if (datagram.text.compare(0, trigger.size(), trigger) == 0)
            for (const std::string& reply : replies)
                Send(reply);
}

// Counts from the start of the test: with two datagrams already recorded, waiting for 2 returns at
// once and waiting for the next one needs 3.
bool CScriptedServer::WaitForDatagrams(std::size_t count, int milliseconds)
{
    return SpinUntil([&] { return received.size() >= count; }, milliseconds);
}

std::vector<std::string> CScriptedServer::Texts() const
{
    std::vector<std::string> texts;
    for (const Datagram& datagram : received)
        texts.push_back(datagram.text);
    return texts;
}

bool SpinUntil(const std::function<bool()>& done, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is tested before the clock, so one that already holds succeeds even with a
    // limit of 0.
    while (!done()) {
        if (timer.elapsed() >= milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void SpinFor(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}
