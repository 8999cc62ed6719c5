// Referee situations: what the players hear, where the ball goes, the clock.

#include <gtest/gtest.h>

#include <algorithm>

#include "Field.h"
#include "Numbers.h"
#include "ServerHarness.h"

namespace {

using sim::PlayMode;

// Plays scripted referee situations against a SimServer and checks the mode, the texts heard, the
// ball's spot and the clock. A test connects its clients through Game, brings the match into open
// play, writes positions, velocities and the last touch straight into the match, then runs cycles
// or sends client commands. Most calls fall inside a cycle, so a placed ball changes nothing until
// Cycles runs, while a catch or kick sent with Say can change the mode at once. State written to
// the match carries over between steps, so table-driven tests build a fresh Game for each row.
struct Game : ServerHarness {
    // The order of the inits fixes the uniform numbers the tests rely on: goalie is left 1, mate
    // is left 2 and opp is right 1. Connecting another Reds player before these would shift the
    // numbers under the tests.
    explicit Game(sim::Settings s = Quiet()) : ServerHarness(s)
    {
        goalie = Player(1, "(init Reds (version 5) (goalie))");
        mate = Player(2, "(init Reds (version 5))");
        opp = Player(3, "(init Blues (version 5))");
        coach = Coach(4, "(init Reds (version 7))");
        Say(coach, "(eye on)");
        m().Player('l', 1).pos = {-50, 0};
        m().Player('l', 2).pos = {-10, 10};
        m().Player('r', 1).pos = {10, -10};
    }
    sim::Match& m() { return server.GetMatch(); }
    // Kicking off for the left side first matters beyond the start: it makes the second half the
    // right side's kick-off, which the half-time tests expect. The mode is then forced to play on,
    // so no one has to take the kick.
    void PlayOn()
    {
        m().KickOff('l');
        m().ChangeMode(PlayMode::PlayOn);
    }
    // The referee texts a channel heard, in order.
    std::vector<std::string> Referee(int ch)
    {
        std::vector<std::string> out;
        for (const auto& s : transport.With(ch, "(hear ")) {
            const auto at = s.find(" referee ");
            // The 9 skips " referee " with its two spaces, and the 10 also drops the closing
            // parenthesis. "(hear 120 referee goal_l_1)" thus gives "goal_l_1".
            if (at != std::string::npos)
                out.push_back(s.substr(at + 9, s.size() - at - 10));
        }
        return out;
    }
    std::string LastReferee(int ch)
    {
        const auto all = Referee(ch);
        return all.empty() ? std::string() : all.back();
    }
    // Pass 0 as lastTouch for a ball nobody has touched. The player number is fixed at 2, so with
    // 'l' the toucher is mate and not the goalie, which is what makes a later catch a back pass.
    // The ball moves only when a cycle runs.
    void Shoot(sim::Vector2 from, sim::Vector2 vel, char lastTouch)
    {
        m().Ball().pos = from;
        m().Ball().vel = vel;
        m().SetLastTouch(lastTouch, 2);
    }
    int goalie = -1, mate = -1, opp = -1, coach = -1;
};

// One goal followed through the whole stoppage: the score, the frozen clock, and the kick-off for
// the side that conceded.
TEST(SimServerReferee, GoalFreezesTimeThenKickOff)
{
    Game g;
    g.PlayOn();
    g.m().SetTime(120);
    g.m().Player('r', 1).pos = {-5, 0}; // in the wrong half at the restart
    g.Shoot({52.0, 1.0}, {1.0, 0.0}, 'l');
    g.Cycles(1);
    EXPECT_EQ(g.m().Mode(), PlayMode::GoalL);
    EXPECT_EQ(g.m().Score('l'), 1);
    EXPECT_EQ(g.LastReferee(g.opp), "goal_l_1");
    const int t = g.m().Time();
    g.Cycles(50);
    EXPECT_EQ(g.m().Time(), t); // frozen during the stoppage
    EXPECT_EQ(g.m().Mode(), PlayMode::GoalL);
    // The cycle of the goal and the 50 frozen ones all carry the same time, hence 51 sense_body
    // messages. A client can't tell these cycles apart by their time.
    EXPECT_EQ(g.transport.With(g.mate, "(sense_body " + std::to_string(t) + " ").size(), 51u);
    g.Cycles(1);
    EXPECT_EQ(g.m().Mode(), PlayMode::KickOffR);
    EXPECT_EQ(g.LastReferee(g.mate), "kick_off_r");
    // The restart is announced at the time of the goal, since the clock has not moved yet.
    EXPECT_EQ(g.transport.With(g.mate, "(hear " + std::to_string(t) + " referee kick_off_r)").size(), 1u);
    // He was put at x = -5, so a positive x shows that the restart moved him back into his own
    // half.
    EXPECT_GT(g.m().Player('r', 1).pos.x, 0);
    EXPECT_DOUBLE_EQ(g.m().Ball().pos.x, 0);
    // The coach hears it too, in its own form.
    EXPECT_EQ(g.transport.With(g.coach, "(hear " + std::to_string(t) + " referee goal_l_1)").size(), 1u);
}

// The side that did not touch the ball last gets the restart. Over the goal line, a defender's
// touch gives a corner and an attacker's a goal kick, so the rows at (52.4, 20) differ only in
// lastTouch.
TEST(SimServerReferee, KickInCornerAndGoalKick)
{
    struct Case {
        sim::Vector2 from, vel;
        char lastTouch;
        PlayMode mode;
        const char* text;
        sim::Vector2 spot;
    };
    // Each ball starts just inside a line and crosses it in one cycle: 33.9 + 0.5 = 34.4 passes
    // the touchline at 34, and 52.4 + 0.5 = 52.9 the goal line at 52.5. The y of 20 keeps the ball
    // well clear of the goal. Corner spots lie 1 m inside both lines, and a spot takes the y sign
    // of the side where the ball went out.
    const Case cases[] = {
        {{10, 33.9}, {0, 0.5}, 'r', PlayMode::KickInL, "kick_in_l", {10, 34}},
        {{-10, -33.9}, {0, -0.5}, 'l', PlayMode::KickInR, "kick_in_r", {-10, -34}},
        {{52.4, 20}, {0.5, 0}, 'r', PlayMode::CornerKickL, "corner_kick_l", {51.5, 33}},
        {{-52.4, -20}, {-0.5, 0}, 'l', PlayMode::CornerKickR, "corner_kick_r", {-51.5, -33}},
        {{52.4, 20}, {0.5, 0}, 'l', PlayMode::GoalKickR, "goal_kick_r", {47, 9.16}},
        {{-52.4, -20}, {-0.5, 0}, 'r', PlayMode::GoalKickL, "goal_kick_l", {-47, -9.16}},
    };
    for (const Case& c : cases) {
        Game g;
        g.PlayOn();
        g.Shoot(c.from, c.vel, c.lastTouch);
        g.Cycles(1);
        EXPECT_EQ(g.m().Mode(), c.mode) << c.text;
        EXPECT_EQ(g.LastReferee(g.mate), c.text);
        EXPECT_NEAR(g.m().Ball().pos.x, c.spot.x, 1e-6) << c.text;
        EXPECT_NEAR(g.m().Ball().pos.y, c.spot.y, 1e-6) << c.text;
    }
}

// Without a last touch no side can be given the kick-in, so the ball is dropped and play goes on
// within the same cycle. Both texts are heard, drop_ball before play_on.
TEST(SimServerReferee, NobodyTouchedGivesDropBall)
{
    Game g;
    g.PlayOn();
    g.Shoot({0, 33.9}, {0, 0.5}, 0);
    g.Cycles(1);
    const auto heard = g.Referee(g.mate);
    ASSERT_GE(heard.size(), 2u);
    EXPECT_EQ(heard[heard.size() - 2], "drop_ball");
    EXPECT_EQ(heard.back(), "play_on");
}

TEST(SimServerReferee, GoalKickAttackersLeaveAndPlayOnWhenBallLeavesArea)
{
    Game g;
    g.PlayOn();
    g.m().Player('l', 2).pos = {45, 5}; // an attacker inside the right penalty area
    // At y = 10.1 the ball passes outside the goal, and the left side's touch makes it a goal kick
    // for the right.
    g.Shoot({52.4, 3 + 7.1}, {0.5, 0}, 'l');
    g.Cycles(1);
    ASSERT_EQ(g.m().Mode(), PlayMode::GoalKickR);
    // The first cycle only needs to call the goal kick; the attacker's place is checked after one
    // more.
    g.Cycles(1);
    EXPECT_FALSE(sim::InPenaltyArea(g.m().Player('l', 2).pos, 'r'));
    // The right player kicks the ball out of the area: play on only then.
    sim::PlayerBody& taker = g.m().Player('r', 1);
    // The taker stands on the goal-line side of the ball and faces 180 degrees, so a kick at angle
    // 0 sends it up the field and out of the area.
    taker.pos = g.m().Ball().pos + sim::Vector2{0.5, 0};
    taker.body = 180;
    g.Say(g.opp, "(kick 100 0)");
    // The kick alone does not end a goal kick: the ball is still inside the area here.
    EXPECT_EQ(g.m().Mode(), PlayMode::GoalKickR);
    // The bound of ten cycles makes the test fail rather than hang if the ball never gets out.
    for (int i = 0; i < 10 && g.m().Mode() == PlayMode::GoalKickR; ++i)
        g.Cycles(1);
    EXPECT_EQ(g.m().Mode(), PlayMode::PlayOn);
    EXPECT_FALSE(sim::InPenaltyArea(g.m().Ball().pos, 'r'));
}

// Follows a legal catch: the two announcements, the limit on moves with the ball, and the kick
// that releases it.
TEST(SimServerReferee, GoalieCatchThenFreeKick)
{
    Game g;
    g.PlayOn();
    sim::PlayerBody& keeper = g.m().Player('l', 1);
    // A catch that misses counts for nothing (sense_body's catch counter).
    g.Shoot({-40, 10}, {}, 'r');
    g.Say(g.goalie, "(catch 0)");
    EXPECT_EQ(keeper.counts.catchBall, 0);
    g.Cycles(5); // catch_ban_cycle
    keeper.pos = {-48, 0};
    keeper.body = 0;
    // The ball lies 0.8 m in front of the keeper, within reach of a catch straight ahead. The last
    // touch has to be the opponents', or the catch would be a back pass.
    g.Shoot({-47.2, 0}, {-0.1, 0}, 'r');
    g.Say(g.goalie, "(catch 0)");
    EXPECT_EQ(keeper.counts.catchBall, 1);
    // No cycle has run since the catch, so the free kick is given while the command is handled.
    EXPECT_EQ(g.m().Mode(), PlayMode::FreeKickL);
    auto heard = g.Referee(g.opp);
    ASSERT_GE(heard.size(), 2u);
    EXPECT_EQ(heard[heard.size() - 2], "goalie_catch_ball_l");
    EXPECT_EQ(heard.back(), "free_kick_l");
    EXPECT_TRUE(g.m().BallHeld());
    // Two moves allowed, the third refused.
    g.Say(g.goalie, "(move -45 5)");
    g.Cycles(1);
    g.Say(g.goalie, "(move -46 -5)");
    g.Cycles(1);
    g.Say(g.goalie, "(move -47 0)");
    EXPECT_EQ(g.Last(g.goalie), "(error too_many_moves)");
    // The y of the second move still stands; the refused one would have set it to 0.
    EXPECT_NEAR(g.m().Player('l', 1).pos.y, -5, 1e-9);
    g.Cycles(1);
    // The kick puts the ball in play.
    g.Say(g.goalie, "(kick 80 0)");
    EXPECT_EQ(g.m().Mode(), PlayMode::PlayOn);
    EXPECT_FALSE(g.m().BallHeld());
}

// The keeper at x = -30 is outside his area, so the catch itself is the fault. The fault mode
// lasts 30 cycles with the clock stopped, and the 31st gives the other side its free kick.
TEST(SimServerReferee, CatchOutsideThePenaltyAreaIsAFault)
{
    Game g;
    g.PlayOn();
    sim::PlayerBody& keeper = g.m().Player('l', 1);
    keeper.pos = {-30, 0};
    keeper.body = 0;
    g.Shoot({-29.2, 0}, {}, 'r');
    g.Say(g.goalie, "(catch 0)");
    EXPECT_EQ(g.m().Mode(), PlayMode::CatchFaultL);
    const int t = g.m().Time();
    g.Cycles(30);
    EXPECT_EQ(g.m().Mode(), PlayMode::CatchFaultL);
    g.Cycles(1);
    EXPECT_EQ(g.m().Mode(), PlayMode::FreeKickR);
    EXPECT_EQ(g.m().Time(), t);
    EXPECT_EQ(g.LastReferee(g.mate), "free_kick_r");
}

// A kick-in that nobody takes must not block the match. After 101 further cycles the referee has
// dropped the ball and play is on again.
TEST(SimServerReferee, SetPieceNotTakenGivesDropBall)
{
    Game g;
    g.PlayOn();
    g.Shoot({10, 33.9}, {0, 0.5}, 'r');
    g.Cycles(1);
    ASSERT_EQ(g.m().Mode(), PlayMode::KickInL);
    g.Cycles(101);
    EXPECT_EQ(g.m().Mode(), PlayMode::PlayOn);
    const auto heard = g.Referee(g.mate);
    EXPECT_EQ(heard[heard.size() - 2], "drop_ball");
    for (char side : {'l', 'r'}) {
        EXPECT_GE(sim::Distance(g.m().Player(side, 1).pos, g.m().Ball().pos), 9.15 - 1e-6);
    }
}

// With auto_mode on, the referee starts the second half by itself after kick_off_wait cycles, and
// the clock stays at 3000 during the wait.
TEST(SimServerReferee, HalfTimeThenSecondHalfKickOff)
{
    sim::Settings s = ServerHarness::Quiet();
    s.server.auto_mode = true;
    s.server.kick_off_wait = 5;
    Game g(s);
    g.PlayOn();
    g.m().Player('l', 2).pos = {20, 0}; // in the opponents' half
    g.m().Player('l', 2).stamina = 1000;
    g.m().SetTime(2999);
    g.Cycles(1);
    EXPECT_EQ(g.m().Time(), 3000);
    EXPECT_EQ(g.m().Mode(), PlayMode::BeforeKickOff);
    const auto heard = g.Referee(g.mate);
    EXPECT_EQ(heard[heard.size() - 2], "half_time");
    EXPECT_EQ(heard.back(), "before_kick_off");
    EXPECT_LT(g.m().Player('l', 2).pos.x, 0);
    g.Cycles(3); // the half-time cycle is the first of the kick-off wait
    EXPECT_EQ(g.m().Mode(), PlayMode::BeforeKickOff);
    // This is the fifth cycle of the wait: the half-time cycle, three more, then this one.
    g.Cycles(1);
    EXPECT_EQ(g.m().Mode(), PlayMode::KickOffR);
    EXPECT_EQ(g.LastReferee(g.goalie), "kick_off_r");
    EXPECT_DOUBLE_EQ(g.m().Player('l', 2).stamina, 8000); // restored at the half's kick-off
    EXPECT_EQ(g.m().Time(), 3000);
}

// Extra time needs both a draw and extra halves left to play. The rows take away one condition at
// a time: a 1-0 lead, then no extra halves, then both conditions met.
TEST(SimServerReferee, TimeUpEndsTheMatch)
{
    struct Case {
        int scoreL;
        int extraHalves;
        const char* first;
        PlayMode mode;
    };
    const Case cases[] = {
        {1, 2, "time_up", PlayMode::TimeOver},
        {0, 0, "time_up", PlayMode::TimeOver},
        {0, 2, "time_extended", PlayMode::BeforeKickOff},
    };
    for (const Case& c : cases) {
        sim::Settings s = ServerHarness::Quiet();
        s.server.nr_extra_halfs = c.extraHalves;
        s.server.game_over_wait = 3;
        // Presets the left side's score, so a lead needs no goal played.
        s.server.start_goal_l = c.scoreL;
        Game g(s);
        g.PlayOn();
        g.m().SetTime(2999);
        g.Cycles(1); // half time
        // The server does not run in auto mode here, so the second half is started by hand.
        g.m().KickOff('r');
        g.m().ChangeMode(PlayMode::PlayOn);
        g.m().SetTime(5999);
        g.Cycles(1);
        EXPECT_EQ(g.m().Mode(), c.mode) << c.first;
        const auto heard = g.Referee(g.mate);
        EXPECT_EQ(heard[heard.size() - 2], c.first);
        if (c.mode == PlayMode::TimeOver) {
            EXPECT_EQ(heard.back(), "time_over");
            g.Cycles(3);
            EXPECT_TRUE(g.server.Finished());
        }
    }
}

// Uses the plain harness because Game would connect an opponent. Two halves of 10 cycles end at
// time 20, where exactly two referee texts are expected.
TEST(SimServerReferee, TimeUpWithoutATeam)
{
    sim::Settings s = ServerHarness::Quiet();
    s.server.half_time = 1; // 10 cycles
    s.server.auto_mode = true;
    s.server.kick_off_wait = 1;
    ServerHarness h(s);
    const int ch = h.Player(1, "(init Solo (version 5))");
    h.server.GetMatch().KickOff('l');
    for (int i = 0; i < 40 && h.server.GetMatch().Mode() != PlayMode::TimeOver; ++i)
        h.Cycles(1);
    const auto heard = h.transport.With(ch, "(hear 20 referee ");
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], "(hear 20 referee time_up_without_a_team)");
    EXPECT_EQ(heard[1], "(hear 20 referee time_over)");
}

