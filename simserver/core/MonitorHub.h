#pragma once
// The monitors watching the match. A monitor sends (dispinit version N),
// N = 3, 4 or 5, to the player port; it is then served from a socket of its
// own: the parameter messages in the named form at once, then one show per
// cycle in its version's spelling. From there it may send (dispstart) (the
// kick-off, when the match waits for one) and (dispbye) (leave); anything
// else gets an error reply and changes nothing. A monitor whose socket
// fails is dropped.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Match.h"
#include "MonitorSerializer.h"
#include "Settings.h"
#include "ShowFrame.h"
#include "Transport.h"

namespace sim {

class MonitorHub {
public:
    enum class Request { None, Start };

    MonitorHub(const Settings& settings, ITransport& transport);

    void SetReporter(std::function<void(const std::string&)> report) { report_ = std::move(report); }

    static bool IsInit(std::string_view text);
    // A dispinit from the player port: the monitor is accepted and sent the
    // parameters, or refused with an error from the init port.
    void Init(Endpoint from, std::string_view text, const Match& match);
    bool Owns(int channel) const;
    // A datagram on a monitor's own socket.
    Request OnDatagram(int channel, Endpoint from, std::string_view text);
    // This cycle's show to every monitor (each spelling made once).
    void SendShow(const ShowFrame& frame);
    int Count() const { return static_cast<int>(sessions_.size()); }

private:
    struct Session {
        int channel = -1;
        Endpoint peer;
        int version = 5;
    };
    void SendParameters(const Session& s, const Match& match);
    void Drop(std::size_t index, const char* why);
    void Report(const std::string& line);

    const Settings& settings_;
    ITransport& transport_;
    std::function<void(const std::string&)> report_;
    std::vector<Session> sessions_;
    std::array<std::unique_ptr<MonitorSerializer>, 3> spellings_; // versions 3, 4, 5
};

} // namespace sim
