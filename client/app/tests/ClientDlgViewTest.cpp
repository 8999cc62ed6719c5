// What the window shows of a player, without a window.

#include "ClientDlgView.h"
#include "CPlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Checks the conversion from a player's state to the texts and bar lengths of the dialog, with no
// Qt objects involved. Most tests fill fields of a fresh CPlayer, call MakeDialogStats and compare
// the result, which is a snapshot that must be made again after each change. Numbers are cut
// toward zero and held within the int range, with NaN shown as 0. Bars are limited to their scale
// while the texts beside them keep the full value. TakeFreshText is separate: it hands a command
// or message over once and marks it as shown.
TEST(ClientDlgViewTest, IntToTextTruncatesTowardZero)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0"},
        {3.99, "3"},
        {-3.99, "-3"},
        {-0.5, "0"},
        {99.0, "99"},
        {1e12, "2147483647"},
        {-1e12, "-2147483648"},
        {std::numeric_limits<double>::quiet_NaN(), "0"},
        {std::numeric_limits<double>::infinity(), "2147483647"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IntToText(c.value), c.text) << c.value;
}

TEST(ClientDlgViewTest, SpeedShowsHundredthsAndTheBarStopsAtItsEnd)
{
    CPlayer player;
    // In binary floating point 0.29 * 100 is slightly below 29 and 0.57 * 100 slightly below 57,
    // so plain truncation would show 28 and 56. Yet 0.505 still gives 50, not 51. A negative speed
    // keeps its sign in the text but leaves the bar at 0.
    const struct {
        double speed;
        const char* text;
        int bar;
    } cases[] = {
        {0.0, "0", 0},   {0.24, "24", 24},  {0.29, "29", 29}, {0.57, "57", 50},
        {0.5, "50", 50}, {0.505, "50", 50}, {1.2, "120", 50}, {-0.1, "-10", 0},
    };
    for (const auto& c : cases) {
        player.world.body.speed = c.speed;
        DialogStats stats = MakeDialogStats(player);
        EXPECT_EQ(stats.Text(StatField::Speed), c.text) << c.speed;
        EXPECT_EQ(stats.speedBar, c.bar) << c.speed;
    }
}

TEST(ClientDlgViewTest, StaminaTextIsTheServersAndTheBarStaysInRange)
{
    CPlayer player;
    player.world.body.stamina = 7945; // a newer server's stamina range
    DialogStats stats = MakeDialogStats(player);
    EXPECT_EQ(stats.Text(StatField::Stamina), "7945");
    EXPECT_EQ(stats.staminaBar, kStaminaBarMax);
    // Within range the bar equals the stamina itself, with no scaling.
    player.world.body.stamina = 1234;
    EXPECT_EQ(MakeDialogStats(player).staminaBar, 1234);
}

TEST(ClientDlgViewTest, LostCountsAreSentMinusExecutedAndMayBeNegative)
{
    CPlayer player;
    player.dashCount = 57;
    player.world.body.dashCount = 50;
    player.turnCount = 3;
    player.world.body.turnCount = 12; // counted before the last init reply
    // 2147483647 - (-5) is 2147483652, which does not fit in a 32-bit int, so the difference has
    // to be taken in a wider type.
    player.kickCount = 2147483647;
    player.world.body.kickCount = -5;
    DialogStats stats = MakeDialogStats(player);
    EXPECT_EQ(stats.Text(StatField::DashSent), "57");
    EXPECT_EQ(stats.Text(StatField::DashLost), "7");
    EXPECT_EQ(stats.Text(StatField::TurnSent), "3");
    EXPECT_EQ(stats.Text(StatField::TurnLost), "-9");
    EXPECT_EQ(stats.Text(StatField::KickLost), "2147483652");
}

TEST(ClientDlgViewTest, PoseBallAndGoalsAreShownAsWholeNumbers)
{
    CPlayer player;
    player.bodyDirection = -45.7;
    player.selfX = -10.2;
    player.selfY = 5.9;
    player.ballX = 99;
    player.ballY = 99;
    player.world.ball.distance = 11.1;
    player.world.ball.direction = -36;
    // The side is stored in lower case and shown in upper case.
    player.world.goals[0].side = 'l';
    player.world.goals[0].distance = 62.8;
    player.world.goals[0].direction = -14;
    // goals[1] never seen: no side letter
    DialogStats stats = MakeDialogStats(player);
    EXPECT_EQ(stats.Text(StatField::Heading), "-45");
    EXPECT_EQ(stats.Text(StatField::MyX), "-10");
    EXPECT_EQ(stats.Text(StatField::MyY), "5");
    EXPECT_EQ(stats.Text(StatField::BallX), "99");
    EXPECT_EQ(stats.Text(StatField::BallDistance), "11");
    EXPECT_EQ(stats.Text(StatField::BallDirection), "-36");
    EXPECT_EQ(stats.Text(StatField::Goal1Side), "L");
    EXPECT_EQ(stats.Text(StatField::Goal1Distance), "62");
    EXPECT_EQ(stats.Text(StatField::Goal1Direction), "-14");
    // A goal with no side letter shows an empty side but still a distance of 0, so the letter is
    // what tells an unseen goal from a near one.
    EXPECT_EQ(stats.Text(StatField::Goal2Side), "");
    EXPECT_EQ(stats.Text(StatField::Goal2Distance), "0");
}

TEST(ClientDlgViewTest, AFreshTextIsTakenOnceAndReplacedByTheMarker)
{
    std::string text = "(dash 100.000000)";
    std::string out;
    ASSERT_TRUE(TakeFreshText(text, out));
    EXPECT_EQ(out, "(dash 100.000000)");
    // The marker left in the source is what makes the next call return false until a new text
    // overwrites it.
    EXPECT_EQ(text, kShownMarker);
    out.clear();
    EXPECT_FALSE(TakeFreshText(text, out)); // nothing new since
    EXPECT_EQ(out, "");
    std::string never; // a fresh player has sent and heard nothing yet
    // An empty text is not fresh either, and it stays empty instead of turning into the marker.
    EXPECT_FALSE(TakeFreshText(never, out));
    EXPECT_EQ(never, "");
}

} // namespace
