// The fullstate message of every version band against the real server's
// captured lines (the vNN-opponent captures, taken with fullstate_r on:
// Probe #1 at (-0.5, 0), its goalie #2 at (-41, 0), #3 at (-10, 5), and the
// receiver, Other's goalie #1, at (10, -5)), and where it goes in a cycle.

#include <gtest/gtest.h>

#include <sstream>

#include "FullStateSerializer.h"
#include "ServerHarness.h"

namespace {

sim::Settings FullStateR()
{
    sim::Settings s = ServerHarness::Quiet();
    s.server.fullstate_r = true;
    return s;
}

// The captured four players of one version, in their places.
struct Scene : ServerHarness {
    explicit Scene(double version, sim::Settings s = FullStateR()) : ServerHarness(s)
    {
        probe1 = Join(1, "Probe", version);
        probe2 = Join(2, "Probe", version, true);
        probe3 = Join(3, "Probe", version);
        other1 = Join(4, "Other", version, true);
        Say(probe1, "(move -0.5 0)");
        Say(probe2, "(move -41 0)");
        Say(probe3, "(move -10 5)");
        Say(other1, "(move -10 5)");
    }
    int Join(int n, const std::string& team, double version, bool goalie = false)
    {
        std::ostringstream init;
        init << "(init " << team << " (version " << version << ")" << (goalie ? " (goalie)" : "") << ")";
        return Player(n, init.str());
    }
    std::string LastFullState(int channel)
    {
        const auto all = transport.With(channel, "(fullstate ");
        return all.empty() ? std::string() : all.back();
    }
    sim::Match& match() { return server.GetMatch(); }
    int probe1 = 0, probe2 = 0, probe3 = 0, other1 = 0;
};

// Probe #1 points at (10, 20), sets its focus point and tackles before the
// kick-off, as the captured probe did; the next cycle's fullstate to Other's
// goalie is the captured one.
TEST(SimServerFullState, CapturedLinesBeforeTheKickOffInEveryBand)
{
    struct Case {
        double version;
        const char* line;
    };
    const Case cases[] = {
        {5, "(fullstate 0 (pmode before_kick_off) (vmode high normal) (score 0 0) (ball 0 0 0 0) "
            "(l_1 -0.5 0 0 0 0 0 8000 1 1) (l_2 -41 0 0 0 0 0 8000 1 1) (l_3 -10 5 0 0 0 0 8000 1 1) "
            "(r_1 10 -5 0 0 0 0 8000 1 1))"},
        {7, "(fullstate 0 (pmode before_kick_off) (vmode high normal) (score 0 0) (ball 0 0 0 0) "
            "(l_1 -0.5 0 0 0 0 0 8000 1 1) (l_2 -41 0 0 0 0 0 8000 1 1) (l_3 -10 5 0 0 0 0 8000 1 1) "
            "(r_1 10 -5 0 0 0 0 8000 1 1))"},
        {8, "(fullstate 0 (pmode before_kick_off) (vmode high normal) (count 0 0 0 0 1 0 0 0) (arm (movable 0) "
            "(expires 0) (target 0 0) (count 0)) (score 0 0) ((b) 0 0 0 0) ((p l 1 0) -0.5 0 0 0 0 0 10 0.349066 "
            "(stamina 8000 1 1)) ((p l 2 g) -41 0 0 0 0 0 (stamina 8000 1 1)) ((p l 3 0) -10 5 0 0 0 0 "
            "(stamina 8000 1 1)) ((p r 1 g) 10 -5 0 0 0 0 (stamina 8000 1 1)))"},
        {12, "(fullstate 0 (pmode before_kick_off) (vmode high normal) (count 0 0 0 0 1 0 0 0) (arm (movable 0) "
             "(expires 0) (target 0 0) (count 0)) (score 0 0) ((b) 0 0 0 0) ((p l 1 0) -0.5 0 0 0 0 0 10 0.349066 "
             "(stamina 8000 1 1)) ((p l 2 g) -41 0 0 0 0 0 (stamina 8000 1 1)) ((p l 3 0) -10 5 0 0 0 0 "
             "(stamina 8000 1 1)) ((p r 1 g) 10 -5 0 0 0 0 (stamina 8000 1 1)))"},
        {13, "(fullstate 0 (pmode before_kick_off) (vmode high normal) (count 0 0 0 0 1 0 0 0) (arm (movable 0) "
             "(expires 0) (target 0 0) (count 0)) (score 0 0) ((b) 0 0 0 0) ((p l 1 0) -0.5 0 0 0 0 0 10 0.349066 "
             "(stamina 8000 1 1 130600) t) ((p l 2 g) -41 0 0 0 0 0 (stamina 8000 1 1 130600)) ((p l 3 0) -10 5 0 "
             "0 0 0 (stamina 8000 1 1 130600)) ((p r 1 g) 10 -5 0 0 0 0 (stamina 8000 1 1 130600)))"},
        {14, "(fullstate 0 (pmode before_kick_off) (vmode high normal) (count 0 0 0 0 1 0 0 0) (arm (movable 0) "
             "(expires 0) (target 0 0) (count 0)) (score 0 0) ((b) 0 0 0 0) ((p l 1 0) -0.5 0 0 0 0 0 10 0.349066 "
             "(stamina 8000 1 1 130600) t) ((p l 2 g 0) -41 0 0 0 0 0 (stamina 8000 1 1 130600)) ((p l 3 0) -10 5 "
             "0 0 0 0 (stamina 8000 1 1 130600)) ((p r 1 g 0) 10 -5 0 0 0 0 (stamina 8000 1 1 130600)))"},
        {18, "(fullstate 0 (pmode before_kick_off) (vmode high normal) (count 0 0 0 0 1 0 0 0 0) (arm (movable 0) "
             "(expires 0) (target 0 0) (count 0)) (score 0 0) ((b) 0 0 0 0) ((p l 1 0) -0.5 0 0 0 0 0 10 0.349066 "
             "(focus_point 10 5) (stamina 8000 1 1 130600) t) ((p l 2 g 0) -41 0 0 0 0 0 (focus_point 0 0) "
             "(stamina 8000 1 1 130600)) ((p l 3 0) -10 5 0 0 0 0 (focus_point 0 0) (stamina 8000 1 1 130600)) "
             "((p r 1 g 0) 10 -5 0 0 0 0 (focus_point 0 0) (stamina 8000 1 1 130600)))"},
        {19, "(fullstate 0 (pmode before_kick_off) (vmode high normal) (count 0 0 0 0 1 0 0 0 0) (arm (movable 0) "
             "(expires 0) (target 0 0) (count 0)) (score 0 0) ((b) 0 0 0 0) ((p l 1 0) -0.5 0 0 0 0 0 10 0.349066 "
             "(focus_point 10 5) (stamina 8000 1 1 130600) t) ((p l 2 g 0) -41 0 0 0 0 0 (focus_point 0 0) "
             "(stamina 8000 1 1 130600)) ((p l 3 0) -10 5 0 0 0 0 (focus_point 0 0) (stamina 8000 1 1 130600)) "
             "((p r 1 g 0) 10 -5 0 0 0 0 (focus_point 0 0) (stamina 8000 1 1 130600)))"},
    };
    for (const Case& c : cases) {
        Scene h(c.version);
        h.Say(h.probe1, "(pointto 10 20)");
        h.Say(h.probe1, "(change_focus 10 5)");
        h.Say(h.probe1, "(tackle 0)");
        h.Cycles(1);
        EXPECT_EQ(h.LastFullState(h.other1), c.line) << c.version;
        // fullstate_l is off: the left side gets none.
        for (int ch : {h.probe1, h.probe2, h.probe3})
            EXPECT_TRUE(h.transport.With(ch, "(fullstate").empty()) << c.version;
    }
}

// The captured lines of the play after the kick-off (vNN-opponent, by time).
// Rounded to 0.001 (effort to 0.0001) in the old form: v07 line 21.
constexpr const char* kV07At21 =
    "(fullstate 21 (pmode play_on) (vmode high normal) (score 0 0) (ball -32.092 -0.235 -0.794 -0.076) "
    "(l_1 -0.5 0 0 0 0 -90 8000 1 1) (l_2 -40.642 -0.001 0.143 -0 0 0 7985 1 1) (l_3 -10 5 0 0 0 0 8000 "
    "0.9351 1) (r_1 10 -5 0 0 0 0 8000 1 1))";
// v08 line 24.
constexpr const char* kV08At24 =
    "(fullstate 24 (pmode play_on) (vmode high normal) (count 0 0 0 0 1 0 0 1) (arm (movable 1) (expires "
    "16) (target 5 0) (count 1)) (score 0 0) ((b) -32.7805 -1.40818 -0.536758 -0.0212434) ((p l 1 0) "
    "-0.5 0 0 0 0 -90 (stamina 8000 1 1)) ((p l 2 g) -40.1388 -0.00514017 0.202102 -0.0022233 0 0 "
    "(stamina 7970 1 1)) ((p l 3 5) -10 5 0 0 0 0 (stamina 8000 0.866777 1)) ((p r 1 g) 10 -5 0 0 0 0 5 "
    "0 (stamina 8000 1 1)))";
// v13 line 1: the kick flag.
constexpr const char* kV13At1 =
    "(fullstate 1 (pmode play_on) (vmode high normal) (count 0 0 0 0 1 0 0 1) (arm (movable 0) (expires "
    "0) (target 0 0) (count 0)) (score 0 0) ((b) -2.53839 -0.0639627 -2.38608 -0.0601249) ((p l 1 0) "
    "-0.5 0 0 0 0 -90 (stamina 8000 1 1 130600) k) ((p l 2 g) -41 0 0 0 0 0 (stamina 8000 1 1 130600)) "
    "((p l 3 5) -10 5 0 0 0 0 (stamina 8000 0.903451 1 130600)) ((p r 1 g) 10 -5 0 0 0 0 (stamina 8000 1 "
    "1 130600)))";
// v13 line 24: a capacity spent.
constexpr const char* kV13At24 =
    "(fullstate 24 (pmode play_on) (vmode high normal) (count 0 0 0 0 1 0 0 1) (arm (movable 1) (expires "
    "16) (target 5 0) (count 1)) (score 0 0) ((b) -32.0254 -0.394113 -0.571991 -0.0251241) ((p l 1 0) "
    "-0.5 0 0 0 0 -90 (stamina 8000 1 1 130600)) ((p l 2 g) -40.1692 -0.0402354 0.200001 -0.00815947 0 0 "
    "(stamina 7970 1 1 130510)) ((p l 3 5) -10 5 0 0 0 0 (stamina 8000 0.903451 1 130600)) ((p r 1 g) 10 "
    "-5 0 0 0 0 5 0 (stamina 8000 1 1 130600)))";
// v14 line 21: the goalie's type, a turned goalie.
constexpr const char* kV14At21 =
    "(fullstate 21 (pmode play_on) (vmode high normal) (count 0 0 0 0 1 0 0 1) (arm (movable 4) (expires "
    "19) (target 5 0) (count 1)) (score 0 0) ((b) -32.4321 -2.94808 -0.826748 -0.170628) ((p l 1 0) -0.5 "
    "0 0 0 0 -90 (stamina 8000 1 1 130600)) ((p l 2 g 0) -41 0 0 0 -13.9504 0 (stamina 8000 1 1 130600)) "
    "((p l 3 5) -10 5 0 0 0 0 (stamina 8000 0.822137 1 130600)) ((p r 1 g 0) 10 -5 0 0 0 0 5 0 (stamina "
    "8000 1 1 130600)))";
// v19 lines 1 and 21: nine counts, the focus points.
constexpr const char* kV19At1 =
    "(fullstate 1 (pmode play_on) (vmode high normal) (count 0 0 0 0 1 0 0 1 0) (arm (movable 0) "
    "(expires 0) (target 0 0) (count 0)) (score 0 0) ((b) -2.48263 -0.0127607 -2.33367 -0.0119951) ((p l "
    "1 0) -0.5 0 0 0 0 -90 (focus_point 0 0) (stamina 8000 1 1 130600) k) ((p l 2 g 0) -41 0 0 0 0 0 "
    "(focus_point 0 0) (stamina 8000 1 1 130600)) ((p l 3 5) -10 5 0 0 0 0 (focus_point 0 0) (stamina "
    "8000 0.936348 1 130600)) ((p r 1 g 0) 10 -5 0 0 0 0 (focus_point 0 0) (stamina 8000 1 1 130600)))";
constexpr const char* kV19At21 =
    "(fullstate 21 (pmode play_on) (vmode high normal) (count 0 0 0 0 1 0 0 1 0) (arm (movable 4) "
    "(expires 19) (target 5 0) (count 1)) (score 0 0) ((b) -28.2483 1.41627 -0.658462 0.0488984) ((p l 1 "
    "0) -0.5 0 0 0 0 -90 (focus_point 0 0) (stamina 8000 1 1 130600)) ((p l 2 g 0) -41 0 0 0 0 0 "
    "(focus_point 0 0) (stamina 8000 1 1 130600)) ((p l 3 5) -10 5 0 0 0 0 (focus_point 0 0) (stamina "
    "8000 0.936348 1 130600)) ((p r 1 g 0) 10 -5 0 0 0 0 5 0 (focus_point 0 0) (stamina 8000 1 1 "
    "130600)))";

// Lines from the play after the kick-off, with the ball and the left goalie
// moving, the receiver pointing, a kick just made: the state is set as the
// captured line shows it and spelled by the version's band.
TEST(SimServerFullState, CapturedLinesInPlayInEveryBand)
{
    struct Case {
        double version;
        int time;
        sim::Vector2 ball, ballVel;
        sim::Vector2 goalie, goalieVel; // Probe #2
        double goalieBody, goalieStamina, goalieCapacity;
        double effort3; // Probe #3, of type 5
        bool pointing;  // Other #1 points 5 m ahead
        long armLeft;   // cycles left of the pointing (of the ban: 15 fewer)
        bool kicked;    // Probe #1 kicked in the last cycle
        const char* line;
    };
    // clang-format off
    const Case cases[] = {
        {7, 21, {-32.09213, -0.23481}, {-0.79362, -0.07649}, {-40.64213, -0.00094}, {0.14281, -0.00041},
         0, 7985, 130600, 0.935123, false, 0, false, kV07At21},
        {8, 24, {-32.7805, -1.40818}, {-0.536758, -0.0212434}, {-40.1388, -0.00514017}, {0.202102, -0.0022233},
         0, 7970, 130600, 0.866777, true, 16, false, kV08At24},
        {13, 1, {-2.53839, -0.0639627}, {-2.38608, -0.0601249}, {-41, 0}, {0, 0},
         0, 8000, 130600, 0.903451, false, 0, true, kV13At1},
        {13, 24, {-32.0254, -0.394113}, {-0.571991, -0.0251241}, {-40.1692, -0.0402354}, {0.200001, -0.00815947},
         0, 7970, 130510, 0.903451, true, 16, false, kV13At24},
        {14, 21, {-32.4321, -2.94808}, {-0.826748, -0.170628}, {-41, 0}, {0, 0},
         -13.9504, 8000, 130600, 0.822137, true, 19, false, kV14At21},
        {19, 1, {-2.48263, -0.0127607}, {-2.33367, -0.0119951}, {-41, 0}, {0, 0},
         0, 8000, 130600, 0.936348, false, 0, true, kV19At1},
        {19, 21, {-28.2483, 1.41627}, {-0.658462, 0.0488984}, {-41, 0}, {0, 0},
         0, 8000, 130600, 0.936348, true, 19, false, kV19At21},
    };
    // clang-format on
    for (const Case& c : cases) {
        Scene h(c.version);
        h.Cycles(3);
        sim::Match& m = h.match();
        m.KickOff('l');
        m.ChangeMode(sim::PlayMode::PlayOn);
        m.SetTime(c.time);
        const long step = m.Steps();
        m.Ball().pos = c.ball;
        m.Ball().vel = c.ballVel;
        // The first kick-off gave types; the captured players have 0 and 5.
        for (char side : {'l', 'r'}) {
            for (int u = 1; u <= 3; ++u) {
                m.Player(side, u).typeId = 0;
                m.Player(side, u).effort = 1;
            }
        }
        sim::PlayerBody& p1 = m.Player('l', 1);
        p1.pos = {-0.5, 0};
        p1.neck = -90;
        if (c.kicked)
            p1.lastKickStep = step - 1;
        sim::PlayerBody& p2 = m.Player('l', 2);
        p2.pos = c.goalie;
        p2.vel = c.goalieVel;
        p2.body = c.goalieBody;
        p2.stamina = c.goalieStamina;
        p2.capacity = c.goalieCapacity;
        sim::PlayerBody& p3 = m.Player('l', 3);
        p3.pos = {-10, 5};
        p3.typeId = 5;
        p3.effort = c.effort3;
        sim::PlayerBody& o1 = m.Player('r', 1);
        o1.pos = {10, -5};
        o1.counts.say = 1;
        if (c.pointing) {
            o1.arm.target = o1.pos + sim::Vector2{5, 0};
            o1.arm.movableStep = step + c.armLeft - 15;
            o1.arm.expiresStep = step + c.armLeft;
            o1.counts.pointTo = 1;
        }
        const std::string text = sim::PlayerSerializer::FullStateForm(c.version).Text(sim::FullState::Of(m, 'r', 1));
        EXPECT_EQ(text, c.line) << c.version << " at " << c.time;
    }
}

// Beyond the captures: the score with the receiver's team first, an arm
// direction in radians in the field's frame, the foul flag from 14 on (and
// a card flag where the model gives one).
TEST(SimServerFullState, ScoreFirstArmInRadiansAndTheLaterFlags)
{
    sim::Settings s = FullStateR();
    s.server.fullstate_l = true;
    s.server.start_goal_l = 2;
    s.server.start_goal_r = 1;
    Scene h(14, s);
    h.Cycles(1);
    EXPECT_NE(h.LastFullState(h.probe1).find("(score 2 1)"), std::string::npos);
    EXPECT_NE(h.LastFullState(h.other1).find("(score 1 2)"), std::string::npos);

    // Other #1 at (10, -5), its body at 180, points at (10, 0): 90 degrees in
    // the field's frame, whatever its body.
    sim::Match& m = h.match();
    sim::PlayerBody& o1 = m.Player('r', 1);
    o1.body = 180;
    o1.arm.target = {10, 0};
    o1.arm.expiresStep = m.Steps() + 10;
    sim::PlayerBody& p3 = m.Player('l', 3);
    p3.foulCharged = 2;
    p3.card = sim::Card::Yellow;
    const sim::FullState f = sim::FullState::Of(m, 'l', 1);
    const std::string v14 = sim::PlayerSerializer::FullStateForm(14).Text(f);
    EXPECT_NE(v14.find("((p r 1 g 0) 10 -5 0 0 180 0 5 1.5708 (stamina"), std::string::npos) << v14;
    EXPECT_NE(v14.find("((p l 3 0) -10 5 0 0 0 0 (stamina 8000 1 1 130600) f y)"), std::string::npos) << v14;
    // Version 13 has neither.
    const std::string v13 = sim::PlayerSerializer::FullStateForm(13).Text(f);
    EXPECT_NE(v13.find("((p l 3 0) -10 5 0 0 0 0 (stamina 8000 1 1 130600))"), std::string::npos) << v13;
}

// Everything a channel got, from message `from` on, cut to its first word.
std::vector<std::string> Kinds(ServerHarness& h, int channel, std::size_t from)
{
    std::vector<std::string> out;
    const auto& sent = h.Sent(channel);
    for (std::size_t i = from; i < sent.size(); ++i)
        out.push_back(sent[i].substr(0, sent[i].find(' ')));
    return out;
}

// Right after sense_body, before the hear and the see of the cycle, in synch
// mode too (where the think ends the cycle).
TEST(SimServerFullState, ComesRightAfterSenseBodyInEveryCycle)
{
    for (const bool synch : {false, true}) {
        sim::Settings s = FullStateR();
        s.server.synch_mode = synch;
        Scene h(18, s);
        if (synch)
            h.server.EndTurn(); // the moves, kept for the end of a turn
        h.Cycles(1);
        h.Say(h.other1, "(say \"hi\")");
        h.Say(h.other1, "(change_view narrow)");
        if (synch)
            h.server.EndTurn();
        const std::size_t mark = h.Sent(h.other1).size();
        h.Cycles(1);
        if (synch)
            h.server.SendThink();
        const std::vector<std::string> expected =
            synch ? std::vector<std::string>{"(sense_body", "(fullstate", "(hear", "(see", "(think)"}
                  : std::vector<std::string>{"(sense_body", "(fullstate", "(hear", "(see"};
        EXPECT_EQ(Kinds(h, h.other1, mark), expected) << (synch ? "synch mode" : "");
    }
    // Off by default: nothing at all.
    Scene off(18, ServerHarness::Quiet());
    off.Cycles(5);
    for (int ch : {off.probe1, off.probe2, off.probe3, off.other1})
        EXPECT_TRUE(off.transport.With(ch, "(fullstate").empty());
}

} // namespace
