#pragma once
// The per-cycle analysis of the global view: each side's players ordered by
// their distance to the ball, and the flags the position broadcast decides on.

#include "GameState.h"

// Fills ballDist of players 1 to 11 and bubble-sorts order[] by it; equal
// distances keep the previous order.
void SortByBallDistance(TeamRecord& team, const BallRecord& ball);

struct CycleFlags {
    bool ballMoved = false; // more than 3.0 since the previous cycle
    int closerSide = 1;     // side whose nearest player is nearer the ball (ties: 1)
    bool notPlayOn = true;
    bool setPieceReady = false; // a player at the ball and a set piece worth telling
};

// Assumes both teams were sorted this cycle.
CycleFlags ComputeCycleFlags(const GameState& game, float lastBallX, float lastBallY, int modeChangeTime);
