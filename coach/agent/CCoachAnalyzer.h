#pragma once
// The analysis that runs after every visual message: players ordered by
// ball distance, speed statistics, and the flags for the broadcast.

#include "CCoachParser.h"
#include "SpeedStats.h"

class CCoachAnalyzer : public CCoachParser {
public:
    using CCoachParser::CCoachParser;

    void OnCycle() override;
    void OnPlayModeChanged() override;
    virtual void OnCycleAnalysed() {}

    void UpdateSpeedStats();
    void UpdateCycleFlags();

    bool notPlayOn = true;
    bool setPieceReady = false;
    int closerSide = 1;
    // Until the first play-mode change it follows the current time, as if
    // the mode had just begun.
    int modeChangeTime = 0;
    bool modeChangeSeen = false;
    float lastBallX = 0;
    float lastBallY = 0;
    bool ballMoved = false;
    SpeedStats speeds;
};
