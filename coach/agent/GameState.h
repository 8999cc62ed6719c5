#pragma once
// The coach's one picture of the match: side, time, play mode, ball, both
// teams with their players and goal, and the seven player types.

#include <array>
#include <string>

// The eleven values of one heterogeneous player type, in message order:
// speed maximum, stamina increase maximum, decay, inertia moment, dash power
// rate, size, kickable margin, kick randomness, extra stamina, effort
// maximum, effort minimum.
struct PlayerTypeRecord {
    static constexpr int kValues = 11;
    std::array<double, kValues> values{};
};

struct ObjectRecord {
    double bodyDir = 0;
    double neckDir = 0;
    double pointDir = 0;
    bool marker = false;
    float x = 200; // far off the field until seen
    float y = 200;
    float vx = 0;
    float vy = 0;
    double ballDist = 0;
};

struct TeamRecord {
    static constexpr int kGoal = 12;
    // 0 spare, 1..11 the players by uniform number, 12 this side's goal.
    std::array<ObjectRecord, 13> objects{};
    std::string name;
    // order[0] is always 0; order[1..11] uniform numbers by ball distance.
    std::array<int, 12> order{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
};

struct BallRecord {
    float x = 0;
    float y = 0;
    float vx = 0;
    float vy = 0;
};

enum PlayMode : int {
    PM_None = 0,
    PM_BeforeKickOff = 1,
    PM_KickOffOurs = 2,
    PM_KickOffTheirs = 3,
    PM_KickInOurs = 4,
    PM_KickInTheirs = 5,
    PM_CornerKickOurs = 6,
    PM_CornerKickTheirs = 7,
    PM_GoalKickOurs = 8,
    PM_GoalKickTheirs = 9,
    PM_FreeKickOurs = 10,
    PM_FreeKickTheirs = 11,
    PM_GoalieCatchOurs = 12,
    PM_GoalieCatchTheirs = 13,
    PM_DropBall = 14,
    PM_OffsideTheirs = 15,
    PM_OffsideOurs = 16,
    PM_PlayOn = 17,
    PM_HalfTime = 18,
    PM_TimeUp = 19,
    PM_TimeExtended = 20,
    PM_FreeKickFaultTheirs = 21,
    PM_FreeKickFaultOurs = 22,
    PM_BackPassNotOurs = 23,
    PM_BackPassOurs = 24,
};

struct GameState {
    static constexpr int kPlayerTypes = 7;

    int side = 0; // 0 left, 1 right
    int time = 0;
    int playMode = PM_None;
    BallRecord ball;
    int ballInGoal = 0;
    int ballOut = 0;
    std::array<TeamRecord, 2> teams{};
    std::array<PlayerTypeRecord, kPlayerTypes> playerTypes{};

    // The one game state of the process.
    static GameState& Process();
};
