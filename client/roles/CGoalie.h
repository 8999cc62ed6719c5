#pragma once
// The goalie: keeps to its goal, runs out at a ball ahead within 24 metres,
// catches it within 2, then moves aside, clears it and walks back home.

#include "CPlayer.h"

class CGoalie : public CPlayer {
public:
    CGoalie() = default;
    ~CGoalie() override;

    void OnInitReply() override;
    void OnSee() override;
    void OnBeforeKickOff() override;
    void OnKickOff(char side) override;
    void OnGoal(char side) override;
    void OnPlayOn() override;

private:
    void Guard();
    void RunPhase();
};
