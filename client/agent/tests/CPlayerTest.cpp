// The player agent without a network: message kinds, the referee dispatch
// table, the command counters and the connection state.

#include "RecordingPlayer.h"

#include <gtest/gtest.h>

namespace {

// Builds a four-token hear with the time fixed at 0: sender "referee" and message "goal_l_1" give
// "(hear 0 referee goal_l_1)". The token count matters, because a hear of another length stores no
// referee text.
std::string Hear(const std::string& sender, const std::string& message)
{
    return "(hear 0 " + sender + " " + message + ")";
}

struct RefereeCase {
    const char* text;
    const char* hook; // "" when no hook may be called
};

// The table pairs near misses with real modes, so a looser prefix match fails here.
// "time_up_without_a_team" must reach OnTimeUp while "time_over" reaches nothing, and
// "free_kick_fault_l" must not be taken for a free kick of side l. A goal needs a side of l or r,
// so "goal_x_1" calls no hook.
TEST(PlayerDispatch, RefereeTextsReachTheirHooksByTheNamedLettersOnly)
{
    const RefereeCase cases[] = {
        {"before_kick_off", "OnBeforeKickOff"},
        {"half_time", "OnHalfTime"},
        {"time_up", "OnTimeUp"},
        {"time_up_without_a_team", "OnTimeUp"},
        {"time_extended", "OnTimeExtended"},
        {"time_over", ""},
        {"play_on", "OnPlayOn"},
        {"goal_kick_l", "OnGoalKick l"},
        {"goal_kick_r", "OnGoalKick r"},
        {"goal_l_1", "OnGoal l"},
        {"goal_r_12", "OnGoal r"},
        {"goal_x_1", ""},
        {"corner_kick_l", "OnCornerKick l"},
        {"corner_kick_r", "OnCornerKick r"},
        {"free_kick_l", "OnFreeKick l"},
        {"free_kick_fault_l", ""},
        {"foul_r", "OnFoul r"},
        {"foul_charge_l", ""},
        {"offside_l", "OnOffside l"},
        {"kick_off_l", "OnKickOff l"},
        {"kick_off_r", "OnKickOff r"},
        {"kick_in_r", "OnKickIn r"},
        {"kick_of", ""},
        {"k", ""},
        {"drop_ball", ""},
        {"goalie_catch_ball_l", ""},
        {"yellow_card_l_5", ""},
    };
    for (const RefereeCase& c : cases) {
        SCOPED_TRACE(c.text);
        // A new player for each row keeps hooks and refereeText free of what earlier rows left
        // behind.
        CRecordingPlayer player;
        player.ProcessMessage(Hear("referee", c.text));
        // The text is stored even for rows without a hook, such as "drop_ball".
        EXPECT_EQ(player.refereeText, c.text);
        std::vector<std::string> expected;
        // An empty hook leaves the expected list empty, so the comparison then demands no call at
        // all; otherwise it demands exactly one.
        if (*c.hook)
            expected.push_back(c.hook);
        EXPECT_EQ(player.hooks, expected);
    }
}

// The sender comparison is case-sensitive, and a direction such as -170 in the sender's place does
// not count either. The empty refereeText shows that these messages are not stored, which matters
// because a stored text can be dispatched again later.
TEST(PlayerDispatch, OnlyTheExactSenderRefereeIsDispatched)
{
    for (const char* text : {"(hear 0 Referee play_on)", "(hear 0 self play_on)", "(hear 114 -170 play_on)",
                             "(hear 0 online_coach_left (unsupported_clang))"}) {
        SCOPED_TRACE(text);
        CRecordingPlayer player;
        player.ProcessMessage(text);
        EXPECT_TRUE(player.hooks.empty());
        EXPECT_EQ(player.refereeText, "");
    }
}

// Dispatch works from the stored text, not from the message just read. The second hear leaves
// "goal_l_1" in place, so OnGoal runs twice with side l.
TEST(PlayerDispatch, AHearOfAnotherShapeDispatchesThePreviousRefereeTextAgain)
{
    CRecordingPlayer player;
    player.ProcessMessage("(hear 12 referee goal_l_1)");
    player.ProcessMessage("(hear 13 -30 hello there)"); // five tokens: nothing stored
    EXPECT_EQ(player.hooks, (std::vector<std::string>{"OnGoal l", "OnGoal l"}));
}

TEST(PlayerAgent, CountersRestartAtEveryInitReplyButNotAtAReconnectReply)
{
    CRecordingPlayer player;
    player.Dash(100);
    player.Turn(30);
    player.Kick(50, 0);
    player.Kick(50, 0);
    EXPECT_EQ(player.dashCount, 1);
    EXPECT_EQ(player.kickCount, 2);

    player.ProcessMessage("(init l 3 before_kick_off)");
    EXPECT_TRUE(player.connected);
    // One dash, one turn and two kicks were counted before the reply, so a sum of 0 shows that the
    // init reply cleared them.
    EXPECT_EQ(player.dashCount + player.turnCount + player.kickCount, 0);
    EXPECT_EQ(player.world.game.uniformNumber, "3");

    player.Dash(100);
    player.Move(-1, -11); // counts nothing
    // This reply carries a side and a play mode but no number. The side changes from l to r, while
    // the number 3 from the init reply and the dash counted just before must survive.
    player.ProcessMessage("(reconnect r play_on)");
    EXPECT_EQ(player.dashCount, 1);
    EXPECT_EQ(player.world.game.side, 'r');
    EXPECT_EQ(player.world.game.uniformNumber, "3");

    // A second init reply is handled in full again.
    player.ProcessMessage("(init l 4 play_on)");
    EXPECT_EQ(player.dashCount, 0);
    // Two entries for two init replies: the reconnect reply between them must not call
    // OnInitReply.
    EXPECT_EQ(player.hooks, (std::vector<std::string>{"OnInitReply", "OnInitReply"}));
}

TEST(PlayerAgent, MessagesReachTheirReactionsByKindAndOthersNothing)
{
    CRecordingPlayer player;
    // Besides well-formed messages without a reaction, the list holds an empty text, an empty pair
    // of parentheses and a see with one parenthesis too many. None may call a hook or connect the
    // player.
    for (const char* text : {"(error no_more_team_or_player_or_goalie)", "(warning moving_to_opponent_field)",
                             "(score 0 0 0)", "()", "(see 1 ((ball) 2 3)))", "", "(ok synch_see)"})
        player.ProcessMessage(text);
    EXPECT_TRUE(player.hooks.empty());
    EXPECT_FALSE(player.connected);

    player.ProcessMessage("(see 7 ((flag r 0) 67.4 -14) ((ball) 11 -36 0.22 0.2) ((line r) 63.4 80))");
    EXPECT_EQ(player.hooks, (std::vector<std::string>{"OnSee"}));
    EXPECT_EQ(player.world.game.seeTime, 7);
    // 99 is the coordinate the player holds when no ball position is known, so any other value
    // shows that one was worked out. The next see keeps the same flag and line but drops the ball,
    // and both coordinates must return to 99.
    EXPECT_NE(player.ballX, 99.0);

    player.ProcessMessage("(see 8 ((flag r 0) 67.4 -14) ((line r) 63.4 80))");
    EXPECT_EQ(player.ballX, 99.0);
    EXPECT_EQ(player.ballY, 99.0);

    // A refused init leaves the player unconnected.
    player.ProcessMessage("(error illegal_teamname)");
    EXPECT_FALSE(player.connected);
    // Any text of kind 'i' connects, whatever its shape.
    player.ProcessMessage("(init)");
    EXPECT_TRUE(player.connected);
}

TEST(PlayerAgent, CommandsUseTheTemplatesAndAClosedTransportLeavesLastSentAlone)
{
    CRecordingPlayer player;
    // The log hears of commands as a monitor, so their texts can be checked although no connection
    // was opened.
    CCommandLog log(player);
    player.Dash(100);
    player.Move(-30, -10);
    player.Kick(30, -45);
    player.Catch(0);
    player.Turn(-90);
    EXPECT_EQ(log.commands,
              (std::vector<std::string>{"(dash 100.000000)", "(move -30.000000 -10.000000)",
                                        "(kick 30.000000 -45.000000)", "(catch 0.000000)", "(turn -90.000000)"}));
    EXPECT_EQ(player.lastSent, "");
}

} // namespace
