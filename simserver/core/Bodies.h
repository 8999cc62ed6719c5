#pragma once
// The moving objects of the match: ball and players.

#include "HeteroType.h"
#include "Vector2.h"

namespace sim {

struct BallBody {
    Vector2 pos;
    Vector2 vel;
    Vector2 acc;
};

enum class ViewWidth { Narrow, Normal, Wide };

struct CommandCounts {
    int kick = 0;
    int dash = 0;
    int turn = 0;
    int say = 0;
    int turnNeck = 0;
    int catchBall = 0;
    int move = 0;
    int changeView = 0;
};

struct PlayerBody {
    bool onField = false;
    char side = 'l';
    int unum = 0;
    bool goalie = false;

    int typeId = 0;
    HeteroType type;
    bool typeChosen = false;  // substituted or given a type at the first kick-off

    Vector2 pos;
    Vector2 vel;
    Vector2 acc;
    double body = 0.0;  // absolute, server frame, degrees
    double neck = 0.0;  // relative to the body

    double stamina = 8000.0;
    double effort = 1.0;
    double recovery = 1.0;
    double capacity = 130600.0;

    ViewWidth viewWidth = ViewWidth::Normal;
    bool highQuality = true;

    CommandCounts counts;
    long lastBodyStep = -1;      // step of the last executed body command
    long lastTurnNeckStep = -1;
    long catchBanUntil = -1;     // no catch before this step
    int goalieMoves = 0;
    bool turnedOnce = false;
    bool freeKickFault = false;  // called for a free kick fault, until the free kick
};

}  // namespace sim
