#pragma once
// Reads a show expression in the forms of monitor protocol versions 4 and 5
// and of game log versions 4 to 6:
//
//   (show T [(pm P)] [(tm L R SL SR [PL PR])] ((b) X Y VX VY) PLAYER ...)
//   PLAYER: ((S U) TYPE STATE X Y VX VY BODY NECK [PX PY] (v Q W) [(fp D A)]
//            (s STAMINA EFFORT RECOVERY [CAPACITY]) [(f ...)] (c K D T ...))
//
// Groups it does not know are passed over whole. Slots the text leaves out
// are empty (state 0).

#include <string>
#include <string_view>

#include "MatchState.h"

namespace fv {

struct ShowParseInfo {
    bool hadMode = false; // a (pm P) group was read into `mode`
    bool hadTeam = false; // a (tm ...) group was read into `team`
    int players = 0;      // player groups read
};

// Fills `out` (time, ball, players; mode and team only when the text has
// them). On failure returns false with the reason in `error` and leaves
// `out` in an unspecified but valid state.
bool ParseShow(std::string_view text, MatchState& out, ShowParseInfo& info, std::string& error);

} // namespace fv
