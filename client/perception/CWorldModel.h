#pragma once
// What one player knows about the match: the objects of the last see
// message (relative to the player's head, as the server reports them), the
// last field line seen, the identity the server gave us, the last body report
// and the last hear message. A plain container; CMessageParser fills it and
// the localisation and the roles read it.

#include "FlagTable.h" // kFlagCount, kFlagNames, FlagIndexOf

#include <array>
#include <string>
#include <string_view>

// The ball of the last see message.
struct SeenBall {
    bool seen = false;
    double distance = 0.0;
    double direction = 0.0;
    double distanceChange = 0.0;  // 0 unless the ball came with four values
    double directionChange = 0.0; // 0 unless the ball came with four values
};

// The last field line seen in any see message so far (kept between sees).
struct SeenLine {
    char side = 0; // 'l', 'r', 't' or 'b'; 0 until a line was seen
    double distance = 0.0;
    double direction = 0.0;
};

// One goal; index 0 is the goal named "l", index 1 every other goal name.
struct SeenGoal {
    char side = 0; // first letter of the goal's name word; kept between sees
    bool seen = false;
    double distance = 0.0;
    double direction = 0.0;
    double distanceChange = 0.0;
    double directionChange = 0.0;
};

// One flag, indexed by the flag index table (FlagTable.h).
struct SeenFlag {
    bool seen = false;
    double distance = 0.0;
    double direction = 0.0;
    double distanceChange = 0.0;
    double directionChange = 0.0;
};

// One player object of the last see message; slots fill in message order.
struct SeenPlayer {
    std::string team;           // empty when the object carried no team name
    std::string uniformNumber;  // as text; empty when the object carried none
    bool teammate = false;      // team name present and equal to game.teamName
    bool opponent = false;      // team name present and different
    bool goalie = false;        // the name carried the goalie mark
    double bodyDirection = 0.0; // 0 unless six values came
    double headDirection = 0.0; // 0 unless six values came
    bool seen = false;
    double distance = 0.0;
    double direction = 0.0;
    double distanceChange = 0.0; // 0 unless at least four values came
    double directionChange = 0.0;
};

// Who we are and the play mode the server told us at connection.
struct GameInfo {
    std::string playMode;      // from the init or reconnect reply
    char side = 0;             // 'l' or 'r'
    std::string uniformNumber; // from the init reply, as text
    int seeTime = 0;           // time of the last see message that held an object
    std::string teamName;      // our team name, stored when init is sent
};

// The last accepted sense_body message.
struct BodySense {
    int time = 0;
    std::string viewQuality;
    std::string viewWidth;
    int stamina = 0;
    double effort = 0.0;
    double speed = 0.0;
    double headAngle = 0.0; // neck angle relative to the body, degrees
    int kickCount = 0;
    int dashCount = 0;
    int turnCount = 0;
    int sayCount = 0;
    int turnNeckCount = 0;
};

// The last accepted hear message, all as texts.
struct HeardMessage {
    std::string time;
    std::string sender; // "referee" for the referee
    std::string message;
};

inline constexpr int kGoalCount = 2;
inline constexpr int kPlayerSlots = 22;

class CWorldModel {
public:
    ~CWorldModel();

    SeenBall ball;
    SeenLine line;
    std::array<SeenGoal, kGoalCount> goals{};
    std::array<SeenFlag, kFlagCount> flags{};
    std::array<SeenPlayer, kPlayerSlots> players{};
    GameInfo game;
    BodySense body;
    HeardMessage heard;
};
