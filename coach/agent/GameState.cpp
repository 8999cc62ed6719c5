/*
 * Holds the shared GameState, constructed on the first Process() call.
 */
#include "GameState.h"

GameState& GameState::Process()
{
    static GameState state;
    return state;
}
