#pragma once
// The position broadcast: all 23 positions of the global view packed into a
// 94-character body of base-64 digits, and the rules for when to send it.

#include "GameState.h"

#include <string>

// Value to digit: 0-9, a-z, A-Z, '(', ')', then . + - * / ? < > and '_'.
char EncodeDigit(int value);
// Tenths of a metre offset by 2048, low base-64 digit first; values beyond
// -204.8 .. 204.7 are clamped into that range.
void EncodeCoordinate(float value, std::string& out);
void AppendPoint(std::string& out, float x, float y);

// 'a', the time modulo 64, then for u = 1..11 our player u and theirs, then
// the ball; mirrored when we play on the right, so it always reads as seen
// from the left.
std::string BroadcastBody(const GameState& game);
// The say text of a body: (freeform "BODY").
std::string FreeformText(const std::string& body);

struct BroadcastInputs {
    bool notPlayOn = false;
    bool setPieceReady = false;
    bool ballMoved = false;
    int time = 0;
    int modeChangeTime = 0;
    int lastSayTime = 0;
};
bool ShouldBroadcast(const BroadcastInputs& in);
