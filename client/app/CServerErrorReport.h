#pragma once
// Reports on the terminal what the server answers with while a player waits
// for its connection: an error reply such as "(error no_more_team_or_player_or_goalie)"
// leaves the player unconnected without any status change, so a user at a
// terminal would otherwise see nothing but "Connecting to Server...".
// The player itself ignores such replies, as always.

#include "CPlayerMonitor.h"

#include <functional>
#include <string>

class CServerErrorReport : public CPlayerMonitor {
public:
    explicit CServerErrorReport(std::function<void(const std::string&)> note);

    void OnCommand(const CPlayer&, const std::string&, bool) override {}
    void OnMessage(const CPlayer& player, const std::string& text) override;

    // The text with every byte outside printable ASCII shown as '?', cut to
    // a line's worth: server texts go to a terminal.
    static std::string Printable(const std::string& text);

private:
    std::function<void(const std::string&)> note_;
    std::string last_;
};
