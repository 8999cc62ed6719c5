/*
 * Turns the two hooks inherited through the analyser into commands: a complete set of player types
 * leads to the start-up requests and the speed of each type, and an analysed cycle may lead to one
 * say message with the positions.
 */
#include "CCoachAgent.h"

#include "Broadcast.h"

#include <cstdio>

void CCoachAgent::AssignPlayerTypes()
{
    SendTeamNames();
    SendEye(true);
    for (int t = 0; t < GameState::kPlayerTypes; ++t) {
        if (init_change_player_type)
            SendChangePlayerType(t + 1, t);
        speeds.SetTypeSpeed(t, game_.playerTypes[static_cast<std::size_t>(t)]);
        char line[96];
        std::snprintf(line, sizeof line, "max speed of type %d %f", t,
                      static_cast<double>(speeds.typeSpeed[static_cast<std::size_t>(t)]));
        Show(line);
    }
}

void CCoachAgent::DecideBroadcast()
{
    BroadcastInputs in;
    in.notPlayOn = notPlayOn;
    in.setPieceReady = setPieceReady;
    in.ballMoved = ballMoved;
    in.time = game_.time;
    in.modeChangeTime = modeChangeTime;
    in.lastSayTime = lastSayTime;
    if (ShouldBroadcast(in))
        BroadcastPositions();
}

void CCoachAgent::BroadcastPositions()
{
    // Set even off-line, where SendCommand only echoes the text, so replayed and live cycles space
    // their broadcasts alike.
    lastSayTime = game_.time;
    SendSay(FreeformText(BroadcastBody(game_)));
}
