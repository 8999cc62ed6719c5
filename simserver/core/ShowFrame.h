#pragma once
// What a show carries, taken from the match once per cycle: the clock, the
// play mode, the teams and all 22 player slots. The monitor messages and the
// game log spell it per protocol version (MonitorSerializer).

#include <array>
#include <string>
#include <string_view>

#include "Match.h"

namespace sim {

struct ShowPlayer {
    char side = 'l';
    int unum = 1;
    int type = 0;
    unsigned state = 0; // PlayerState bits; 0 for a slot without a player
    double x = 0.0, y = 0.0, vx = 0.0, vy = 0.0;
    double body = 0.0; // absolute, server frame
    double neck = 0.0; // relative to the body
    bool pointing = false;
    double pointX = 0.0, pointY = 0.0;
    bool highQuality = true;
    int viewDegrees = 90;
    double focusDist = 0.0, focusDir = 0.0;
    double stamina = 8000.0, effort = 1.0, recovery = 1.0, capacity = 130600.0;
    // kick, dash, turn, catch, move, turn_neck, change_view, say, tackle,
    // pointto, attentionto, change_focus
    std::array<int, 12> counts{};
};

struct ShowFrame {
    int time = 0;
    std::string_view mode; // the play mode's text
    int modeIndex = 0;     // its place in the real server's play mode list
    std::string teamL = "null", teamR = "null";
    int scoreL = 0, scoreR = 0;
    double ballX = 0.0, ballY = 0.0, ballVx = 0.0, ballVy = 0.0;
    std::array<ShowPlayer, 22> players; // l 1..11, then r 1..11

    static ShowFrame Of(const Match& match);
};

} // namespace sim
