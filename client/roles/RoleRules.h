#pragma once
// Small readings of the world model that several roles share.

#include "CWorldModel.h"

// The opponent goal: goals[1] (the goal named "r") when we play on the left,
// goals[0] otherwise.
inline const SeenGoal& OpponentGoal(const CWorldModel& world)
{
    return world.game.side == 'l' ? world.goals[1] : world.goals[0];
}

// True when a teammate of the last see message is nearer to this player than
// the ball is; the role then leaves the ball to it.
inline bool TeammateNearerThanBall(const CWorldModel& world)
{
    for (const SeenPlayer& player : world.players)
        if (player.seen && player.teammate && player.distance < world.ball.distance)
            return true;
    return false;
}

// The ball lies outside the open interval (-cone, +cone) of directions.
inline bool OutsideCone(double direction, double cone) { return direction <= -cone || direction >= cone; }
