#pragma once
// The platform's UDP socket whose read readiness arrives as a virtual
// notification (OnReceive) on the thread's Qt event loop: a CUdpSocket plus
// a QSocketNotifier. Protocol code of the client and the coach derives from
// it.

#include "CUdpSocket.h"

#include <memory>

class QSocketNotifier;

class CAsyncSocket : public CUdpSocket {
public:
    CAsyncSocket();
    virtual ~CAsyncSocket();

    // Creates the UDP socket and starts watching it for readable datagrams.
    // Returns false (and sets the last error) when the system refuses.
    bool Create();
    // Stops watching and closes the socket; no further notifications arrive.
    void Close();

protected:
    // Called from the event loop when a datagram is waiting (error 0).
    virtual void OnReceive(int error);

private:
    void Readable();

    std::unique_ptr<QSocketNotifier> notifier_;
};
