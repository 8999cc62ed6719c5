// Player and coach commands: parsing, replies, hearing, moves, substitutions.

#include <gtest/gtest.h>

#include "PlayerCommand.h"
#include "ServerHarness.h"

namespace {

using sim::PlayMode;

// Fixture with two Reds, one Blue and the Reds' coach already joined. The first number of each
// join is the client's socket; the value kept is the channel that Say, Last and Sent take. Join
// order matters: the Reds come first and get the left side, and red1 joins before red2, so they
// are players 1 and 2 of 'l'.
struct Teams : ServerHarness {
    Teams()
    {
        red1 = Player(1, "(init Reds (version 5) (goalie))");
        red2 = Player(2, "(init Reds (version 5))");
        blue1 = Player(3, "(init Blues (version 5))");
        coach = Coach(4, "(init Reds (version 7))");
        // The positions are written straight into the match, so distances and directions are
        // known: red1 is 10 m from red2 and 30 m from blue1, near enough for blue1 to hear it.
        m().Player('l', 1).pos = {-20, 0};
        m().Player('l', 2).pos = {-10, 0};
        m().Player('r', 1).pos = {10, 0};
    }
    sim::Match& m() { return server.GetMatch(); }
    int red1, red2, blue1, coach;
};

// The parser is tried alone first, then through the server, where a bad command must also draw the
// error reply.
TEST(SimServerCommands, MalformedCommandsGetIllegalCommandForm)
{
    // A decimal point needs a digit after it, so "10." fails here while ".5" passes below.
    for (const char* bad : {"(foo)", "()", "(dash)", "(dash abc)", "(kick 10)", "(move 1)", "(ear off)", "(dash 10.)",
                            "(dash 10", "dash 10", "(turn 1 2)", "(change_view medium)", "(clang (ver 7))"}) {
        EXPECT_FALSE(sim::PlayerCommandParser::Parse(bad).ok) << bad;
    }
    for (const char* good : {"(dash .5)", "(dash +1e2 -90)", "(dash -3.5)", "(turn 30) (dash 50)",
                             "(change_view wide low)", "(ear (on our))", "(ear (off opp partial))",
                             "(say \"hi there\")", "(pointto 10 20)", "(attentionto our 3)", "(done)\n"}) {
        EXPECT_TRUE(sim::PlayerCommandParser::Parse(good).ok) << good;
    }
    Teams t;
    // Commands of one datagram run in order until the first bad one. The neck stops at 10 instead
    // of 30, and the counts are 2 received, (foo) included, and 1 executed; (turn_neck 20) enters
    // neither.
    t.Say(t.red2, "(turn_neck 10) (foo) (turn_neck 20)");
    EXPECT_EQ(t.Last(t.red2), "(error illegal_command_form)");
    EXPECT_NEAR(t.m().Player('l', 2).neck, 10, 1e-9); // the part before the fault took effect
    EXPECT_EQ(t.server.Stats('l', 2).received, 2);
    EXPECT_EQ(t.server.Stats('l', 2).executed, 1);
}

TEST(SimServerCommands, RepliesToSmallCommands)
{
    Teams t;
    t.Say(t.red2, "(clang (ver 7 8))");
    EXPECT_EQ(t.Last(t.red2), "(ok clang (ver 7 8))");
    t.Say(t.red2, "(score)");
    EXPECT_EQ(t.Last(t.red2), "(score 0 0 0)");
    t.Say(t.red2, "(sense_body)");
    EXPECT_EQ(t.Last(t.red2).rfind("(sense_body 0 ", 0), 0u);
    // Last would still return the sense_body here, so silence is shown by the message count
    // staying the same.
    const std::size_t before = t.Sent(t.red2).size();
    t.Say(t.red2, "(change_view narrow high)");
    EXPECT_EQ(t.Sent(t.red2).size(), before); // no reply
    EXPECT_EQ(t.m().Player('l', 2).viewWidth, sim::ViewWidth::Narrow);
    t.Say(t.red2, "(synch_see)");
    EXPECT_EQ(t.Last(t.red2), "(ok synch_see)");
    // Version 5 commands are accepted at the init port too.
    t.server.OnInitDatagram(sim::InitPort::Player, ServerHarness::Peer(2), "(turn_neck -30)");
    EXPECT_NEAR(t.m().Player('l', 2).neck, -30, 1e-9);
}

TEST(SimServerCommands, SayIsHeardNearbyOncePerCycle)
{
    Teams t;
    t.Say(t.red1, "(say hello)");
    EXPECT_EQ(t.Last(t.red1), "(hear 0 self hello)");
    EXPECT_EQ(t.Last(t.red2), "(hear 0 180 hello)"); // speaker behind the listener's body
    EXPECT_EQ(t.Last(t.blue1), "(hear 0 0 hello)");  // a right player starts facing 180
    EXPECT_EQ(t.Last(t.coach), "(hear 0 (p \"Reds\" 1 goalie) \"hello\")");
    // The limit holds for listening players, not for the coach, who still hears "again" below.
    t.Say(t.red1, "(say again)"); // a second teammate message in the cycle is not heard
    EXPECT_EQ(t.Last(t.red2), "(hear 0 180 hello)");
    // The coach hears what players say, so "again" still being its last message shows that this
    // one reached nobody.
    t.Say(t.blue1, "(say toolongmessage)"); // over 10 characters: dropped
    EXPECT_EQ(t.Last(t.coach), "(hear 0 (p \"Reds\" 1 goalie) \"again\")");
    // Searches everything sent to the channel, because after a cycle the last message may be a
    // sensor message. It looks at the whole history, so each check needs a word not said before.
    auto heard = [&](int ch, const std::string& word) {
        for (const auto& m : t.Sent(ch))
            if (m.ends_with(" " + word + ")"))
                return true;
        return false;
    };
    t.m().Player('r', 1).pos = {45, 0}; // 65 m away
    // A new cycle lets red2 hear a teammate again; without it "far" would be lost to the once per
    // cycle limit.
    t.Cycles(1);
    t.Say(t.red1, "(say far)");
    EXPECT_FALSE(heard(t.blue1, "far"));
    EXPECT_TRUE(heard(t.red2, "far"));
    t.Say(t.blue1, "(ear (off opp))");
    // Blue1 is now 10 m from red2, so only its (ear (off opp)) can explain why it misses the word.
    t.m().Player('r', 1).pos = {0, 0};
    t.Cycles(1);
    t.Say(t.red2, "(say muted)");
    EXPECT_FALSE(heard(t.blue1, "muted"));
    EXPECT_TRUE(heard(t.red1, "muted"));
    // "hello", "again" and "far" count, though red2 did not hear the second.
    EXPECT_EQ(t.m().Player('l', 1).counts.say, 3);
}

TEST(SimServerCommands, MovesBeforeKickOffAndMirroring)
{
    Teams t;
    t.Say(t.red2, "(move -10 5)");
    EXPECT_DOUBLE_EQ(t.m().Player('l', 2).pos.x, -10);
    EXPECT_DOUBLE_EQ(t.m().Player('l', 2).pos.y, 5);
    t.Say(t.blue1, "(move -10 5)"); // the right team's frame is turned by 180 degrees
    EXPECT_DOUBLE_EQ(t.m().Player('r', 1).pos.x, 10);
    EXPECT_DOUBLE_EQ(t.m().Player('r', 1).pos.y, -5);
    t.Cycles(1);
    // The move is carried out at once with only a warning; the correction comes with the next
    // cycle.
    t.Say(t.red1, "(move 10 0)");
    EXPECT_EQ(t.Last(t.red1), "(warning moving_to_opponent_field)");
    EXPECT_DOUBLE_EQ(t.m().Player('l', 1).pos.x, 10);
    t.Cycles(1);
    EXPECT_LT(t.m().Player('l', 1).pos.x, 0); // sent back into its own half
    t.m().KickOff('l');
    t.m().ChangeMode(PlayMode::PlayOn);
    t.Say(t.red2, "(move -30 0)"); // ignored during play
    EXPECT_DOUBLE_EQ(t.m().Player('l', 2).pos.x, -10);
}

TEST(SimServerCommands, ByeLeavesTheField)
{
    Teams t;
    t.Say(t.red2, "(bye)");
    EXPECT_FALSE(t.m().Player('l', 2).onField);
    // Counted after the (bye), so that only messages from the following cycles could change it.
    const std::size_t count = t.Sent(t.red2).size();
    t.Cycles(3);
    EXPECT_EQ(t.Sent(t.red2).size(), count);
    EXPECT_EQ(t.server.IsConnected('l', 2), false);
}

TEST(SimServerCoach, RepliesToCoachCommands)
{
    Teams t;
    t.Say(t.coach, "(eye on)");
    EXPECT_EQ(t.Last(t.coach), "(ok eye on)");
    t.Say(t.coach, "(team_names)");
    EXPECT_EQ(t.Last(t.coach), "(ok team_names (team l Reds) (team r Blues))\n");
    t.Say(t.coach, "(check_ball)");
    EXPECT_EQ(t.Last(t.coach), "(ok check_ball 0 in_field)");
    t.Say(t.coach, "(look)");
    // The ball is listed as position and velocity, and a player has body and neck angles after
    // those. Blues 1 shows body 180, the way a right player starts.
    EXPECT_EQ(t.Last(t.coach),
              "(ok look 0 ((g r) 52.5 0) ((g l) -52.5 0) ((b) 0 0 0 0) ((p \"Reds\" 1 goalie) -20 0 0 0 0 0) "
              "((p \"Reds\" 2) -10 0 0 0 0 0) ((p \"Blues\" 1) 10 0 0 0 180 0))");
    // The see_global arrives because of the (eye on) above. Its time is still 0, as cycles before
    // the kick-off do not advance the clock.
    t.Cycles(1);
    EXPECT_EQ(t.Last(t.coach).rfind("(see_global 0 ((g r) 52.5 0) ((g l) -52.5 0) ((b) 0 0 0 0) ", 0), 0u);
    EXPECT_NE(t.Last(t.coach).find("((p \"Blues\" 1) 10 0 0 0 0 0)"), std::string::npos); // body 0 after a cycle
    t.Say(t.coach, "(foo)");
    EXPECT_EQ(t.Last(t.coach), "(error unknown_command)");
    // A known command with a bad argument gets a different error from an unknown one.
    t.Say(t.coach, "(eye maybe)");
    EXPECT_EQ(t.Last(t.coach), "(error illegal_command_form)");
    t.Say(t.coach, "(eye off)");
    EXPECT_EQ(t.Last(t.coach), "(ok eye off)");
}

TEST(SimServerCoach, ChangePlayerTypeAndItsLimits)
{
    Teams t;
    ASSERT_GT(t.Player(5, "(init Blues (version 5))"), 0);
    const int other = t.Coach(6, "(init Blues (version 7))");
    t.Say(t.coach, "(change_player_type 2 3)");
    const auto& sent = t.Sent(t.coach);
    // Stops the test before size() - 2 could wrap around on a shorter list.
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[sent.size() - 2], "(change_player_type 2 3)");
    EXPECT_EQ(sent.back(), "(ok change_player_type 2 3)");
    // The opponents' coach learns which player changed but not the new type.
    EXPECT_EQ(t.Last(other), "(change_player_type 2)");
    EXPECT_EQ(t.m().Player('l', 2).typeId, 3);
    // The first row depends on the change above: type 3 is already held by player 2. Number 9
    // never joined.
    const char* cases[][2] = {
        {"(change_player_type 1 3)", "(warning max_of_that_type_on_field)"},
        {"(change_player_type 1 18)", "(error out_of_range_player_type)"},
        {"(change_player_type 9 4)", "(warning no_such_player)"},
        {"(change_player_type x)", "(error illegal_command_form)"},
    };
    for (const auto& c : cases) {
        t.Say(t.coach, c[0]);
        EXPECT_EQ(t.Last(t.coach), c[1]) << c[0];
    }
    // A coach connecting later learns the types already given.
    t.Say(other, "(bye)");
    const int again = t.Coach(7, "(init Blues (version 7))");
    EXPECT_EQ(t.Last(again), "(change_player_type 2)");
    t.m().KickOff('l');
    t.m().ChangeMode(PlayMode::PlayOn);
    t.Say(t.coach, "(change_player_type 2 4)");
    EXPECT_EQ(t.Last(t.coach), "(warning cannot_sub_while_playon)");
    // After the first kick-off, three substitutions at most.
    t.m().ChangeMode(PlayMode::FreeKickL);
    // Neither the change before the kick-off nor the one refused during play uses up a
    // substitution, so all three succeed and the fourth fails.
    for (int type : {4, 5, 6}) {
        t.Say(t.coach, "(change_player_type 2 " + std::to_string(type) + ")");
        EXPECT_EQ(t.Last(t.coach), "(ok change_player_type 2 " + std::to_string(type) + ")");
    }
    t.Say(t.coach, "(change_player_type 2 7)");
    EXPECT_EQ(t.Last(t.coach), "(warning no_subs_left)");
}

