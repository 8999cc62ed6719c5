#pragma once
// What the two offenders share: they chase a ball ahead, shoot from closer
// than 35 metres, dribble toward the goal from farther away (sidestepping an
// opponent close in front) and turn the ball aside when the goal is not in
// view. The twins differ only in the lateral coordinate of their start
// positions.

#include "CPlayer.h"

// The two start positions of an offender.
struct OffenderStarts {
    double firstX, firstY;   // before the opponent's kick-off
    double secondX, secondY; // before the own team's kick-off
};

class COffender : public CPlayer {
public:
    void OnInitReply() override;
    void OnSee() override;
    void OnBeforeKickOff() override;
    void OnKickOff(char side) override;
    void OnGoal(char side) override;
    void OnPlayOn() override;

protected:
    COffender() = default;
    ~COffender() override;
    virtual const OffenderStarts& Starts() const = 0;

private:
    void Attack();
    void MoveToFirst();
    void MoveToSecond();
};
