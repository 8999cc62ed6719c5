#pragma once
// One object of a see message as the visual sensor found it, before any
// version's spelling: what is known of it and which numbers go out.

#include <string_view>

namespace sim {

struct SeenObject {
    enum class Kind { Flag, Goal, Ball, Player, Line };
    Kind kind = Kind::Flag;
    bool close = false;    // out of the view cone but within visible_distance
    std::string_view name; // flag, goal, line: the landmark words after the kind ("c t", "r")
    std::string_view team; // player: empty when the team is not made out
    int unum = 0;          // player: 0 when the number is not made out
    bool goalie = false;
    bool high = true; // high quality: the distance is given
    double dist = 0.0;
    int dir = 0;
    bool hasChanges = false; // distance and direction change
    double distChg = 0.0;
    double dirChg = 0.0;
    bool hasFacing = false; // player: body and head direction
    int body = 0;
    int head = 0;
    bool pointing = false; // player: the direction its arm points to
    int pointDir = 0;
    bool tackling = false;
    bool kicking = false;
};

} // namespace sim
