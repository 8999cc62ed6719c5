/*
 * Gathers positions from a game log into one path for the ball and one per player slot. Player
 * paths can be shorter than the ball's, as absent moments add no point, so equal indices need not
 * mean the same frame.
 */
#include "Trails.h"

#include <algorithm>

namespace fv {

bool Trails::Empty() const
{
    if (!ball.empty())
        return false;
    for (const Path& p : players) {
        if (!p.empty())
            return false;
    }
    return true;
}

Trails CollectTrails(const GameLog& log, int fromTime, int toTime, int lastFrame)
{
    Trails t;
    // lastFrame is inclusive, hence the + 1, and is capped at the log's length; a negative value
    // sets no limit.
    const int end = lastFrame >= 0 ? std::min(lastFrame + 1, log.FrameCount()) : log.FrameCount();
    for (int i = log.FirstFrameFrom(fromTime); i < end; ++i) {
        const MatchState& f = log.frames[static_cast<std::size_t>(i)];
        // Stopping here relies on frame times never going down; frames sharing toTime are all
        // kept.
        if (f.time > toTime)
            break;
        t.ball.emplace_back(f.ball.x, f.ball.y);
        for (std::size_t s = 0; s < f.players.size(); ++s) {
            if (f.players[s].Present())
                t.players[s].emplace_back(f.players[s].x, f.players[s].y);
        }
    }
    return t;
}

} // namespace fv
