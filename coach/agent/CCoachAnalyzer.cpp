/*
 * For each visual message, orders both teams by distance to the ball, refreshes the speed
 * statistics and flags, and only then calls the hook in which the derived class reads them.
 */
#include "CCoachAnalyzer.h"

#include "CycleAnalysis.h"

void CCoachAnalyzer::OnCycle()
{
    if (!modeChangeSeen)
        modeChangeTime = game_.time;
    SortByBallDistance(game_.teams[0], game_.ball);
    SortByBallDistance(game_.teams[1], game_.ball);
    UpdateSpeedStats();
    UpdateCycleFlags();
    OnCycleAnalysed();
    // Saved last because UpdateCycleFlags needs the ball position of the previous cycle; an
    // earlier save would hand it the current one.
    lastBallX = game_.ball.x;
    lastBallY = game_.ball.y;
}

void CCoachAnalyzer::OnPlayModeChanged()
{
    modeChangeTime = game_.time;
    modeChangeSeen = true;
}

void CCoachAnalyzer::UpdateSpeedStats() { speeds.Update(game_.teams[game_.side == 1 ? 1 : 0]); }

void CCoachAnalyzer::UpdateCycleFlags()
{
    CycleFlags flags = ComputeCycleFlags(game_, lastBallX, lastBallY, modeChangeTime);
    ballMoved = flags.ballMoved;
    if (ballMoved && document_)
        document_->WriteActionLog("BallMoved");
    closerSide = flags.closerSide;
    notPlayOn = flags.notPlayOn;
    setPieceReady = flags.setPieceReady;
}