TEST(SimServerCoach, FreeformRulesAndDelivery)
{
    Teams t;
    // Only red2 declares the clang versions it understands; red1 therefore gets
    // (unsupported_clang) in place of the text.
    t.Say(t.red2, "(clang (ver 7 8))");
    t.Say(t.coach, "(say (freeform \"(pos 1 2)\"))");
    EXPECT_EQ(t.Last(t.coach), "(ok say)");
    t.Cycles(1);
    // The cycle also brings other messages, so the coach's words are picked out by their prefix.
    EXPECT_EQ(t.transport.With(t.red2, "(hear 0 online_coach_left").back(),
              "(hear 0 online_coach_left (freeform \"(pos 1 2)\"))");
    EXPECT_EQ(t.transport.With(t.red1, "(hear 0 online_coach_left").back(),
              "(hear 0 online_coach_left (unsupported_clang))");
    EXPECT_TRUE(t.transport.With(t.blue1, "(hear 0 online_coach").empty());
    t.Say(t.coach, "(say (freeform \"" + std::string(129, 'a') + "\"))");
    EXPECT_EQ(t.Last(t.coach), "(error could_not_parse_say)");
    t.Say(t.coach, "(say (freeform \"bad!\"))");
    EXPECT_EQ(t.Last(t.coach), "(error could_not_parse_say)");
    t.m().KickOff('l');
    t.m().ChangeMode(PlayMode::PlayOn);
    // The text is well formed, so the refusal comes from the play mode alone.
    t.Say(t.coach, "(say (freeform \"x\"))");
    EXPECT_EQ(t.Last(t.coach), "(error cannot_say_freeform_while_playon)");
}

} // namespace
