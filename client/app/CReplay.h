#pragma once
// Off-line play of a recorded message log: one server message per line goes
// through the player exactly as a datagram would (text up to its first NUL,
// at most 8192 bytes), without any network, and every command the player
// would send is printed as "CYCLE COMMAND". The cycle is the time stamp of
// the latest see, sense_body or hear message (0 before the first one).
// The log is read in large blocks and its lines are taken where they lie;
// the printed commands are written out in large blocks too.

#include "CPlayerMonitor.h"

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

class CPlayer;

struct ReplaySummary {
    long lines = 0; // messages handed to the player
    long seeMessages = 0;
    long commands = 0;
    long dropped = 0;          // lines longer than a datagram can be
    double seeNanoseconds = 0; // time spent handling see messages, in total
};

class CReplay : public CPlayerMonitor {
public:
    CReplay(CPlayer& player, std::ostream& out);
    ~CReplay() override;

    // Sends the init command as Start would (printed at cycle 0), then feeds
    // every line of the log. Diagnostics for dropped lines go to err.
    ReplaySummary Run(std::istream& log, const std::string& teamName, bool isGoalie, std::ostream& err);

    void OnCommand(const CPlayer& player, const std::string& text, bool sent) override;

    // The time stamp of a see, sense_body or hear message; false otherwise.
    static bool MessageTime(std::string_view text, int& time);

private:
    CPlayer& player_;
    std::ostream& out_;
    void HandleLine(std::string_view line, long number, ReplaySummary& summary, std::ostream& err);
    void FlushOut();

    int cycle_ = 0;
    long commands_ = 0;
    std::string message_; // the message handed to the player (its storage reused)
    std::string pending_; // printed commands not yet written
};
