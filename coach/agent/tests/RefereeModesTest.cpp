/*
 * Checks the translation of referee texts into play modes. PlayModeFromReferee takes the text, the
 * coach's own side letter and the opponent's; the letter in the text then selects the mode of one
 * team or the other. Texts it does not know give -1, so the current mode can stay.
 */
#include "RefereeModes.h"
#include "GameState.h"

#include <gtest/gtest.h>

TEST(CoachRefereeModes, TextsToPlayModesForTheLeftSide)
{
    // Looks from the left side, so l means ours and r theirs. Similar beginnings must be kept
    // apart: free_kick_fault_l is not free_kick_l, and time_over is not time_up, although
    // time_up_without_a_team counts as time_up. A goal leads to PM_BeforeKickOff whichever side
    // scored.
    struct Case {
        const char* text;
        int mode; // -1: unchanged
    } cases[] = {
        {"before_kick_off", PM_BeforeKickOff},
        {"kick_off_l", PM_KickOffOurs},
        {"kick_off_r", PM_KickOffTheirs},
        {"kick_in_l", PM_KickInOurs},
        {"kick_in_r", PM_KickInTheirs},
        {"corner_kick_l", PM_CornerKickOurs},
        {"corner_kick_r", PM_CornerKickTheirs},
        {"goal_kick_l", PM_GoalKickOurs},
        {"goal_kick_r", PM_GoalKickTheirs},
        {"free_kick_l", PM_FreeKickOurs},
        {"free_kick_r", PM_FreeKickTheirs},
        {"goalie_catch_ball_l", PM_GoalieCatchOurs},
        {"goalie_catch_ball_r", PM_GoalieCatchTheirs},
        {"drop_ball", PM_DropBall},
        {"offside_l", PM_OffsideOurs},
        {"offside_r", PM_OffsideTheirs},
        {"play_on", PM_PlayOn},
        {"half_time", PM_HalfTime},
        {"time_up", PM_TimeUp},
        {"time_up_without_a_team", PM_TimeUp},
        {"time_extended", PM_TimeExtended},
        {"free_kick_fault_l", PM_FreeKickFaultOurs},
        {"free_kick_fault_r", PM_FreeKickFaultTheirs},
        {"back_pass_l", PM_BackPassOurs},
        {"back_pass_r", PM_BackPassNotOurs},
        {"goal_l_1", PM_BeforeKickOff},
        {"goal_r_3", PM_BeforeKickOff},
        // Texts that change nothing.
        {"time_over", -1},
        {"foul_charge_l", -1},
        {"kick_x", -1},
        {"goal_x", -1},
        {"free_kick", -1},
        {"back_pass", -1},
        {"b", -1},
        {"yellow_card_l_5", -1},
        {"indirect_free_kick_l", -1},
        {"", -1},
        {"corner_kick_x", -1},
        {"kick_in_", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlayModeFromReferee(c.text, 'l', 'r'), c.mode) << c.text;
}

TEST(CoachRefereeModes, RightSideAndUnknownSide)
{
    EXPECT_EQ(PlayModeFromReferee("kick_off_r", 'r', 'l'), PM_KickOffOurs);
    // The same text gives PM_OffsideOurs for a left-side coach.
    EXPECT_EQ(PlayModeFromReferee("offside_l", 'r', 'l'), PM_OffsideTheirs);
    // Before the init reply no side letter is known.
    EXPECT_EQ(PlayModeFromReferee("kick_off_l", '\0', '\0'), -1);
    // Whatever is not our own back pass counts as not ours, so an unknown side still gives a mode
    // here, where kick_off_l gives none.
    EXPECT_EQ(PlayModeFromReferee("back_pass_l", '\0', '\0'), PM_BackPassNotOurs);
    EXPECT_EQ(PlayModeFromReferee("play_on", '\0', '\0'), PM_PlayOn);
}
