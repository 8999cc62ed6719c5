#include "CycleAnalysis.h"
#include "SpeedStats.h"

#include <gtest/gtest.h>

namespace {

void Place(TeamRecord& team, int u, float x, float y)
{
    team.objects[static_cast<std::size_t>(u)].x = x;
    team.objects[static_cast<std::size_t>(u)].y = y;
}

} // namespace

TEST(CoachCycleAnalysis, SortsByBallDistanceAndKeepsTiesInPreviousOrder)
{
    TeamRecord team;
    BallRecord ball{10, 0, 0, 0};
    Place(team, 5, 11, 0); // 1 away
    Place(team, 9, 10, 3); // 3 away
    Place(team, 2, 13, 0); // 3 away, lower number
    SortByBallDistance(team, ball);
    EXPECT_EQ(team.order[0], 0);
    EXPECT_EQ(team.order[1], 5);
    EXPECT_EQ(team.order[2], 2); // tie on the first cycle: lower number first
    EXPECT_EQ(team.order[3], 9);
    EXPECT_EQ(team.order[11], 11); // unseen players at (200, 200) sort last, in order
    EXPECT_DOUBLE_EQ(team.objects[9].ballDist, 3.0);

    Place(team, 5, 40, 0); // 5 moves away; 2 and 9 stay tied
    SortByBallDistance(team, ball);
    EXPECT_EQ(team.order[1], 2);
    EXPECT_EQ(team.order[2], 9);
    EXPECT_EQ(team.order[3], 5);
}

TEST(CoachCycleAnalysis, FlagsForTheBroadcast)
{
    GameState game;
    game.ball = {4, 0, 0, 0};
    Place(game.teams[0], 1, 4, 1);  // 1.0 from the ball
    Place(game.teams[1], 1, 4, -1); // also 1.0: ties go to side 1
    SortByBallDistance(game.teams[0], game.ball);
    SortByBallDistance(game.teams[1], game.ball);

    game.playMode = PM_KickInOurs;
    game.time = 20;
    CycleFlags flags = ComputeCycleFlags(game, 0, 0, 16);
    EXPECT_TRUE(flags.ballMoved); // 4.0 from the remembered (0, 0)
    EXPECT_EQ(flags.closerSide, 1);
    EXPECT_TRUE(flags.notPlayOn);
    EXPECT_FALSE(flags.setPieceReady); // the kick-in is only 4 cycles old
    EXPECT_TRUE(ComputeCycleFlags(game, 4, 0, 14).setPieceReady);
    EXPECT_FALSE(ComputeCycleFlags(game, 4, 0, 16).ballMoved);

    game.playMode = PM_FreeKickTheirs; // free kicks are ready at once
    EXPECT_TRUE(ComputeCycleFlags(game, 4, 0, 20).setPieceReady);

    Place(game.teams[0], 1, 4, 0.5f);
    SortByBallDistance(game.teams[0], game.ball);
    EXPECT_EQ(ComputeCycleFlags(game, 4, 0, 20).closerSide, 0);
    Place(game.teams[0], 1, 4, 2);
    Place(game.teams[1], 1, 4, -2);
    SortByBallDistance(game.teams[0], game.ball);
    SortByBallDistance(game.teams[1], game.ball);
    EXPECT_FALSE(ComputeCycleFlags(game, 4, 0, 0).setPieceReady); // nobody within 1.5

    game.playMode = PM_PlayOn;
    EXPECT_FALSE(ComputeCycleFlags(game, 4, 0, 0).notPlayOn);
}

TEST(CoachSpeedStats, TypeSpeedsMaximaAndGuesses)
{
    SpeedStats stats;
    PlayerTypeRecord type;
    type.values[0] = 1.2;
    type.values[2] = 0.4;
    stats.SetTypeSpeed(1, type);
    EXPECT_FLOAT_EQ(stats.typeSpeed[1], 0.48f);
    type.values[0] = 1.3;
    stats.SetTypeSpeed(2, type);
    stats.SetTypeSpeed(7, type); // no such type: ignored
    for (std::size_t t : {0u, 3u, 4u, 5u, 6u})
        stats.typeSpeed[t] = 5.0f;

    TeamRecord ours;
    ours.objects[4].vx = 0.3f;
    ours.objects[4].vy = 0.4f;
    stats.Update(ours);
    EXPECT_FLOAT_EQ(stats.maxSpeed[4], 0.5f);
    EXPECT_EQ(stats.guessedType[4], 1); // 0.48 and 0.52 tie: the lower id
    ours.objects[4].vx = 0.1f;
    ours.objects[4].vy = 0.1f;
    stats.Update(ours);
    EXPECT_FLOAT_EQ(stats.maxSpeed[4], 0.5f);

    ours.objects[6].vx = 30.0f; // nothing within 10.0: the guess stays
    stats.guessedType[6] = 3;
    stats.Update(ours);
    EXPECT_EQ(stats.guessedType[6], 3);

    auto lines = stats.Lines();
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], "player1 maxspd0.000000 psbType1");
    EXPECT_EQ(lines[3], "player4 maxspd0.500000 psbType1");
}
