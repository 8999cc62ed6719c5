// The coach's parameter messages with default settings, against the texts
// the real server sends.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>

#include "CoachParamSerializer.h"
#include "HeteroType.h"
#include "Settings.h"

namespace {

// Checks the text of the parameter messages and the values behind them. Most tests take a Settings
// object, change a few fields directly or through SettingsParser::Apply, and hand its server or
// player half to a serializer, whose text is compared with a literal or with a fixture file. The
// player types come from HeteroTypeFactory, whose random types are checked by the formulas that
// tie their fields together instead of by fixed values. The parser is also tested alone, with
// accepted and refused options. Tests share no state beyond this constant text.
const char* kServerParamV7 =
    "(server_param 14.02 5 0.3 0.4 0.1 60 1.05 1 8000 45 1 0.3 0.5 0.002 1 0.3 0.6 0.005 0.6 0.01 0.1 0 1 1 1 1 "
    "0.085 0.94 0.05 0.2 3 2.7 0.006 0.027 0.7 2 1.7 100 -100 180 -180 180 -180 90 -90 90 3 0 0 0 0 1.085 1.2 1 1 "
    "2 1 2.5 0 0 128 128 300 1 1 1 1 50 1 3000 100 150 10 100 300 10 1 1 1 5 1 1 1 9.15 50 0.1 0.01 -1 -1 -1 -1 -1 "
    "-1 -1 0 0 0 100 0 0 0 0 100)";

TEST(SimServerParams, ServerParamV7WithDefaultsIsTheRealText)
{
    const sim::Settings s;
    const std::string text = sim::CoachParamSerializerV7().ServerParam(s.server);
    EXPECT_EQ(text, kServerParamV7);
    EXPECT_EQ(text.size(), 354u);
    EXPECT_EQ(sim::CoachParamSerializer::ServerValuesV7(s.server).size(), 103u);
}

TEST(SimServerParams, HalfTimeIsSentInCycles)
{
    sim::Settings s;
    std::string error;
    // Apply reports failure by returning false and filling error, so the assertion prints the
    // parser's own message and stops before a half-set Settings is used.
    ASSERT_TRUE(sim::SettingsParser::Apply({"server::half_time=30"}, s, error)) << error;
    const std::string text = sim::CoachParamSerializerV7().ServerParam(s.server);
    // 30 is sent as 300 instead of the default 3000, a factor of ten, so the text is one character
    // shorter than the 354 of the defaults.
    EXPECT_EQ(text.size(), 353u);
    // The neighbouring values are part of the search because 300 also stands at other places in
    // the message.
    EXPECT_NE(text.find(" 50 1 300 100 150 "), std::string::npos);
}

TEST(SimServerParams, PlayerParamAndDefaultTypeV7)
{
    const sim::Settings s;
    const sim::CoachParamSerializerV7 v7;
    EXPECT_EQ(v7.PlayerParam(s.player),
              "(player_param 18 3 1 0 0 0 -0.1 0.1 25 0 0 -100 -0.1 0.1 1 0 50 -0.004 -0.004)");
    const std::string t0 = v7.PlayerType(0, sim::HeteroTypeFactory::DefaultType(s.server));
    EXPECT_EQ(t0, "(player_type 0 1.05 45 0.4 5 0.006 0.3 0.7 0.1 50 1 0.6)");
    EXPECT_EQ(t0.size(), 56u);
}

// The named forms of versions 8 to 19 against the real server's messages
// (fixtures/params-vNN.txt: server_param, player_param, player_type 0 of a
// real server with auto_mode, connect_wait=80, half_time=25, back_passes
// off, fullstate_r and allow_mult_default_type): the same names in the same
// order, and the same values but for the settings named here.
TEST(SimServerParams, NamedFormsAreTheRealServersFromVersion8)
{
    sim::Settings s;
    s.server.auto_mode = true;
    s.server.connect_wait = 80;
    s.server.half_time = 25;
    s.server.fullstate_r = true;
    s.player.allow_mult_default_type = true;
    // Settings of the capture this server has no setting for, or keeps its own value of.
    const std::set<std::string> differ = {"back_passes",         "game_log_dir",   "game_log_fixed_name",
                                          "game_logging",        "kick_off_wait",  "keepaway_log_fixed_name",
                                          "landmark_file",       "nr_extra_halfs", "penalty_shoot_outs",
                                          "text_log_fixed_name", "text_logging",   "random_seed"};
    // Splits a message into name and value pairs. The value may not contain parentheses, so the
    // outer group never matches and just the inner ones are returned: "(server_param
    // (audio_cut_dist 50)(auto_mode 0))" gives {audio_cut_dist, 50} and {auto_mode, 0}.
    auto groups = [](const std::string& text) {
        std::vector<std::pair<std::string, std::string>> out;
        static const std::regex group(R"(\(([a-z_0-9]+) ([^()]*)\))");
        for (std::sregex_iterator it(text.begin(), text.end(), group), end; it != end; ++it)
            out.emplace_back((*it)[1], (*it)[2]);
        return out;
    };
    for (int version : {8, 12, 13, 14, 18, 19}) {
        SCOPED_TRACE(version);
        // Fixture names use two digits, so version 8 reads params-v08.txt.
        std::ifstream file(std::string(PROTOCOL_FIXTURES) + "/params-v" + (version < 10 ? "0" : "") +
                           std::to_string(version) + ".txt");
        ASSERT_TRUE(file) << "fixture for version " << version;
        std::string realServer, realPlayer, realType;
        std::getline(file, realServer);
        std::getline(file, realPlayer);
        std::getline(file, realType);
        const auto named = sim::CoachParamSerializer::ForVersion(version);
        const sim::HeteroType type0 = sim::HeteroTypeFactory::DefaultType(s.server);
        EXPECT_EQ(named->PlayerType(0, type0), realType);
        for (const auto& [ours, real] : {std::pair{named->ServerParam(s.server), realServer},
                                         std::pair{named->PlayerParam(s.player), realPlayer}}) {
            EXPECT_EQ(ours.substr(0, ours.find(' ')), real.substr(0, real.find(' ')));
            EXPECT_EQ(ours.find(") ("), std::string::npos); // groups follow each other at once
            const auto a = groups(ours), b = groups(real);
            // Stops here on different counts, since the loop below indexes both lists with the
            // same i.
            ASSERT_EQ(a.size(), b.size());
            for (std::size_t i = 0; i < a.size(); ++i) {
                EXPECT_EQ(a[i].first, b[i].first);
                // A setting in differ is excused from the value comparison alone; its name and
                // place were already checked above.
                if (!differ.count(a[i].first)) {
                    EXPECT_EQ(a[i].second, b[i].second) << a[i].first;
                }
            }
        }
    }
}

TEST(SimServerParams, RandomTypesFollowTheirRanges)
{
    const sim::Settings s;
    sim::Rng rng(7);
    const auto types = sim::HeteroTypeFactory::MakeAll(s.server, s.player, rng);
    ASSERT_EQ(types.size(), 18u);
    for (std::size_t i = 1; i < types.size(); ++i) {
        const sim::HeteroType& t = types[i];
        // The offset from the default decay of 0.4 also drives the inertia: a decay of 0.45 needs
        // an inertia moment of 5 + 25 * 0.05 = 6.25.
        const double d1 = t.player_decay - 0.4;
        EXPECT_NEAR(t.inertia_moment, 5 + 25 * d1, 1e-9);
        const double d2 = t.dash_power_rate - 0.006;
        EXPECT_GE(d2, -0.0012 - 1e-12);
        EXPECT_LE(d2, 0.0008 + 1e-12);
        // A stronger dash is paid for with slower stamina gain: the highest offset, 0.0008, gives
        // 45 - 4.8 = 40.2, and the lowest, -0.0012, gives 52.2.
        EXPECT_NEAR(t.stamina_inc_max, 45 - 6000 * d2, 1e-9);
        EXPECT_NEAR(t.kick_rand - 0.1, t.kickable_margin - 0.7, 1e-9);
        // Extra stamina lowers both effort limits alike: 75 is 25 above the default, so effort_max
        // is 0.9 and effort_min 0.5.
        const double d4 = t.extra_stamina - 50;
        EXPECT_NEAR(t.effort_max, 1 - 0.004 * d4, 1e-9);
        EXPECT_NEAR(t.effort_min, 0.6 - 0.004 * d4, 1e-9);
        // Speed reached by dashing at power 100 without end, the sum of a geometric series in the
        // decay. The default type gives 100 * 0.006 * 1 / (1 - 0.4) = 1.0, inside the band checked
        // below.
        const double top = 100 * t.dash_power_rate * t.effort_max / (1 - t.player_decay);
        EXPECT_GE(top, 0.75);
        EXPECT_LE(top, 1.05);
    }
    // The same seed gives the same types.
    sim::Rng again(7);
    const auto same = sim::HeteroTypeFactory::MakeAll(s.server, s.player, again);
    EXPECT_EQ(same[5].player_decay, types[5].player_decay);
}

TEST(SimServerSettings, OptionsAndErrors)
{
    sim::Settings s;
    std::string error;
    // One option may be split over several arguments around the equals sign, leading dashes are
    // accepted, and the quotes around a value are removed.
    EXPECT_TRUE(sim::SettingsParser::Apply({"server::auto_mode=true", "--server::port", "=", "6010",
                                            "player::player_types=7", "server::game_log_dir='a b'"},
                                           s, error))
        << error;
    EXPECT_TRUE(s.server.auto_mode);
    EXPECT_EQ(s.server.port, 6010);
    EXPECT_EQ(s.player.player_types, 7);
    EXPECT_EQ(s.server.game_log_dir, "a b");
    // In order: an unknown name, a value that is no number, a fraction for an integer, a word that
    // is no boolean, a name without its server or player prefix, and an option without a value.
    for (const char* bad : {"server::no_such=1", "server::port=abc", "server::port=1.5", "server::auto_mode=maybe",
                            "port=6000", "server::port"}) {
        sim::Settings t;
        EXPECT_FALSE(sim::SettingsParser::Apply({bad}, t, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