// With connect_wait at 10, nine cycles still wait and the tenth kicks off. Player types are handed
// out at that point, in order from 0 on each side.
TEST(SimServerReferee, AutoModeKicksOffAndAssignsTypes)
{
    sim::Settings s = ServerHarness::Quiet();
    s.server.auto_mode = true;
    s.server.connect_wait = 10;
    Game g(s);
    const int other = g.Coach(5, "(init Blues (version 7))");
    g.Cycles(9);
    EXPECT_EQ(g.m().Mode(), PlayMode::BeforeKickOff);
    g.Cycles(1);
    EXPECT_EQ(g.m().Mode(), PlayMode::KickOffL);
    EXPECT_EQ(g.m().Player('l', 1).typeId, 0); // the goalie first
    EXPECT_EQ(g.m().Player('l', 2).typeId, 1);
    EXPECT_EQ(g.m().Player('r', 1).typeId, 0);
    EXPECT_EQ(g.transport.With(g.coach, "(change_player_type 2 1)").size(), 1u);
    // The other side's coach learns that player 2 changed but not to which type, so the message
    // lacks the last number.
    EXPECT_EQ(g.transport.With(other, "(change_player_type 2)").size(), 1u);
    // A v5 player's effort shows its type's maximum.
    g.Cycles(1);
    const std::string effort = sim::FormatNumber(g.m().Types()[1].effort_max);
    EXPECT_EQ(g.transport.With(g.mate, "(sense_body").back().find("(stamina 8000 " + effort + ")") != std::string::npos,
              true);
}

} // namespace

