/*
 * Packs the global view into a short text and decides when it is due. BroadcastBody picks the two
 * teams by side and passes each position through AppendPoint to EncodeCoordinate, which writes two
 * EncodeDigit characters per coordinate. FreeformText wraps the finished body. ShouldBroadcast
 * works apart from this, on its inputs alone, and nothing is remembered between calls.
 */
#include "Broadcast.h"

#include <cmath>
#include <cstdint>

char EncodeDigit(int value)
{
    static constexpr char kSymbols[] = "()"
                                       ".+-*/?<>";
    if (value < 0)
        return '_';
    if (value < 10)
        return static_cast<char>('0' + value);
    if (value < 36)
        return static_cast<char>('a' + value - 10);
    if (value < 62)
        return static_cast<char>('A' + value - 36);
    if (value < 72)
        return kSymbols[value - 62];
    return '_';
}

void EncodeCoordinate(float value, std::string& out)
{
    // The product is taken in 32-bit arithmetic, so that for example 0.7
    // becomes 7 tenths and not 6.
    float tenths = -10.0f * value;
    int truncated = 0;
    // NaN and values out of range are settled before the cast, because converting them to int is
    // undefined. NaN is sent as position 0.
    if (std::isnan(tenths))
        truncated = 0;
    else if (tenths >= 2048.0f)
        truncated = 2048;
    else if (tenths <= -2047.0f)
        truncated = -2047;
    else
        truncated = static_cast<int>(tenths);
    // The clamps keep v within 0 to 4095, exactly two digits. For 0.7, truncated is -7 and v 2055,
    // which gives 7 and 32, written "7w".
    int v = 2048 - truncated;
    out += EncodeDigit(v % 64);
    out += EncodeDigit(v / 64);
}

void AppendPoint(std::string& out, float x, float y)
{
    EncodeCoordinate(x, out);
    EncodeCoordinate(y, out);
}

std::string BroadcastBody(const GameState& game)
{
    const float mirror = game.side == 1 ? -1.0f : 1.0f;
    const TeamRecord& ours = game.teams[game.side == 1 ? 1 : 0];
    const TeamRecord& theirs = game.teams[game.side == 1 ? 0 : 1];
    std::string body;
    // Two leading characters plus 23 positions of four characters each.
    body.reserve(94);
    body += 'a';
    int remainder = game.time % 64;
    body += EncodeDigit(remainder < 0 ? remainder + 64 : remainder);
    for (std::size_t u = 1; u <= 11; ++u) {
        AppendPoint(body, mirror * ours.objects[u].x, mirror * ours.objects[u].y);
        AppendPoint(body, mirror * theirs.objects[u].x, mirror * theirs.objects[u].y);
    }
    AppendPoint(body, mirror * game.ball.x, mirror * game.ball.y);
    return body;
}

std::string FreeformText(const std::string& body) { return "(freeform \"" + body + "\")"; }

bool ShouldBroadcast(const BroadcastInputs& in)
{
    if (!in.notPlayOn)
        return false;
    // The 64-bit copy keeps the subtractions below from overflowing.
    const std::int64_t time = in.time;
    if (in.modeChangeTime == time - 2 && in.lastSayTime < time - 2)
        return true;
    if (in.setPieceReady && time - in.lastSayTime > 30)
        return true;
    if (in.ballMoved)
        return true;
    return time % 3000 == 1;
}
