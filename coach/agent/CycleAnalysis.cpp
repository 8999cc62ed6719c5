/*
 * Ranks players by distance to the ball and derives the cycle's flags from that ranking.
 * SortByBallDistance has to run for both teams first, since ComputeCycleFlags takes order[1] as
 * the nearest player.
 */
#include "CycleAnalysis.h"

#include <cmath>
#include <cstdint>
#include <utility>

void SortByBallDistance(TeamRecord& team, const BallRecord& ball)
{
    for (int u = 1; u <= 11; ++u) {
        ObjectRecord& player = team.objects[static_cast<std::size_t>(u)];
        double dx = static_cast<double>(player.x) - ball.x;
        double dy = static_cast<double>(player.y) - ball.y;
        player.ballDist = std::sqrt(dx * dx + dy * dy);
    }
    auto distance = [&team](int slot) {
        return team.objects[static_cast<std::size_t>(team.order[static_cast<std::size_t>(slot)])].ballDist;
    };
    // Slot 0 takes part in the comparisons but stays put: it refers to the spare object, whose
    // distance is not computed here and stays 0. The strict comparison never swaps equals.
    for (int k = 10; k >= 1; --k) {
        for (int j = 0; j <= k; ++j) {
            if (distance(j) > distance(j + 1))
                std::swap(team.order[static_cast<std::size_t>(j)], team.order[static_cast<std::size_t>(j + 1)]);
        }
    }
}

CycleFlags ComputeCycleFlags(const GameState& game, float lastBallX, float lastBallY, int modeChangeTime)
{
    CycleFlags flags;
    double dx = static_cast<double>(game.ball.x) - lastBallX;
    double dy = static_cast<double>(game.ball.y) - lastBallY;
    flags.ballMoved = std::sqrt(dx * dx + dy * dy) > 3.0;

    auto nearest = [&game](int side) {
        const TeamRecord& team = game.teams[static_cast<std::size_t>(side)];
        return team.objects[static_cast<std::size_t>(team.order[1])].ballDist;
    };
    flags.closerSide = nearest(0) < nearest(1) ? 0 : 1;
    flags.notPlayOn = game.playMode != PM_PlayOn;

    const int mode = game.playMode;
    const bool freeKickLike = mode == PM_FreeKickOurs || mode == PM_FreeKickTheirs || mode == PM_DropBall ||
                              mode == PM_OffsideTheirs || mode == PM_OffsideOurs;
    // Subtracting in 64 bits avoids overflow. With a change at time 100, the age condition first
    // holds at 106, while the modes listed above do not wait.
    const std::int64_t modeAge = static_cast<std::int64_t>(game.time) - modeChangeTime;
    flags.setPieceReady = nearest(flags.closerSide) <= 1.5 && (freeKickLike || modeAge > 5);
    return flags;
}