namespace {

TEST(SimServerReferee, OffsideCalledWhenTheCandidateReachesTheBall)
{
    Game g;
    g.PlayOn();
    sim::PlayerBody& kicker = g.m().Player('l', 1);
    sim::PlayerBody& runner = g.m().Player('l', 2);
    sim::PlayerBody& defender = g.m().Player('r', 1);
    kicker.pos = {0, 0};
    kicker.body = 0;
    runner.pos = {20, 3};   // beyond the second-last opponent
    defender.pos = {10, 0}; // the only opponent: no second-last, so the ball and halfway decide
    g.m().Ball().pos = {0.5, 0};
    g.m().Ball().vel = {};
    // At the kick the runner is ahead of both the ball at 0.5 and the halfway line. That alone
    // stops nothing, as the next check shows.
    g.Say(g.goalie, "(kick 100 0)");
    ASSERT_EQ(g.m().Mode(), PlayMode::PlayOn);
    // The ball rolls on toward the runner; it is called when he reaches it.
    runner.pos = {6, 0};
    for (int i = 0; i < 5 && g.m().Mode() == PlayMode::PlayOn; ++i)
        g.Cycles(1);
    EXPECT_EQ(g.m().Mode(), PlayMode::OffsideL);
    EXPECT_EQ(g.LastReferee(g.opp), "offside_l");
    const int t = g.m().Time();
    g.Cycles(30);
    EXPECT_EQ(g.m().Mode(), PlayMode::OffsideL);
    // As with a catch fault, the call stands for 30 cycles on a stopped clock and the 31st gives
    // the free kick.
    g.Cycles(1);
    EXPECT_EQ(g.m().Mode(), PlayMode::FreeKickR);
    EXPECT_EQ(g.m().Time(), t);
}

// Two ways to stay onside: not being beyond the second-last opponent at the kick, or receiving the
// ball from a kick-in.
TEST(SimServerReferee, NoOffsideBehindTheLineOrFromAKickIn)
{
    for (bool fromKickIn : {false, true}) {
        Game g;
        g.PlayOn();
        sim::PlayerBody& kicker = g.m().Player('l', 1);
        sim::PlayerBody& runner = g.m().Player('l', 2);
        kicker.pos = {0, 0};
        kicker.body = 0;
        // A second opponent is needed so that there is a second-last one to measure against.
        ASSERT_GT(g.Player(8, "(init Blues (version 5) (goalie))"), 0);
        g.m().Player('r', 1).pos = {30, 0}; // the second-last opponent
        g.m().Player('r', 2).pos = {50, 0}; // the last one
        // At x = 20 the runner is ahead of the ball but behind the opponent at 30. At x = 40 he is
        // beyond him, so only the kick-in spares him.
        runner.pos = fromKickIn ? sim::Vector2{40, 3} : sim::Vector2{20, 3};
        g.m().Ball().pos = {0.5, 0};
        g.m().Ball().vel = {};
        if (fromKickIn)
            g.m().ChangeMode(PlayMode::KickInL);
        g.Say(g.goalie, "(kick 100 0)");
        runner.pos = {6, 0};
        g.Cycles(5);
        EXPECT_EQ(g.m().Mode(), PlayMode::PlayOn) << fromKickIn;
    }
}

} // namespace

