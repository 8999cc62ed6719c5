#pragma once
// What a fullstate message carries for one player, taken from the match
// after a cycle: the clock, the play mode, the receiver's own view mode,
// counters and arm, the score (the receiver's team first), the ball and
// every player on the pitch in the field's own frame, not mirrored for the
// right side. FullStateSerializer spells it per protocol version band.

#include <string_view>
#include <vector>

#include "Bodies.h"

namespace sim {

class Match;

struct FullStatePlayer {
    char side = 'l';
    int unum = 1;
    bool goalie = false;
    int type = 0;
    Vector2 pos;
    Vector2 vel;
    double body = 0.0; // degrees, (-180, 180]
    double neck = 0.0; // degrees, relative to the body
    bool pointing = false;
    double armDist = 0.0; // to the place pointed at
    double armDir = 0.0;  // its direction in the field's frame, radians
    double focusDist = 0.0, focusDir = 0.0;
    double stamina = 8000.0, effort = 1.0, recovery = 1.0, capacity = 130600.0;
    bool tackling = false; // frozen by its own tackle
    bool kicked = false;   // kicked the ball in the last cycle
    bool fouled = false;   // frozen after an opponent's foul
    Card card = Card::None;
};

// The receiver's arm as its sense_body shows it.
struct FullStateArm {
    long movable = 0; // cycles until it may point again
    long expires = 0; // cycles until the pointing ends
    bool pointing = false;
    double targetDist = 0.0;
    double targetDir = 0.0; // degrees, relative to the head
    int count = 0;
};

struct FullState {
    int time = 0;
    std::string_view mode; // the play mode's text
    bool highQuality = true;
    ViewWidth viewWidth = ViewWidth::Normal;
    CommandCounts counts; // the receiver's
    FullStateArm arm;
    int scoreOurs = 0, scoreTheirs = 0;
    Vector2 ballPos, ballVel;
    std::vector<FullStatePlayer> players; // left 1..11, then right 1..11, on the pitch only

    // The state as the player `unum` of `side` is sent it.
    static FullState Of(const Match& match, char side, int unum);
};

} // namespace sim
