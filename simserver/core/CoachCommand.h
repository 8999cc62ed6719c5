#pragma once
// The commands an online coach may send.

#include <string>
#include <string_view>

namespace sim {

struct CoachCommand {
    enum class Kind {
        Unknown,
        Malformed,
        EyeOn,
        EyeOff,
        Look,
        TeamNames,
        CheckBall,
        ChangePlayerType,
        SayFreeform,
        SayMalformed,
        Bye,
        Done,
        Compression,
        Ear,
        TeamGraphic,
    };
    Kind kind = Kind::Unknown;
    int unum = 0; // team_graphic: the tile's column
    int type = 0; // team_graphic: the tile's row
    bool toGoalie = false;
    std::string text;
};

class CoachCommandParser {
public:
    // Characters allowed in say texts (players and coach freeform).
    static bool IsSayText(std::string_view text, std::size_t maxLength);
    static CoachCommand Parse(std::string_view datagram, std::size_t maxFreeform);
};

} // namespace sim