// The rows of the referee's table not covered above, one scripted case each.
namespace {

TEST(SimServerReferee, KickOffKeepsOpponentsAwayAndEveryoneInOwnHalf)
{
    Game g;
    g.m().Player('r', 1).pos = {-3, 2}; // opponent inside the circle, in the wrong half
    g.m().Player('l', 2).pos = {4, 7};  // kicking side, in the opponents' half
    g.m().KickOff('l');
    g.Cycles(1);
    EXPECT_EQ(g.m().Mode(), PlayMode::KickOffL);
    // He started about 3.6 m from the centre, so both the circle and the half-way rule have to
    // move him.
    const sim::Vector2 opp = g.m().Player('r', 1).pos;
    EXPECT_GE(opp.Length(), 9.15);
    EXPECT_GE(opp.x, 0);
    EXPECT_LT(g.m().Player('l', 2).pos.x, 0);
    EXPECT_DOUBLE_EQ(g.m().Player('l', 2).pos.y, 7); // just inside, at the same y
}

TEST(SimServerReferee, GoalIsJudgedWhereTheBallCrossesTheLine)
{
    struct Case {
        sim::Vector2 from, vel;
        PlayMode mode;
    };
    // 7.07 = half the goal width plus a post: judged at x = 52.585, not where the ball ends.
    const Case cases[] = {
        {{52.4, 7.0}, {1.0, 0.2}, PlayMode::GoalL},      // crosses at y 7.037, ends at 7.2
        {{52.4, 7.06}, {1.0, 0.2}, PlayMode::GoalKickR}, // crosses at y 7.097
        {{-52.4, -7.0}, {-1.0, -0.2}, PlayMode::GoalR},
    };
    for (const Case& c : cases) {
        Game g;
        g.PlayOn();
        // The left side touches last in all rows. That makes the near miss a goal kick and not a
        // corner, and the last row an own goal that still counts for the right.
        g.Shoot(c.from, c.vel, 'l');
        g.Cycles(1);
        EXPECT_EQ(g.m().Mode(), c.mode) << c.from.y;
    }
}

TEST(SimServerReferee, OutOfPlaySpotsAndTheirSides)
{
    struct Case {
        sim::Vector2 from, vel;
        char lastTouch;
        const char* text;
        sim::Vector2 spot;
    };
    // In the first row the ball ends at (52.58, 34.1): short of 52.585, so it is out over the
    // touchline and not the goal line. Its last text is play_on because that follows drop_ball.
    const Case cases[] = {
        {{52.45, 33.9}, {0.13, 0.2}, 0, "play_on", {52.5, 34}}, // drop ball, clipped to the corner
        {{52.4, -20}, {0.5, 0}, 0, "goal_kick_r", {47, -9.16}}, // nobody touched: goal kick
        {{-52.4, 20}, {-0.5, 0}, 'l', "corner_kick_r", {-51.5, 33}},
    };
    for (const Case& c : cases) {
        Game g;
        g.PlayOn();
        g.Shoot(c.from, c.vel, c.lastTouch);
        g.Cycles(1);
        EXPECT_EQ(g.LastReferee(g.mate), c.text);
        EXPECT_NEAR(g.m().Ball().pos.x, c.spot.x, 1e-6) << c.text;
        EXPECT_NEAR(g.m().Ball().pos.y, c.spot.y, 1e-6) << c.text;
    }
}

// The set piece must hold while the ball rests, even as a defender about 2.2 m away is pushed back
// to 9.15 m.
TEST(SimServerReferee, SetPiecesKeepDefendersAwayUntilTheBallMoves)
{
    for (PlayMode mode : {PlayMode::KickInL, PlayMode::FreeKickL, PlayMode::CornerKickL, PlayMode::IndirectFreeKickL}) {
        Game g;
        g.PlayOn();
        g.m().Ball().pos = {10, 0};
        g.m().ChangeMode(mode);
        g.m().Player('r', 1).pos = {12, 1};
        g.Cycles(1);
        EXPECT_GE(sim::Distance(g.m().Player('r', 1).pos, g.m().Ball().pos), 9.15);
        EXPECT_EQ(g.m().Mode(), mode);
        // A ball that moves for any reason puts it in play.
        g.m().Ball().vel = {0.3, 0};
        g.Cycles(1);
        EXPECT_EQ(g.m().Mode(), PlayMode::PlayOn);
    }
}

TEST(SimServerReferee, BallStuckForAHundredCyclesIsDropped)
{
    Game g;
    g.PlayOn();
    g.m().Ball().pos = {0, 20};
    g.m().Ball().vel = {};
    g.m().ChangeMode(PlayMode::PlayOn);
    g.Cycles(99);
    EXPECT_EQ(g.LastReferee(g.mate), "play_on");
    // Counting the texts first shows that the hundredth cycle adds exactly two.
    const auto before = g.Referee(g.mate).size();
    g.Cycles(1);
    const auto heard = g.Referee(g.mate);
    ASSERT_EQ(heard.size(), before + 2);
    EXPECT_EQ(heard[before], "drop_ball");
    EXPECT_EQ(heard[before + 1], "play_on");
}

TEST(SimServerReferee, BackPassAndBallCarriedOutOfTheArea)
{
    {
        // A teammate's kick caught by the goalie: back pass, then an indirect free kick.
        Game g;
        g.PlayOn();
        sim::PlayerBody& keeper = g.m().Player('l', 1);
        keeper.pos = {-48, 0};
        keeper.body = 0;
        // The touch by left 2 is the only thing that turns this catch into a back pass; with 'r'
        // the same catch is legal.
        g.Shoot({-47.2, 0}, {-0.1, 0}, 'l');
        g.Say(g.goalie, "(catch 0)");
        EXPECT_EQ(g.m().Mode(), PlayMode::BackPassL);
        EXPECT_EQ(g.LastReferee(g.opp), "back_pass_l");
        const int t = g.m().Time();
        g.Cycles(31);
        EXPECT_EQ(g.m().Mode(), PlayMode::IndirectFreeKickR);
        EXPECT_EQ(g.LastReferee(g.opp), "indirect_free_kick_r");
        EXPECT_EQ(g.m().Time(), t);
    }
    {
        // The goalie walks out of its area with the ball.
        Game g;
        g.PlayOn();
        sim::PlayerBody& keeper = g.m().Player('l', 1);
        // The catch at x = -37 is still inside the area, while -35 is outside it. The fault
        // therefore comes from the walk and not from the catch.
        keeper.pos = {-37, 0};
        keeper.body = 0;
        g.Shoot({-36.2, 0}, {}, 'r');
        g.Say(g.goalie, "(catch 0)");
        ASSERT_TRUE(g.m().BallHeld());
        g.Cycles(1);
        g.m().Player('l', 1).pos = {-35, 0};
        g.Cycles(1);
        EXPECT_EQ(g.m().Mode(), PlayMode::CatchFaultL);
        EXPECT_EQ(g.LastReferee(g.opp), "catch_fault_l");
    }
}

TEST(SimServerReferee, HalfTimePushesTheOthersOutOfTheCentreCircle)
{
    Game g;
    g.PlayOn();
    // He is already in his own half, about 3.2 m from the centre, so only the circle rule can move
    // him.
    g.m().Player('l', 2).pos = {-3, 1}; // the second half is the right side's kick-off
    g.m().SetTime(2999);
    g.Cycles(1);
    ASSERT_EQ(g.m().Mode(), PlayMode::BeforeKickOff);
    EXPECT_GE(g.m().Player('l', 2).pos.Length(), 9.15);
    EXPECT_DOUBLE_EQ(g.m().Ball().pos.x, 0);
    EXPECT_DOUBLE_EQ(g.m().Ball().pos.y, 0);
}

TEST(SimServerReferee, APlayerJoiningAfterAGoalIsToldTheAfterGoalMode)
{
    Game g;
    g.PlayOn();
    g.Shoot({52.0, 1.0}, {1.0, 0.0}, 'l');
    g.Cycles(1);
    ASSERT_EQ(g.m().Mode(), PlayMode::GoalL);
    const int ch = g.Player(9, "(init Blues (version 5))");
    ASSERT_GT(ch, 0);
    // The init reply comes first and names the mode without the score, goal_l, unlike the
    // referee's goal_l_1. The number is 2 because opp already holds right 1.
    EXPECT_EQ(g.transport.sent[ch].front(), "(init r 2 goal_l)");
}

} // namespace
