// Settings checked like a server should: ports wrap as a socket takes them,
// every other number has its range, and one outside stops with the reason.

#include <gtest/gtest.h>

#include "SettingRanges.h"
#include "Settings.h"

namespace {

// Checks how text options turn into settings: which values are accepted, which are refused and
// with what message. The options go through SettingsParser::Apply, which returns false and fills
// the error on refusal. Ports are never refused for size but wrap to 16 bits. The last test walks
// the parameter tables themselves, so a new numeric setting can't go without a range.
TEST(SimServerSettingRanges, ValuesInsideAndOutside)
{
    struct Case {
        const char* option;
        const char* error; // nullptr: accepted
    };
    // Rows at a limit show whether it belongs to the range: ball_decay=1 passes, player_size=0
    // does not. The last row has a minimum that conflicts with the default maximum of 0.1.
    const Case cases[] = {
        {"server::half_time=-5", nullptr}, // no end of the halves by time
        {"server::fast_wait=-3", nullptr}, // fast mode without waiting
        {"server::ball_decay=1", nullptr},
        {"server::ball_decay=1.5", "server::ball_decay=1.5 is out of its range (0..1)"},
        {"server::player_size=0", "server::player_size=0 is out of its range (above 0, up to 10)"},
        {"server::simulator_step=0", "server::simulator_step=0 is out of its range"},
        {"server::quantize_step=-0.1", "server::quantize_step=-0.1 is out of its range"},
        {"server::drop_ball_time=-1", "server::drop_ball_time=-1 is out of its range (0..1000000)"},
        {"server::random_seed=-2", "server::random_seed=-2 is out of its range (-1..2147483647)"},
        {"server::random_seed=-1", nullptr},
        {"server::maxmoment=360", "server::maxmoment=360 is out of its range (0..180)"},
        {"player::player_types=0", "player::player_types=0 is out of its range (1..100)"},
        {"player::player_types=100", nullptr},
        {"player::player_decay_delta_min=0.2",
         "player::player_decay_delta_min=0.2 lies above player::player_decay_delta_max=0.1"},
    };
    for (const Case& c : cases) {
        sim::Settings s;
        std::string error;
        const bool ok = sim::SettingsParser::Apply({c.option}, s, error);
        EXPECT_EQ(ok, c.error == nullptr) << c.option << ": " << error;
        if (c.error != nullptr) {
            // Searching backwards from position 0 tests for a prefix, so a row may give just the
            // start of the message and leave out the range.
            EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.option << ": " << error;
        }
    }
}

// The port is taken modulo 65536: 70000 - 65536 = 4464, and -1 becomes 65535.
TEST(SimServerSettingRanges, PortsWrapToSixteenBits)
{
    struct Case {
        const char* option;
        int port;
    };
    const Case cases[] = {
        {"server::port=70000", 4464},
        {"server::port=-1", 65535},
        {"server::port=6000", 6000},
        {"server::port=65536", 0}, // 0: any free port
    };
    for (const Case& c : cases) {
        sim::Settings s;
        std::string error;
        ASSERT_TRUE(sim::SettingsParser::Apply({c.option}, s, error)) << error;
        EXPECT_EQ(s.server.port, c.port) << c.option;
    }
    sim::Settings s;
    std::string error;
    // Two options in one call show that the other ports wrap as well: 70002 gives 4466 and -2
    // gives 65534.
    ASSERT_TRUE(sim::SettingsParser::Apply({"server::olcoach_port=70002", "server::coach_port=-2"}, s, error));
    EXPECT_EQ(s.server.olcoach_port, 4466);
    EXPECT_EQ(s.server.coach_port, 65534);
}

TEST(SimServerSettingRanges, EveryNumericSettingHasARangeHoldingItsDefault)
{
    sim::Settings defaults;
    for (const auto& e : sim::ServerParamTable()) {
        // The table holds pointers to members of different types, so the visitor works out the
        // member's type and lets through only int and double. A bool is a type of its own and is
        // skipped.
        if (!std::visit(
                [](auto f) {
                    using T = std::remove_cvref_t<decltype(std::declval<sim::ServerParams>().*f)>;
                    return std::is_same_v<T, int> || std::is_same_v<T, double>;
                },
                e.member)) {
            continue;
        }
        // Ranges are looked up by the full option name, prefix included. The failure prints the
        // name of the setting without one.
        EXPECT_NE(sim::FindSettingRange("server::" + std::string(e.name)), nullptr) << e.name;
    }
    for (const auto& e : sim::PlayerParamTable()) {
        if (!std::visit(
                [](auto f) {
                    using T = std::remove_cvref_t<decltype(std::declval<sim::PlayerParams>().*f)>;
                    return std::is_same_v<T, int> || std::is_same_v<T, double>;
                },
                e.member)) {
            continue;
        }
        EXPECT_NE(sim::FindSettingRange("player::" + std::string(e.name)), nullptr) << e.name;
    }
    std::string error;
    // Having a range is not enough: an untouched Settings must pass too, or the server would
    // refuse to start on its defaults.
    EXPECT_TRUE(sim::CheckSettingRanges(defaults, error)) << error;
}

} // namespace
