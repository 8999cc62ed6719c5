// The free kick fault: a set-piece taker who touches the ball again after a
// dash, before anybody else touched it.

#include <gtest/gtest.h>

#include <sstream>

#include "Field.h"
#include "GameLogWriter.h"
#include "ServerHarness.h"

namespace {

using sim::PlayMode;

// Three players on two teams with the left side's kick-off set up: the Reds goalie and taker are
// left 1 and 2, the Blues player is right 1. The taker is placed after KickOff, half a metre
// behind the centre spot and facing along x, so the next kick command takes the kick-off.
struct KickOffScene : ServerHarness {
    explicit KickOffScene(sim::Settings s = Quiet()) : ServerHarness(s)
    {
        keeper = Player(1, "(init Reds (version 5) (goalie))");
        taker = Player(2, "(init Reds (version 5))");
        opp = Player(3, "(init Blues (version 5))");
        m().Player('l', 1).pos = {-50, 0};
        m().Player('r', 1).pos = {20, 10};
        m().KickOff('l');
        sim::PlayerBody& t = m().Player('l', 2);
        t.pos = {-0.5, 0};
        t.body = 0;
    }
    sim::Match& m() { return server.GetMatch(); }
    // Searches from the newest hear message back, so other players' messages are passed over. In
    // "(hear 0 referee kick_off_l)" the match is at 7; skipping the 9 characters of " referee "
    // and dropping the closing bracket leaves "kick_off_l". The result is empty if the referee was
    // not heard.
    std::string LastReferee(int ch)
    {
        const auto heard = transport.With(ch, "(hear ");
        for (auto it = heard.rbegin(); it != heard.rend(); ++it) {
            const auto at = it->find(" referee ");
            if (at != std::string::npos)
                return it->substr(at + 9, it->size() - at - 10);
        }
        return {};
    }
    // The state word of a player in the game log's show line.
    std::string LoggedState(char side, int unum)
    {
        const std::string line = sim::GameLogWriter::ShowLine(m());
        // The bracket after the number keeps player 1 from matching player 11. The two words after
        // the slot are the player's type and its state, as in "((l 2) 1 0x1 ".
        const std::string slot = std::string("((") + side + " " + std::to_string(unum) + ") ";
        const auto at = line.find(slot);
        if (at == std::string::npos)
            return {};
        std::istringstream in(line.substr(at + slot.size()));
        std::string type, state;
        in >> type >> state;
        return state;
    }
    int keeper = -1, taker = -1, opp = -1;
};

// Each row takes the kick-off, optionally puts something between, then touches the ball again. The
// rows without a fault mark the rule's limits: a second kick with no dash before it, a teammate's
// touch in between, and the rule switched off.
TEST(SimServerFreeKickFault, TakerTouchingAgainAfterADash)
{
    enum class Between { Nothing, Dash, OtherKicks };
    enum class Again { Kick, Tackle, RunIntoBall };
    struct Case {
        const char* name;
        Between between;
        Again again;
        bool rule;
        bool fault;
    };
    const Case cases[] = {
        {"compound kick", Between::Nothing, Again::Kick, true, false},
        {"dash, then kick", Between::Dash, Again::Kick, true, true},
        {"dash, then run into the ball", Between::Dash, Again::RunIntoBall, true, true},
        {"dash, then tackle", Between::Dash, Again::Tackle, true, true},
        {"a teammate kicked in between", Between::OtherKicks, Again::Kick, true, false},
        {"rule off", Between::Dash, Again::Kick, false, false},
    };
    for (const Case& c : cases) {
        sim::Settings s = ServerHarness::Quiet();
        s.server.free_kick_faults = c.rule;
        // A new scene for each row, so no mode, ball or touch carries over from the row before.
        KickOffScene g(s);
        g.Say(g.taker, "(kick 10 0)");
        ASSERT_EQ(g.m().Mode(), PlayMode::PlayOn) << c.name;
        g.Cycles(1);
        if (c.between == Between::Dash) {
            g.Say(g.taker, "(dash 30)");
            g.Cycles(1);
        } else if (c.between == Between::OtherKicks) {
            // The goalie stands half a metre beyond the ball and faces back at it, so its weak
            // kick reaches the ball and hardly moves it. The taker dashes here as well, which
            // leaves the goalie's touch as the difference from the fault row.
            sim::PlayerBody& k = g.m().Player('l', 1);
            k.pos = g.m().Ball().pos + sim::Vector2{0.5, 0};
            k.body = 180;
            g.Say(g.keeper, "(kick 1 0)");
            g.Say(g.taker, "(dash 30)");
            g.Cycles(1);
        }
        const sim::Vector2 ball = g.m().Ball().pos;
        if (c.again == Again::Kick) {
            // Checks the row's own setup: with the ball out of reach, a row that expects no fault
            // could pass without a second touch.
            ASSERT_LE(sim::Distance(g.m().Player('l', 2).pos, ball), 1.085) << c.name;
            g.Say(g.taker, "(kick 10 0)");
        } else if (c.again == Again::Tackle) {
            g.Say(g.taker, "(tackle 50)");
        } else {
            // A kick or tackle is judged as soon as the command arrives, but running into the ball
            // needs a cycle of movement. The ball is stopped and the taker put 0.6 behind it, so
            // the dash goes straight into it.
            g.m().Ball().vel = {};
            g.m().Player('l', 2).pos = ball - sim::Vector2{0.6, 0};
            g.Say(g.taker, "(dash 100)");
            g.Cycles(1);
        }
        EXPECT_EQ(g.m().Mode(), c.fault ? PlayMode::FreeKickFaultL : PlayMode::PlayOn) << c.name;
        if (c.fault) {
            EXPECT_EQ(g.LastReferee(g.opp), "free_kick_fault_l") << c.name;
            EXPECT_EQ(g.m().Ball().vel.Length(), 0.0) << c.name;
            if (c.again == Again::Kick) {
                EXPECT_EQ(g.m().Ball().pos.x, ball.x) << c.name; // the kick did not move it
            }
        }
    }
}

// Follows one fault from the whistle to the other side's free kick, with the clock, the ball, the
// logged state and the command counts checked on the way.
TEST(SimServerFreeKickFault, ThirtyFrozenCyclesThenTheOthersFreeKick)
{
    KickOffScene g;
    g.Say(g.taker, "(kick 10 0)");
    g.Cycles(1);
    g.Say(g.taker, "(dash 30)");
    g.Cycles(1);
    g.Say(g.taker, "(kick 10 0)");
    ASSERT_EQ(g.m().Mode(), PlayMode::FreeKickFaultL);
    const sim::Vector2 spot = g.m().Ball().pos;
    const int t = g.m().Time();
    EXPECT_EQ(g.LoggedState('l', 2), "0x8001"); // on the field, free kick fault
    // The goalie has 0x8 plus 0x1 for being on the field. The fault bit 0x8000 is on the taker,
    // not on its teammate.
    EXPECT_EQ(g.LoggedState('l', 1), "0x9");
    // A kick during the pause is received but not executed: the ball stays.
    sim::PlayerBody& o = g.m().Player('r', 1);
    // Half a metre from the ball and facing it, so that distance is not what stops the kick.
    o.pos = spot + sim::Vector2{0.5, 0};
    o.body = 180;
    const sim::PlayerStats before = g.server.Stats('r', 1);
    g.Say(g.opp, "(kick 100 0)");
    EXPECT_EQ(g.server.Stats('r', 1).received, before.received + 1);
    EXPECT_EQ(g.server.Stats('r', 1).executed, before.executed);
    // The fault mode still holds after 30 cycles, and the 31st gives the free kick. Time stays at
    // t throughout.
    g.Cycles(30);
    EXPECT_EQ(g.m().Mode(), PlayMode::FreeKickFaultL);
    EXPECT_EQ(g.m().Time(), t);
    EXPECT_EQ(g.m().Ball().pos.x, spot.x);
    EXPECT_EQ(g.m().Ball().pos.y, spot.y);
    g.Cycles(1);
    EXPECT_EQ(g.m().Mode(), PlayMode::FreeKickR);
    EXPECT_EQ(g.LastReferee(g.keeper), "free_kick_r");
    EXPECT_EQ(g.m().Time(), t);
    EXPECT_EQ(g.m().Ball().pos.x, spot.x);
    EXPECT_EQ(g.LoggedState('l', 2), "0x1");
    // One sense_body came with the cycle that reached t and 31 with the cycles since, 32 in all:
    // the players keep hearing from the server while the clock stands. The space after the time
    // keeps a time such as 2 from matching 20.
    EXPECT_EQ(g.transport.With(g.taker, "(sense_body " + std::to_string(t) + " ").size(), 32u);
}

TEST(SimServerFreeKickFault, SpotIsInsideThePitchAndOutOfThePenaltyAreas)
{
    // A goal kick's taker dribbles inside its own penalty area.
    KickOffScene g;
    g.m().ChangeMode(PlayMode::GoalKickL);
    g.m().Ball().pos = {-47, 9.16};
    sim::PlayerBody& k = g.m().Player('l', 1);
    k.pos = {-47.5, 9.16};
    k.body = 0;
    g.Say(g.keeper, "(kick 5 0)");
    g.Cycles(1);
    // The ball has not left the penalty area, so the goal kick is still on. The fault below
    // therefore comes from this mode and not from PlayOn.
    ASSERT_EQ(g.m().Mode(), PlayMode::GoalKickL);
    g.Say(g.keeper, "(dash 20)");
    g.Cycles(1);
    g.Say(g.keeper, "(kick 5 0)");
    ASSERT_EQ(g.m().Mode(), PlayMode::FreeKickFaultL);
    EXPECT_FALSE(sim::InPenaltyArea(g.m().Ball().pos, 'l'));
    // The touch was near x = -47, so the spot has been moved forward, out of the area, and is not
    // where the fault happened.
    EXPECT_NEAR(g.m().Ball().pos.x, -35.9, 1e-9);
}

} // namespace
