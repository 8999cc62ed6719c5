#pragma once
// What the two defenders share: they chase a ball ahead within a radius that
// is smaller on the far lateral half, clear it with a full-power kick along
// +x, and walk back to their home line 30 metres inside the own half with a
// turn-then-dash state machine. The twins differ in the numbers of
// DefenderSide.

#include "CPlayer.h"

struct DefenderSide {
    double startY;
    // The ball is on the far lateral half when ballY * farSign > 0; the
    // chase radius is smaller there.
    double farSign;
    // Home-line target y by ballY: below -15, from -15 up to (not including)
    // -5, from -5 to 5 inclusive, above 5 up to 15, above 15.
    double targetY[5];
};

class CDefender : public CPlayer {
public:
    void OnInitReply() override;
    void OnSee() override;
    void OnBeforeKickOff() override;
    void OnGoal(char side) override;
    void OnPlayOn() override;

    // The home-line target y for a ball at lateral position ballY (99 when
    // the ball is not in view).
    double HomeTargetY(double ballLateral) const;

    // One step toward (x, y); true when the target is reached (nearer than
    // 2) or the attempt abandoned (more than 100 dashes).
    bool GoTo(float x, float y);

protected:
    CDefender() = default;
    ~CDefender() override;
    virtual const DefenderSide& Side() const = 0;

private:
    void Defend();
    void ReturnHome();
};
