#pragma once
// The coach's settings: values with their defaults and the key list that the
// command line and settings files set them through.

#include "CParamList.h"

#include <climits>
#include <cstdint>
#include <string>

class CCoachOptions {
public:
    static constexpr std::size_t kTextCapacity = 49;
    // File names are kept whole up to the system's limit: a longer one can
    // name no file, so cutting it there never opens another file.
    static constexpr std::size_t kPathCapacity = PATH_MAX;

    CCoachOptions();
    virtual ~CCoachOptions();
    CCoachOptions(const CCoachOptions&) = delete;
    CCoachOptions& operator=(const CCoachOptions&) = delete;

    CParamList params;

    std::string host = "127.0.0.1";
    std::string team_name = "Coach";
    float CoachVersion = 7.0f;
    std::int32_t serverPort = 6002; // key "port": where the init goes (replies then name their own port)
    std::string mat_file_name;
    std::string act_file_name;
    bool init_change_player_type = false;
    bool do_act_log = false;
    bool do_mat_log = false;
    bool off_coach = false;
    bool synch = false; // answer the server's (think) with (done)
};
