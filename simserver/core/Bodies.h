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
    int tackle = 0;
    int pointTo = 0;
    int attentionTo = 0;
    int changeFocus = 0;
};

// Where the arm points: a place on the field, until a step.
struct ArmState {
    Vector2 target;
    long movableStep = 0; // the arm can point again from this step on
    long expiresStep = 0; // pointing ends at this step
    bool Pointing(long step) const { return step < expiresStep; }
};

// The player whose messages this one listens to first (side 0: nobody).
struct AttentionTarget {
    char side = 0;
    int unum = 0;
};

enum class Card { None, Yellow, Red };

// What the body touched in the last step.
struct Collisions {
    bool ball = false;
    bool player = false;
    bool post = false;
    bool Any() const { return ball || player || post; }
};

struct PlayerBody {
    bool onField = false;
    char side = 'l';
    int unum = 0;
    bool goalie = false;

    int typeId = 0;
    HeteroType type;
    bool typeChosen = false; // substituted or given a type at the first kick-off

    Vector2 pos;
    Vector2 vel;
    Vector2 acc;
    double body = 0.0; // absolute, server frame, degrees
    double neck = 0.0; // relative to the body

    double stamina = 8000.0;
    double effort = 1.0;
    double recovery = 1.0;
    double capacity = 130600.0;

    ViewWidth viewWidth = ViewWidth::Normal;
    bool highQuality = true;

    CommandCounts counts;
    long lastBodyStep = -1; // step of the last executed body command
    long lastTurnNeckStep = -1;
    long catchBanUntil = -1; // no catch before this step
    int goalieMoves = 0;
    bool turnedOnce = false;
    bool freeKickFault = false; // called for a free kick fault, until the free kick

    ArmState arm;
    AttentionTarget attention;
    long tackleUntilStep = 0; // frozen by its own tackle until this step
    long lastKickStep = -1;   // step of the last kick that reached the ball
    Collisions collisions;
    int foulCharged = 0; // cycles left frozen after being fouled
    Card card = Card::None;
    double focusDist = 0.0; // the focus point, relative to the head
    double focusDir = 0.0;
};

} // namespace sim
