#pragma once
// The referee's texts as play-mode codes (GameState.h). Ours and theirs
// compare a character of the text with our side letter and theirs.

#include <string_view>

// The play mode a referee text sets, or -1 when it sets none.
int PlayModeFromReferee(std::string_view text, char ourSide, char theirSide);
