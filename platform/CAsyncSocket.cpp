#include "CAsyncSocket.h"

#include <QSocketNotifier>

CAsyncSocket::CAsyncSocket() = default;

CAsyncSocket::~CAsyncSocket() { Close(); }

bool CAsyncSocket::Create()
{
    if (IsOpen())
        Close();
    if (!CUdpSocket::Create())
        return false;
    notifier_ = std::make_unique<QSocketNotifier>(Handle(), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { Readable(); });
    return true;
}

void CAsyncSocket::Close()
{
    if (notifier_) {
        // Close may run inside the notifier's own signal: let the event
        // loop delete it once the signal has returned.
        notifier_->setEnabled(false);
        notifier_.release()->deleteLater();
    }
    CUdpSocket::Close();
}

void CAsyncSocket::OnReceive(int) {}

void CAsyncSocket::Readable()
{
    // The handler may close the socket (and so delete the notifier); do
    // not touch members afterwards.
    OnReceive(0);
}
