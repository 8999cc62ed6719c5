#pragma once
// A monitor's side of the conversation with a soccer server, without any
// socket: what to send when, what a received datagram means, and when the
// server counts as gone. The socket layer feeds it datagrams and clock ticks
// and sends what it returns.
//
// The monitor sends (dispinit version 5) to the server's player port; the
// server answers from a port of its own (parameters, then a show message
// every cycle) and takes (dispstart) and (dispbye) there. A server that
// does not answer version 5 (silence or an error reply) is asked for
// version 4; the two are tried in turn until one answers. A server that
// falls silent is asked again in the same way, so a restarted server is
// picked up on its own.

#include <cstdint>
#include <string>
#include <string_view>

#include "MatchState.h"

namespace fv {

class MonitorSession {
public:
    enum class Phase { Idle, Connecting, Connected, Lost };
    enum class Received { Ignored, Parameters, Show, Error, Other };

    // A datagram to send and where: the server's player port or the port
    // the server answers from.
    struct Send {
        std::string text; // without the trailing NUL (the socket adds it)
        bool toInitPort = true;
    };

    static constexpr std::int64_t kRetryMs = 1000;   // between dispinit attempts
    static constexpr std::int64_t kSilenceMs = 2500; // no datagram this long: the server is gone

    explicit MonitorSession(int preferredVersion = 5) : preferred_(preferredVersion) {}

    // The first dispinit; the session now waits for an answer.
    Send Start(std::int64_t nowMs);
    // A datagram from the server's address (text without NUL), from `port`.
    Received OnDatagram(std::string_view text, std::uint16_t port, std::int64_t nowMs);
    // Called now and then (every 100 ms or so). Returns true and fills
    // `out` when a dispinit is due (a retry, the other version, a reconnect).
    bool OnTick(std::int64_t nowMs, Send& out);

    // (dispstart): only once the server has answered.
    bool KickOff(Send& out) const;
    // (dispbye) when connected, so that the server can let the monitor go.
    bool Bye(Send& out) const;
    // True while the server waits for a (dispstart): before a kick-off.
    bool WaitsForKickOff() const { return phase_ == Phase::Connected && haveShow_ && state_.mode == 1; }

    Phase GetPhase() const { return phase_; }
    int Version() const { return version_; }          // the version asked for last
    int AnsweredVersion() const { return answered_; } // the version the server answered, 0 before
    std::uint16_t ServerPort() const { return serverPort_; }
    bool HaveShow() const { return haveShow_; }
    const MatchState& State() const { return state_; }
    int Reconnects() const { return reconnects_; }
    // A one-line description of where the session stands, for a status bar.
    std::string StatusText(const std::string& server) const;

private:
    Send Init(std::int64_t nowMs);

    int preferred_;
    int version_ = 0;
    int answered_ = 0;
    Phase phase_ = Phase::Idle;
    std::uint16_t serverPort_ = 0;
    std::int64_t lastSent_ = 0;
    std::int64_t lastHeard_ = 0;
    int attempts_ = 0; // dispinits sent since the last answer
    int reconnects_ = 0;
    bool haveShow_ = false;
    MatchState state_;
    std::string lastError_;
};

} // namespace fv
