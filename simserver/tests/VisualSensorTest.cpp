// The version 5 see message: forms, quantisation, bands and the line rule.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "LineRule.h"
#include "Numbers.h"
#include "ServerHarness.h"
#include "VisualSensor.h"

namespace {

using sim::Vector2;

// Scene sets up one observer whose numbers can be worked out by hand: Mine 1 stands at (-10, 5)
// and looks along body 30 plus neck -20, which is 10 degrees. The tests change this state directly
// and then read the message through See.
struct Scene : ServerHarness {
    Scene()
    {
        Player(1, "(init Mine (version 5))");
        Player(2, "(init Opp (version 5))");
        match().SetTime(123);
        sim::PlayerBody& p = Self();
        p.pos = {-10, 5};
        p.body = 30;
        p.neck = -20;
        p.vel = {0.2, 0.1};
        match().Player('r', 1).pos = {0, -37}; // out of sight
    }
    sim::Match& match() { return server.GetMatch(); }
    sim::PlayerBody& Self() { return match().Player('l', 1); }
    // A new generator is seeded on each call, so the same scene and seed give the same message,
    // and a test varies the noise by varying the seed alone.
    std::string See(unsigned seed = 1)
    {
        sim::Rng rng(seed);
        return sim::VisualSensor::See(match(), Self(), rng);
    }
};

// The expected figures follow from the geometry. The flag c lies at (10, -5) from the observer,
// 11.18 m away at -26.57 degrees; less the view direction of 10 that is -36.57, cut to -36.
TEST(SimServerSee, RealisticExampleValues)
{
    Scene s;
    // The ball lies on the same spot as flag c, yet reads 11 where the flag reads 11.1: its
    // distance is rounded in coarser logarithmic steps, 0.1 against 0.01.
    s.match().Ball().pos = {0, 0};
    s.match().Ball().vel = {0.4, 0.045};
    sim::PlayerBody& mate = s.match().Player('l', 7);
    s.Player(3, "(init Mine (version 5))"); // number 2
    mate.onField = true;
    // The teammate is placed at 11.5 degrees, so from a view direction of 10 it appears at 1.5,
    // cut to 1.
    mate.pos = Vector2{-10, 5} + Vector2::Polar(14.9, 11.5);
    mate.body = 10;
    mate.neck = 30;
    // The same velocity as the observer's makes the first two figures after the direction 0; the
    // body at 10 degrees matches the view direction and gives the third.
    mate.vel = {0.2, 0.1};
    const std::string see = s.See();
    EXPECT_EQ(see.rfind("(see 123 ((flag c) 11.1 -36 -0.222 -0.9) ", 0), 0u) << see;
    // Each part is searched for on its own, so a failure names the missing object and other
    // objects in the message do no harm.
    for (const char* part :
         {"((flag r t) 73.7 -41)", "((flag r b) 68.7 14)", "((flag g r b) 62.8 -8)", "((goal r) 62.8 -14)",
          "((flag g r t) 63.4 -20)", "((flag p r c) 46.1 -16)", "((flag b r 20) 45.2 38)", "((flag r 0) 67.4 -14)",
          "((ball) 11 -36 0.22 0.2)", "((player Mine 7) 14.9 1 0 0 0 30)"}) {
        EXPECT_NE(see.find(part), std::string::npos) << part << "\n" << see;
    }
    // Lines come last; inside the pitch there is exactly one.
    EXPECT_TRUE(see.ends_with(" ((line r) 63.4 80))")) << see;
    EXPECT_EQ(see.find("(line l)"), std::string::npos);
    // Order: landmarks, ball, players, lines.
    EXPECT_LT(see.find("(flag r 0)"), see.find("(ball)"));
    EXPECT_LT(see.find("(ball)"), see.find("(player Mine 7)"));
    EXPECT_EQ(see.find("(player Mine 1)"), std::string::npos); // never itself
}

// Objects behind the observer but close by appear under a bare, capitalised kind without team,
// number or flag name. With low quality the distances go too.
TEST(SimServerSee, CloseObjectsBehindAndLowQuality)
{
    Scene s;
    s.Self().pos = {0, 1};
    s.Self().body = 0;
    s.Self().neck = 0;
    s.Self().vel = {};
    s.match().Ball().pos = {-2.5, 1};         // behind, within 3 m
    // The offset (-1, -0.8) is 1.28 m long, which the 0.1 step in the logarithm turns into 1.2,
    // and it points to -141.3 degrees, cut to -141.
    s.match().Player('r', 1).pos = {-1, 0.2}; // behind, close
    const std::string see = s.See();
    EXPECT_NE(see.find("((Ball) 2.5 180)"), std::string::npos) << see;
    EXPECT_NE(see.find("((Flag) 1 -90)"), std::string::npos) << see; // flag c, 1 m to the right
    EXPECT_TRUE(std::regex_search(see, std::regex(R"(\(\(Player\) 1\.2 -141\))"))) << see;
    s.Self().highQuality = false;
    const std::string low = s.See();
    EXPECT_NE(low.find("((Ball) 180)"), std::string::npos) << low;
    EXPECT_NE(low.find("((line r) 90)"), std::string::npos) << low;
    EXPECT_EQ(low.find('.'), std::string::npos) << low; // directions only
}

// How much of an opponent's name is shown depends on distance and, between the fixed bands, on
// chance. Forty seeds per distance show which forms occur at all.
TEST(SimServerSee, IdentityAndVelocityBands)
{
    Scene s;
    s.Self().pos = {-40, 0};
    s.Self().body = 0;
    s.Self().neck = 0;
    s.Self().vel = {};
    sim::PlayerBody& opp = s.match().Player('r', 1);
    struct Band {
        double dist;
        int full, teamOnly, anonymous;
    };
    Band bands[] = {{10.0, 0, 0, 0}, {50.0, 0, 0, 0}, {65.0, 0, 0, 0}};
    for (Band& b : bands) {
        opp.pos = {-40 + b.dist, 0};
        for (unsigned seed = 0; seed < 40; ++seed) {
            const std::string see = s.See(seed);
            // Each find adds 0 or 1. The closing bracket and space in the patterns keep the three
            // forms apart, so one sighting counts once.
            b.full += see.find("((player Opp 1) ") != std::string::npos;
            b.teamOnly += see.find("((player Opp) ") != std::string::npos;
            b.anonymous += see.find("((player) ") != std::string::npos;
        }
    }
    EXPECT_EQ(bands[0].full, 40); // within 20 m always identified
    EXPECT_EQ(bands[1].full, 0);  // 40-60 m: team only or anonymous
    EXPECT_GT(bands[1].teamOnly, 0);
    EXPECT_GT(bands[1].anonymous, 0);
    // No sighting may be lost: at 50 m each of the 40 messages must show the opponent in one of
    // the two reduced forms.
    EXPECT_EQ(bands[1].teamOnly + bands[1].anonymous, 40);
    EXPECT_EQ(bands[2].anonymous, 40); // beyond 60 m anonymous
    // Velocity part of a flag: always within 20 m, never beyond 40 m.
    s.Self().pos = {-19, 0};
    for (unsigned seed = 0; seed < 20; ++seed) {
        const std::string see = s.See(seed);
        // Flag c is 19 m away, which rounds to 18.9. Both velocity figures are zero, since nothing
        // moves, but may be printed as -0.
        EXPECT_TRUE(std::regex_search(see, std::regex(R"(\(\(flag c\) 18\.9 0 -?0 -?0\))"))) << see;
        // This flag is about 55 m away, so the pattern allows a distance and a direction and then
        // demands the closing bracket.
        EXPECT_TRUE(std::regex_search(see, std::regex(R"(\(\(flag p r c\) [0-9.]+ -?[0-9]+\))"))) << see;
    }
}

// Distances are rounded in their logarithm and then to one decimal. Just below exp(2.45) the
// bucket is 2.4, and exp(2.4) = 11.02 gives 11.0; just above it is 2.5, and exp(2.5) = 12.18 gives
// 12.2.
TEST(SimServerSee, QuantisationAtBucketEdges)
{
    using sim::VisualSensor;
    const double edge = std::exp(2.45); // ln r = 2.45: between buckets 2.4 and 2.5
    EXPECT_DOUBLE_EQ(VisualSensor::QuantizeDistance(edge - 1e-6, 0.1), 11.0);
    EXPECT_DOUBLE_EQ(VisualSensor::QuantizeDistance(edge + 1e-6, 0.1), 12.2);
    const double edgeL = std::exp(4.155);
    EXPECT_NEAR(VisualSensor::QuantizeDistance(edgeL - 1e-6, 0.01), 63.4, 1e-9);
    EXPECT_NEAR(VisualSensor::QuantizeDistance(edgeL + 1e-6, 0.01), 64.1, 1e-9);
    // Zero has no finite logarithm, so this distance needs its own check.
    EXPECT_NEAR(VisualSensor::QuantizeDistance(0.0, 0.1), 0.0, 1e-9);
    // Numbers print with up to six significant digits and keep "-0".
    EXPECT_EQ(sim::FormatNumber(-0.0), "-0");
    EXPECT_EQ(sim::FormatNumber(0.95811), "0.95811");
    EXPECT_EQ(sim::FormatNumber(11.100000000000001), "11.1");
    EXPECT_EQ(sim::FormatNumber(130600), "130600");
}

TEST(SimServerSee, NumbersAreWrittenAsPrintfWritesThem)
{
    // Every value the shortcuts take must come out as "%.6g" does: whole
    // numbers, quantised values, six and seven digits, the ends of the
    // fixed-notation range and values that round up across a power of ten.
    std::vector<double> values = {0.0,         -0.0,          1e-4,      -1e-4,     9.99999e-5,
                                  0.000123456, 0.00012345678, 999999.0,  999999.5,  -999999.4,
                                  1e6,         123456.7,      12345.65,  0.1 + 0.2, 1e-300,
                                  5e300,       99.99995,      9.9999951, -0.5,      11.100000000000001,
                                  1.234565,    0.1234565,     2.5e-4,    -12.34565, 123456.5,
                                  0.000999999, 99999.95};
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> wide(-200.0, 200.0);
    std::uniform_int_distribution<int> exponent(-8, 8);
    for (int i = 0; i < 50000; ++i) {
        const double v = wide(rng);
        values.push_back(v);
        values.push_back(sim::Quantize(v, 0.1));
        values.push_back(sim::Quantize(v, 0.01));
        values.push_back(sim::Quantize(v, 1e-4));
        // Scaling by powers from -8 to 8 takes the values across both ends of the fixed notation,
        // into the range where %.6g writes an exponent.
        values.push_back(sim::Quantize(v, 1e-3) * std::pow(10.0, exponent(rng)));
    }
    char printed[64];
    char written[sim::kNumberChars];
    for (const double v : values) {
        std::snprintf(printed, sizeof printed, "%.6g", v);
        // WriteNumber returns the length written, so the text is built from pointer and length and
        // needs no terminator. The hexfloat output shows the exact value that failed.
        ASSERT_EQ(std::string(written, sim::WriteNumber(written, v)), printed) << std::hexfloat << v;
    }
}

// Goes from a known head to the seen line and back. The positions all lie inside the pitch, hence
// at most one line for each head.
TEST(SimServerSee, LineRuleRoundTripRecoversTheHead)
{
    int checked = 0;
    for (double x = -50; x <= 50; x += 12.5) {
        for (double y = -30; y <= 30; y += 10) {
            for (int head = -179; head <= 180; head += 7) {
                const Vector2 pos{x, y};
                const auto lines = sim::LineRule::See(pos, head);
                ASSERT_LE(lines.size(), 1u);
                for (const auto& line : lines) {
                    const int reported = sim::TruncateInt(line.dir);
                    // Truncation maps small angles on both sides of zero to 0, and the sign is
                    // needed to tell which way the head is turned.
                    if (reported == 0)
                        continue; // ambiguous by nature
                    const double back = sim::LineRule::HeadFromLine(line.name, pos, reported);
                    // Truncation drops less than one degree, which sets the tolerance. The
                    // difference is normalised so that heads of 180 and -179 count as one degree
                    // apart.
                    EXPECT_LT(std::fabs(sim::NormalizeAngle(back - head)), 1.0)
                        << "pos " << x << "," << y << " head " << head << " line " << line.name;
                    ++checked;
                }
            }
        }
    }
    // Guards against a loop that passes because it compared nothing.
    EXPECT_GT(checked, 1000);
    // The worked examples: (line r) 59 -> head 31; (line l) -80 -> head 170.
    EXPECT_DOUBLE_EQ(sim::LineRule::HeadFromLine('r', {0, 0}, 59), 31);
    EXPECT_DOUBLE_EQ(sim::LineRule::HeadFromLine('l', {0, 0}, -80), 170);
    // Looking straight at a line gives 90.
    const auto straight = sim::LineRule::See({0, 0}, 0.0);
    ASSERT_EQ(straight.size(), 1u);
    EXPECT_EQ(straight[0].name, 'r');
    EXPECT_DOUBLE_EQ(straight[0].dir, 90);
    // Outside the pitch, up to two lines; beyond the left line its normal flips.
    const auto outside = sim::LineRule::See({-55, -36}, 45.0);
    EXPECT_EQ(outside.size(), 2u);
    EXPECT_DOUBLE_EQ(sim::LineRule::NormalDirection('l', {-55, 0}), 0);
}

} // namespace
