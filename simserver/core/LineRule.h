#pragma once
// Which field line a player sees and at what angle: the line rule the
// clients use to find their absolute head direction.

#include <vector>

#include "Vector2.h"

namespace sim {

struct SeenLine {
    char name;       // 'l', 'r', 't' or 'b'
    double distance; // true distance along the line of sight
    double dir;      // reported direction before truncation, in (-90, 90]
};

class LineRule {
public:
    // Lines checked in the order l, r, t, b; a player inside the pitch gets
    // at most one, a player outside at most two.
    static std::vector<SeenLine> See(Vector2 pos, double headDeg);
    // Inverts a reported direction to the absolute head direction; for
    // DIR = 0 the first of the two possible answers (n - 90).
    static double HeadFromLine(char line, Vector2 pos, int reportedDir);
    // The perpendicular direction n from the player to the line.
    static double NormalDirection(char line, Vector2 pos);
};

} // namespace sim
