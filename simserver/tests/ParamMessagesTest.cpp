// The coach's parameter messages with default settings, against the texts
// the real server sends.

#include <gtest/gtest.h>

#include "CoachParamSerializer.h"
#include "HeteroType.h"
#include "Settings.h"

namespace {

const char* kServerParamV7 =
    "(server_param 14.02 5 0.3 0.4 0.1 60 1.05 1 8000 45 1 0.3 0.5 0.002 1 0.3 0.6 0.005 0.6 0.01 0.1 0 1 1 1 1 "
    "0.085 0.94 0.05 0.2 3 2.7 0.006 0.027 0.7 2 1.7 100 -100 180 -180 180 -180 90 -90 90 3 0 0 0 0 1.085 1.2 1 1 "
    "2 1 2.5 0 0 128 128 300 1 1 1 1 50 1 3000 100 150 10 100 300 10 1 1 1 5 1 1 1 9.15 50 0.1 0.01 -1 -1 -1 -1 -1 "
    "-1 -1 0 0 0 100 0 0 0 0 100)";

TEST(SimServerParams, ServerParamV7WithDefaultsIsTheRealText) {
    const sim::Settings s;
    const std::string text = sim::CoachParamSerializerV7().ServerParam(s.server);
    EXPECT_EQ(text, kServerParamV7);
    EXPECT_EQ(text.size(), 354u);
    EXPECT_EQ(sim::CoachParamSerializer::ServerValuesV7(s.server).size(), 103u);
}

TEST(SimServerParams, HalfTimeIsSentInCycles) {
    sim::Settings s;
    std::string error;
    ASSERT_TRUE(sim::SettingsParser::Apply({"server::half_time=30"}, s, error)) << error;
    const std::string text = sim::CoachParamSerializerV7().ServerParam(s.server);
    EXPECT_EQ(text.size(), 353u);
    EXPECT_NE(text.find(" 50 1 300 100 150 "), std::string::npos);
}

TEST(SimServerParams, PlayerParamAndDefaultTypeV7) {
    const sim::Settings s;
    const sim::CoachParamSerializerV7 v7;
    EXPECT_EQ(v7.PlayerParam(s.player),
              "(player_param 18 3 1 0 0 0 -0.1 0.1 25 0 0 -100 -0.1 0.1 1 0 50 -0.004 -0.004)");
    const std::string t0 = v7.PlayerType(0, sim::HeteroTypeFactory::DefaultType(s.server));
    EXPECT_EQ(t0, "(player_type 0 1.05 45 0.4 5 0.006 0.3 0.7 0.1 50 1 0.6)");
    EXPECT_EQ(t0.size(), 56u);
}

TEST(SimServerParams, NamedFormsFromVersion8) {
    const sim::Settings s;
    const auto v8 = sim::CoachParamSerializer::ForVersion(8.0);
    const std::string sp = v8->ServerParam(s.server);
    EXPECT_EQ(sp.rfind("(server_param (goal_width 14.02) (inertia_moment 5) ", 0), 0u);
    EXPECT_NE(sp.find("(half_time 300)"), std::string::npos);  // seconds in the named form
    EXPECT_EQ(sp.find("-1)"), std::string::npos);               // no placeholders
    EXPECT_EQ(v8->PlayerType(0, sim::HeteroTypeFactory::DefaultType(s.server)),
              "(player_type (id 0) (player_speed_max 1.05) (stamina_inc_max 45) (player_decay 0.4) "
              "(inertia_moment 5) (dash_power_rate 0.006) (player_size 0.3) (kickable_margin 0.7) "
              "(kick_rand 0.1) (extra_stamina 50) (effort_max 1) (effort_min 0.6))");
    EXPECT_EQ(v8->PlayerParam(s.player).rfind("(player_param (player_types 18) (subs_max 3) (pt_max 1) ", 0), 0u);
}

TEST(SimServerParams, RandomTypesFollowTheirRanges) {
    const sim::Settings s;
    sim::Rng rng(7);
    const auto types = sim::HeteroTypeFactory::MakeAll(s.server, s.player, rng);
    ASSERT_EQ(types.size(), 18u);
    for (std::size_t i = 1; i < types.size(); ++i) {
        const sim::HeteroType& t = types[i];
        const double d1 = t.player_decay - 0.4;
        EXPECT_NEAR(t.inertia_moment, 5 + 25 * d1, 1e-9);
        const double d2 = t.dash_power_rate - 0.006;
        EXPECT_GE(d2, -0.0012 - 1e-12);
        EXPECT_LE(d2, 0.0008 + 1e-12);
        EXPECT_NEAR(t.stamina_inc_max, 45 - 6000 * d2, 1e-9);
        EXPECT_NEAR(t.kick_rand - 0.1, t.kickable_margin - 0.7, 1e-9);
        const double d4 = t.extra_stamina - 50;
        EXPECT_NEAR(t.effort_max, 1 - 0.004 * d4, 1e-9);
        EXPECT_NEAR(t.effort_min, 0.6 - 0.004 * d4, 1e-9);
        const double top = 100 * t.dash_power_rate * t.effort_max / (1 - t.player_decay);
        EXPECT_GE(top, 0.75);
        EXPECT_LE(top, 1.05);
    }
    // The same seed gives the same types.
    sim::Rng again(7);
    const auto same = sim::HeteroTypeFactory::MakeAll(s.server, s.player, again);
    EXPECT_EQ(same[5].player_decay, types[5].player_decay);
}

TEST(SimServerSettings, OptionsAndErrors) {
    sim::Settings s;
    std::string error;
    EXPECT_TRUE(sim::SettingsParser::Apply(
        {"server::auto_mode=true", "--server::port", "=", "6010", "player::player_types=7", "server::game_log_dir='a b'"},
        s, error))
        << error;
    EXPECT_TRUE(s.server.auto_mode);
    EXPECT_EQ(s.server.port, 6010);
    EXPECT_EQ(s.player.player_types, 7);
    EXPECT_EQ(s.server.game_log_dir, "a b");
    for (const char* bad : {"server::no_such=1", "server::port=abc", "server::port=1.5", "server::auto_mode=maybe",
                            "port=6000", "server::port"}) {
        sim::Settings t;
        EXPECT_FALSE(sim::SettingsParser::Apply({bad}, t, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
