#include "CAgentSocket.h"

#include "CommandWord.h"

#include <cerrno>
#include <cstring>

CAgentSocket::CAgentSocket(CCoachHost* document, GameState& game) : document_(document), game_(game)
{
    remoteAddress_.sin_family = AF_INET;
}

CAgentSocket::~CAgentSocket() { Disconnect(); }

void CAgentSocket::Show(const std::string& text)
{
    if (document_)
        document_->ShowMessage(text);
}

int CAgentSocket::OpenSocket(int port, const std::string& hostText)
{
    if (!Create()) {
        Show("bind failed");
        return 0;
    }
    SetNonBlocking(true);
    // No SO_REUSEADDR: with it a socket bound to port 0 may share its port
    // with another program's (Linux gives such sockets the same port), and
    // one of the two is then cut off from its server.
    Show("creat ok");
    if (BindAndResolve(port, hostText))
        return 1;
    int error = GetLastError();
    Close();
    SetLastError(error);
    Show("bind failed");
    return 0;
}

int CAgentSocket::BindAndResolve(int port, const std::string& hostText)
{
    bool bound = Bind("0.0.0.0", 0);
    int bindError = GetLastError();
    remoteAddress_ = sockaddr_in{};
    remoteAddress_.sin_family = AF_INET;
    // One lookup serves both the address commands go to and the addresses
    // the sender rule accepts, so the two can never disagree.
    const std::vector<std::uint32_t> addresses = ResolveAllAddresses(hostText);
    if (addresses.empty()) {
        SetLastError(EINVAL);
        return 0;
    }
    remoteAddress_.sin_addr.s_addr = addresses.front();
    remoteAddress_.sin_port = htons(static_cast<std::uint16_t>(port));
    peerRule_.Begin(addresses, LocalInterfaceAddresses(), {"(init "});
    if (!bound)
        SetLastError(bindError);
    return bound ? 1 : 0;
}

int CAgentSocket::Connect(const std::string& hostText, int port)
{
    if (connected == 1) {
        Show("you'v connected!");
        return 0;
    }
    if (!OpenSocket(port, hostText)) {
        OnConnectFailed();
        return 0;
    }
    connected = 1;
    OnConnected();
    return 1;
}

void CAgentSocket::ConnectConfigured()
{
    if (!off_coach && !protocol::IsCommandWord(team_name)) {
        Show("the team name \"" + team_name + "\" is not one word (letters, digits and signs, no blanks)");
        Show("connect failed");
        return;
    }
    if (serverPort < 1 || serverPort > 65535) {
        Show("port " + std::to_string(serverPort) + " is not a port (1 to 65535)");
        Show("connect failed");
        return;
    }
    if (!Connect(host, serverPort))
        Show("connect failed");
}

void CAgentSocket::SendText(const std::string& text)
{
    // The server's framing: the text and one terminating zero byte.
    long sent = SendTo(text.c_str(), text.size() + 1, remoteAddress_);
    if (sent == static_cast<long>(text.size() + 1))
        OnSent(text);
    else
        OnSendFailed();
}

void CAgentSocket::OnReceive(int)
{
    sockaddr_in sender{};
    long got = ReceiveFrom(receiveBuffer_.data(), kBufferSize, &sender);
    if (got < 0) {
        OnReceiveFailed();
        return;
    }
    std::string_view text(receiveBuffer_.data(), ::strnlen(receiveBuffer_.data(), static_cast<std::size_t>(got)));
    CPeerRule::Verdict verdict =
        got > 0 ? peerRule_.Judge(sender, text)
                : (peerRule_.MaySpeak(sender) ? CPeerRule::Verdict::Take : CPeerRule::Verdict::Drop);
    if (verdict == CPeerRule::Verdict::Drop)
        return;
    if (verdict == CPeerRule::Verdict::TakeAndLock) {
        // Every later command goes to the port the init reply came from.
        remoteAddress_ = peerRule_.Peer();
    }
    if (got == 0) {
        OnReceiveFailed();
        return;
    }
    receiveBuffer_[static_cast<std::size_t>(got)] = '\0';
    if (document_)
        document_->WriteMessageLog(text);
    HandleMessage(text);
    // Before the init reply the rule takes nothing but a refusal.
    if (verdict == CPeerRule::Verdict::Take && !peerRule_.Locked() && document_)
        document_->ServerRefused(text);
}

void CAgentSocket::Disconnect()
{
    if (!IsOpen()) {
        connected = 0;
        return;
    }
    ShutdownSend();
    char scratch[50];
    // Drain what is already queued; bounded, so a flood cannot keep us here.
    for (int i = 0; i < 100000 && Receive(scratch, sizeof scratch) > 0; ++i) {}
    Close();
    connected = 0;
}

void CAgentSocket::ReplayFile()
{
    if (!document_)
        return;
    // The first line is the log's date line.
    if (document_->ReadReplayLine(receiveBuffer_.data(), receiveBuffer_.size()) < 0)
        return;
    long length = 0;
    while ((length = document_->ReadReplayLine(receiveBuffer_.data(), receiveBuffer_.size())) >= 0)
        HandleMessage(std::string_view(receiveBuffer_.data(), static_cast<std::size_t>(length)));
}
