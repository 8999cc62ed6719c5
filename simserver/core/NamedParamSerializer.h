#pragma once
// The parameter messages in the named form of protocol 8 and later, as the
// real server sends them to players, online coaches and monitors: every
// parameter the version knows as a (name value) group, with no blank
// between groups, server_param and player_param in name order:
//   (server_param (audio_cut_dist 50)(auto_mode 0)(back_dash_rate 0.7)...)
//   (player_param (allow_mult_default_type 0)...)
//   (player_type (id 0)(player_speed_max 1.05)...)
// Which names a version gets comes from the protocol tables; settings this
// server models carry their value, the others the real server's defaults.

#include <string>

#include "CoachParamSerializer.h"

namespace sim {

class NamedParamSerializer final : public CoachParamSerializer {
public:
    static constexpr int kNewestVersion = 19;
    explicit NamedParamSerializer(int version = kNewestVersion) : version_(version) {}
    // What monitors get and game logs begin with: the newest form, with the
    // two names more the real server gives them (coach_msg_file,
    // max_monitors).
    static NamedParamSerializer MonitorForm()
    {
        NamedParamSerializer s;
        s.monitorForm_ = true;
        return s;
    }

    std::string ServerParam(const ServerParams& sp) const override;
    std::string PlayerParam(const PlayerParams& pp) const override;
    std::string PlayerType(int id, const HeteroType& t) const override;

private:
    int version_;
    bool monitorForm_ = false;
};

} // namespace sim
