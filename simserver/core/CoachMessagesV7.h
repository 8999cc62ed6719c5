#pragma once
// Texts an online coach receives: the global view and the hear forms.

#include <string>
#include <string_view>

#include "Match.h"

namespace sim {

class CoachMessagesV7 {
public:
    // "(see_global TIME ...)" or, for look, "(ok look TIME ...)". From
    // version 8 a player's entry ends in its arm direction while it points
    // and " t" while it tackles (" k" in the cycle after a kick from 13).
    static std::string SeeGlobal(const Match& match, bool lookReply, double version = 7.0);
    static std::string HearReferee(int time, std::string_view text);
    static std::string HearPlayer(int time, std::string_view team, int unum, bool goalie, std::string_view msg);
    static std::string TeamNames(const Match& match);
    static std::string CheckBall(const Match& match);
};

} // namespace sim
