#pragma once
// Texts a version 5 player receives, apart from see.

#include <string>
#include <string_view>

#include "Bodies.h"
#include "PlayMode.h"

namespace sim {

class PlayerMessagesV5 {
public:
    static std::string InitReply(char side, int unum, PlayMode mode);
    static std::string ReconnectReply(char side, PlayMode mode);
    static std::string SenseBody(int time, const PlayerBody& p);
    static std::string HearReferee(int time, std::string_view text);
    static std::string HearSelf(int time, std::string_view message);
    // Another player's say; dir is relative to the listener's body.
    static std::string HearPlayer(int time, int dir, std::string_view message);
    static std::string HearCoachFreeform(int time, char coachSide, std::string_view text);
    static std::string HearCoachUnsupported(int time, char coachSide);
    static std::string Score(int time, int ours, int theirs);
};

}  // namespace sim
