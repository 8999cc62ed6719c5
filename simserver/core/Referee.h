#pragma once
// The referee: judges each cycle of a Match (goals, balls out of play, set
// pieces, offside, stoppages, halves and the end) and places the players
// for restarts. It works on the match's state as its friend.

#include "Bodies.h"
#include "PlayMode.h"
#include "Vector2.h"

namespace sim {

class Match;

class Referee {
public:
    explicit Referee(Match& match) : m_(match) {}

    // After the movement of a cycle: stoppages, out of play, offside, set pieces.
    void Judge(Vector2 previousBall);
    // The end of a half or of the match, when the clock reached it.
    void JudgeTime();
    // Auto mode in before_kick_off: kicks off when it is time.
    void AutoKickOff();
    // Players in the opponents' half go back: to a random place or just inside.
    void SendToOwnHalf(bool randomPlace);
    void MarkOffsideCandidates(const PlayerBody& kicker, PlayMode modeOfKick);
    bool IsOffsideCandidate(const PlayerBody& p) const;
    void CallOffside(const PlayerBody& p);
    // The set-piece taker touched the ball again after a dash.
    void CallFreeKickFault(PlayerBody& taker);
    void DropBall(Vector2 at);

private:
    void JudgeOut(Vector2 prev);
    void JudgeSetPiece();
    void CheckOffsideTouch();
    void EndOfNormalOrExtraTime();
    void KeepAway(char side, double radius, bool keepInOwnHalf);
    void PushOutOfPenaltyArea(char attackers, char areaSide);
    void PushOutOfCentreCircle(char side);
    static Vector2 OutOfPenaltyAreas(Vector2 at);

    Match& m_;
};

} // namespace sim
