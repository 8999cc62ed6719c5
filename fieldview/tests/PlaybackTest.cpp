// The log player's controls over a small log with a goal and mode changes.

#include <gtest/gtest.h>

#include "PlayModeTable.h"
#include "Playback.h"

using namespace fv;

namespace {

// Frames 0..19 at times 0..19; a goal at frame 8 (stopped: frames 8..10 at
// time 8), kick-off at 11, play_on from 12.
GameLog SmallLog()
{
    GameLog log;
    int time = 0;
    for (int i = 0; i < 20; ++i) {
        MatchState s;
        s.mode = i < 8 ? kPlayOn : i < 11 ? kGoalLeft : i == 11 ? PlayModeIndex("kick_off_r") : kPlayOn;
        if (i > 0 && !(i >= 9 && i <= 11))
            ++time;
        s.time = time;
        log.frames.push_back(s);
    }
    log.BuildIndexes();
    return log;
}

} // namespace

TEST(Playback, StepsAndEndsStayInsideTheLog)
{
    const GameLog log = SmallLog();
    Playback p(log);
    EXPECT_EQ(p.Frame(), 0);
    p.StepBack();
    EXPECT_EQ(p.Frame(), 0);
    p.StepForward();
    p.StepForward();
    EXPECT_EQ(p.Frame(), 2);
    p.ToEnd();
    EXPECT_EQ(p.Frame(), 19);
    p.StepForward();
    EXPECT_EQ(p.Frame(), 19);
    p.ToStart();
    EXPECT_EQ(p.Frame(), 0);
    p.SetFrame(-5);
    EXPECT_EQ(p.Frame(), 0);
    p.SetFrame(500);
    EXPECT_EQ(p.Frame(), 19);
}

TEST(Playback, JumpsToGoalsAndModeChanges)
{
    const GameLog log = SmallLog();
    Playback p(log);
    EXPECT_TRUE(p.NextGoal());
    EXPECT_EQ(p.Frame(), 8);
    EXPECT_FALSE(p.NextGoal());
    EXPECT_EQ(p.Frame(), 8);
    EXPECT_TRUE(p.NextModeChange());
    EXPECT_EQ(p.Frame(), 11);
    EXPECT_TRUE(p.NextModeChange());
    EXPECT_EQ(p.Frame(), 12);
    EXPECT_FALSE(p.NextModeChange());
    EXPECT_TRUE(p.PreviousModeChange());
    EXPECT_EQ(p.Frame(), 11);
    EXPECT_TRUE(p.PreviousGoal());
    EXPECT_EQ(p.Frame(), 8);
    EXPECT_FALSE(p.PreviousGoal());
    EXPECT_FALSE(p.PreviousModeChange());
}

// Ten frames a second at 1x; the speeds scale it, fractions carry over, and
// playing stops at the last frame.
TEST(Playback, PlayingAdvancesWithTimeAndSpeed)
{
    const GameLog log = SmallLog();
    Playback p(log);
    EXPECT_FALSE(p.Advance(1000)); // paused
    p.Play();
    EXPECT_FALSE(p.Advance(50));
    EXPECT_TRUE(p.Advance(50));
    EXPECT_EQ(p.Frame(), 1);
    p.SetSpeedIndex(0); // 0.25x: one frame in 400 ms
    EXPECT_DOUBLE_EQ(p.Speed(), 0.25);
    EXPECT_FALSE(p.Advance(300));
    EXPECT_TRUE(p.Advance(100));
    EXPECT_EQ(p.Frame(), 2);
    p.Faster();
    p.Faster();
    p.Faster();
    p.Faster(); // 4x
    EXPECT_DOUBLE_EQ(p.Speed(), 4);
    p.Advance(250);
    EXPECT_EQ(p.Frame(), 12);
    for (int i = 0; i < 10; ++i)
        p.Faster();
    EXPECT_DOUBLE_EQ(p.Speed(), 16);
    p.Advance(1000);
    EXPECT_EQ(p.Frame(), 19);
    EXPECT_FALSE(p.Playing());
    for (int i = 0; i < 10; ++i)
        p.Slower();
    EXPECT_DOUBLE_EQ(p.Speed(), 0.25);
    p.Play(); // from the end: again from the start
    EXPECT_EQ(p.Frame(), 0);
    EXPECT_TRUE(p.Playing());
    p.StepForward();
    EXPECT_FALSE(p.Playing());
}

TEST(Playback, AnEmptyLogNeverPlays)
{
    const GameLog log;
    Playback p(log);
    p.Play();
    EXPECT_FALSE(p.Playing());
    p.ToEnd();
    p.StepForward();
    EXPECT_EQ(p.Frame(), 0);
    EXPECT_FALSE(p.NextGoal());
}
