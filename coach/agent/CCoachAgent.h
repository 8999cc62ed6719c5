#pragma once
// The coach: on the arrival of the last player type it asks for the team
// names and the global view and assigns types; after every analysed cycle it
// decides whether to broadcast all positions to its players.

#include "CCoachAnalyzer.h"

class CCoachAgent : public CCoachAnalyzer {
public:
    explicit CCoachAgent(CCoachHost* document, GameState& game = GameState::Process()) : CCoachAnalyzer(document, game)
    {}

    void OnPlayerTypesComplete() override { AssignPlayerTypes(); }
    void OnCycleAnalysed() override { DecideBroadcast(); }

    void AssignPlayerTypes();
    void DecideBroadcast();
    void BroadcastPositions();
    // The speed statistics as console lines, player 1 first.
    std::vector<std::string> SpeedStatsLines() const { return speeds.Lines(); }

    int lastSayTime = 0;
};
