// Dash, turn, kick and stamina figures of the body model.

#include <gtest/gtest.h>

#include <cmath>

#include "Numbers.h"
#include "ServerHarness.h"

namespace {

struct Field : ServerHarness {
    Field()
    {
        channel = Player(1, "(init Reds (version 5))");
        Player(2, "(init Blues (version 5))");
        server.GetMatch().KickOff('l');
        server.GetMatch().ChangeMode(sim::PlayMode::PlayOn);
        me().pos = {-20, 0};
        me().body = 0;
    }
    sim::PlayerBody& me() { return server.GetMatch().Player('l', 1); }
    std::string SenseBody()
    {
        const auto all = transport.With(channel, "(sense_body");
        return all.empty() ? std::string() : all.back();
    }
    int channel = -1;
};

TEST(SimServerPhysics, DashFromRestAndStamina)
{
    Field f;
    f.Say(f.channel, "(dash 100)");
    f.Cycles(1);
    const std::string sb = f.SenseBody();
    EXPECT_NE(sb.find("(stamina 7945 1)"), std::string::npos) << sb; // -100 + 45
    EXPECT_NE(sb.find("(speed 0.24)"), std::string::npos) << sb;
    EXPECT_NE(sb.find("(dash 1)"), std::string::npos) << sb;
    EXPECT_NEAR(f.me().pos.x, -19.4, 1e-9);
    // Keeps dashing: speeds approach the top speed, moving about 1 m a cycle.
    for (int i = 0; i < 30; ++i) {
        f.Say(f.channel, "(dash 100)");
        f.Cycles(1);
    }
    const double x0 = f.me().pos.x;
    f.Say(f.channel, "(dash 100)");
    f.Cycles(1);
    EXPECT_NEAR(f.me().pos.x - x0, 1.0, 0.01);
    EXPECT_NE(f.SenseBody().find("(speed 0.4)"), std::string::npos) << f.SenseBody();
}

TEST(SimServerPhysics, DashDirectionsPowerLimitsAndOnePerCycle)
{
    EXPECT_DOUBLE_EQ(sim::Physics::DashDirectionRate(0), 1.0);
    EXPECT_DOUBLE_EQ(sim::Physics::DashDirectionRate(90), 0.4);
    EXPECT_DOUBLE_EQ(sim::Physics::DashDirectionRate(-180), 0.7);
    EXPECT_DOUBLE_EQ(sim::Physics::DashDirectionRate(45), 0.7);
    Field f;
    f.Say(f.channel, "(dash -100)"); // minimum dash power is 0: nothing happens
    f.Cycles(1);
    EXPECT_NEAR(f.me().pos.x, -20, 1e-9);
    EXPECT_NE(f.SenseBody().find("(stamina 8000 1)"), std::string::npos);
    // Two body commands in one cycle: the second is ignored.
    f.Say(f.channel, "(dash 100 90)");
    f.Say(f.channel, "(dash 100)");
    f.Cycles(1);
    EXPECT_NEAR(f.me().pos.y, 0.6 * 0.4, 1e-9);
    EXPECT_NEAR(f.me().pos.x, -20, 1e-9);
    // An exhausted player still dashes with its extra stamina.
    f.me().stamina = 0;
    f.me().vel = {};
    const double effort = f.me().effort;
    f.Say(f.channel, "(dash 100)");
    f.Cycles(1);
    EXPECT_NEAR(f.me().vel.x, effort * 50 * 0.006 * 0.4, 1e-9);
}

TEST(SimServerPhysics, StaminaModel)
{
    Field f;
    sim::PlayerBody& p = f.me();
    p.stamina = 2000; // below both thresholds (0.3 * 8000)
    f.Cycles(1);
    EXPECT_NEAR(p.recovery, 0.998, 1e-12);
    EXPECT_NEAR(p.effort, 0.995, 1e-12);
    EXPECT_NEAR(p.stamina, 2000 + 0.998 * 45, 1e-9);
    p.stamina = 7000; // above 0.6 * 8000: effort recovers, recovery does not
    f.Cycles(1);
    EXPECT_NEAR(p.effort, 1.0, 1e-12);
    EXPECT_NEAR(p.recovery, 0.998, 1e-12);
    // Recovery is limited by the remaining capacity.
    p.capacity = 10;
    const double before = p.stamina;
    f.Cycles(1);
    EXPECT_NEAR(p.stamina, before + 10, 1e-9);
    EXPECT_NEAR(p.capacity, 0, 1e-12);
}

TEST(SimServerPhysics, TurnAndTurnNeck)
{
    Field f;
    f.Say(f.channel, "(turn 30)");
    EXPECT_NEAR(f.me().body, 30, 1e-9); // noise off, at rest
    f.Cycles(1);
    f.me().vel = {0.2, 0};
    f.Say(f.channel, "(turn 60)");
    EXPECT_NEAR(f.me().body, 30 + 60 / (1 + 5 * 0.2), 1e-9);
    f.Say(f.channel, "(turn_neck 120)"); // neck clamped to 90, with a body command
    EXPECT_NEAR(f.me().neck, 90, 1e-9);
    f.me().vel = {};
    f.Cycles(1);
    const std::string sb = f.SenseBody();
    EXPECT_NE(sb.find("(head_angle 90)"), std::string::npos) << sb;
    EXPECT_NE(sb.find("(turn 2)"), std::string::npos) << sb;
    EXPECT_NE(sb.find("(turn_neck 1)"), std::string::npos) << sb;
}

TEST(SimServerPhysics, TurnNoiseIsTenPercentAtMost)
{
    sim::Settings s;
    s.server.game_logging = false;
    ServerHarness h(s);
    h.Player(1, "(init Reds (version 5))");
    sim::PlayerBody& p = h.server.GetMatch().Player('l', 1);
    for (int i = 0; i < 50; ++i) {
        const double before = p.body;
        h.Say(h.transport.nextChannel - 1, "(turn 30)");
        const double turned = sim::NormalizeAngle(p.body - before);
        EXPECT_GE(turned, 27 - 1e-9);
        EXPECT_LE(turned, 33 + 1e-9);
        h.Cycles(1);
    }
}

TEST(SimServerPhysics, KickFigures)
{
    Field f;
    sim::BallBody& ball = f.server.GetMatch().Ball();
    ball.pos = {-20 + 0.3 + 0.085, 0}; // touching, straight ahead: full power
    ball.vel = {};
    f.Say(f.channel, "(kick 100 0)");
    EXPECT_NEAR(ball.acc.x, 2.7, 1e-9);
    f.Cycles(1);
    EXPECT_NEAR(ball.vel.x, 2.7 * 0.94, 1e-9);
    EXPECT_NE(f.SenseBody().find("(kick 1)"), std::string::npos);
    // Ball at the edge of the kickable area, 90 degrees to the side.
    ball.pos = f.me().pos + sim::Vector2{0, 1.085};
    ball.vel = {};
    f.Say(f.channel, "(kick 100 0)");
    const double expected = 100 * 0.027 * (1 - 0.25 * 90 / 180 - 0.25 * 0.7 / 0.7);
    EXPECT_NEAR(ball.acc.Length(), expected, 1e-9);
    f.Cycles(1);
    // Out of reach: the kick fails and is not counted.
    ball.pos = f.me().pos + sim::Vector2{1.2, 0};
    ball.vel = {};
    f.Say(f.channel, "(kick 100 0)");
    f.Cycles(1);
    EXPECT_NE(f.SenseBody().find("(kick 2)"), std::string::npos) << f.SenseBody();
    EXPECT_NEAR(ball.vel.Length(), 0, 1e-12);
}

} // namespace
