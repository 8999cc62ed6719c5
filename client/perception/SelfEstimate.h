#pragma once
// Self-localisation: the player's body direction from the last field line
// seen, its position from one flag, and the ball's position from its own,
// all in the attack frame (x toward the opponent goal, y lateral, metres;
// directions in degrees, 0 facing +x, 90 facing +y; for the right team the
// server's frame turned by 180 degrees).

#include "Angles.h"

class CWorldModel;

// The six results of Localise.
struct SelfEstimate {
    double bodyDirection = 0.0; // degrees, not brought into any range
    double headAngle = 0.0;     // copy of body.headAngle
    double selfX = 0.0;
    double selfY = 0.0;
    double ballX = 99.0; // 99, 99 when the last see held no ball
    double ballY = 99.0;
};

// Works out the six results from the world model alone. Inputs: line.side,
// line.direction, body.headAngle, game.side, the seen/distance/direction of
// sixteen flags on the goal and touch line extensions, and the ball.
//
// previous is the estimate of the last call (what the player holds). It is
// used only where the world model gives nothing to work with: before any
// line has been seen the body direction stays previous.bodyDirection, and
// when none of the sixteen flags is seen the position stays previous.selfX,
// previous.selfY. Keeping the last estimate is the best a player can do then:
// it changes slowly between two see messages, while any fixed value (0, say)
// would send the player toward a wrong spot. Nothing else of previous is used.
SelfEstimate Localise(const CWorldModel& world, const SelfEstimate& previous = {});
