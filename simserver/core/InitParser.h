#pragma once
// The handshake texts on the two init ports: player init and reconnect,
// online coach init. Each result carries the exact error word on failure.

#include <string>
#include <string_view>

namespace sim {

struct PlayerInitRequest {
    std::string error; // empty on success, else e.g. "illegal_teamname"
    std::string team;
    double version = 3.0;
    bool goalie = false;
};

struct ReconnectRequest {
    std::string error;
    std::string team;
    int unum = 0;
    double version = 0.0; // 0: not given
};

struct CoachInitRequest {
    std::string error;
    std::string team;
    std::string coachName;
    double version = 5.0;
};

class InitParser {
public:
    static constexpr std::size_t kMaxTeamName = 15;

    static bool IsPlayerInit(std::string_view text) { return text.starts_with("(init "); }
    static bool IsReconnect(std::string_view text) { return text.starts_with("(reconnect "); }
    static bool IsCoachInit(std::string_view text) { return text.starts_with("(init"); }

    static PlayerInitRequest ParsePlayerInit(std::string_view text);
    static ReconnectRequest ParseReconnect(std::string_view text);
    static CoachInitRequest ParseCoachInit(std::string_view text);
};

} // namespace sim
