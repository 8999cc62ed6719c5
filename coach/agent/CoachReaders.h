#pragma once
// Readers of the server's messages into the game state and the parameter
// values. Each gets a cursor positioned after the message's first word (for
// replies, after "ok" and the second word).

#include "ExprCursor.h"
#include "GameState.h"
#include "ServerParams.h"

#include <string_view>

// server_param: named groups "(name value)", or the values only in the
// fixed order of protocol 7.
void ReadServerParam(ExprCursor& message, ServerParams& params);

// player_type: "(id N)" and eleven value groups, or N and eleven values.
// Returns the id read, or -1 when the message holds none. Records exist for
// ids 0 to 6 only; any other id is read and nothing is stored.
int ReadPlayerType(ExprCursor& message, GameState& game);

// see / see_global / the reply to look: time, ball, goals and players.
// Players with uniform numbers outside 1 to 11 are skipped.
void ReadVisual(ExprCursor& message, GameState& game);

// The reply to team_names: "(team l NAME) (team r NAME)".
void ReadTeamNames(ExprCursor& message, GameState& game);

// The reply to check_ball: time and where the ball is.
void ReadCheckBall(ExprCursor& message, GameState& game);

// hear: sets the time; true with the referee's text when the referee spoke.
bool ReadHear(ExprCursor& message, GameState& game, std::string_view& refereeText);
