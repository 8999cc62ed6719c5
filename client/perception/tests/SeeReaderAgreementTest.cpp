// ParseSee reads the objects of the server's form in one pass over the
// characters and hands every other chunk to the token-based object reader;
// both fill the same object record for the same store. Here the pass is
// held against that reader applied to every chunk (the rule of
// ChunkRuleSee.h) on real messages, generated ones and random corruptions
// of both: the world models must agree bit for bit after every message of
// a sequence.
#include "CMessageParser.h"
#include "CWorldModel.h"
#include "ChunkRuleSee.h"
#include "Fixtures.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using chunk_rule::Difference;
using chunk_rule::ReferenceSee;

// Two models fed the same sequence, one by ParseSee, one by the rule.
class PerceptionSeeAgreement : public ::testing::Test {
protected:
    void SetUp() override { fast.game.teamName = reference.game.teamName = "Mine"; }
    void Check(const std::string& text)
    {
        fastParser.ParseSee(text);
        ReferenceSee(referenceParser, text);
        const std::string difference = Difference(fast, reference);
        ASSERT_EQ(difference, "") << "after: " << text;
        ++checked;
    }

    CWorldModel fast;
    CWorldModel reference;
    CMessageParser fastParser{&fast};
    CMessageParser referenceParser{&reference};
    int checked = 0;
};

constexpr const char* kTypicalSee =
    "(see 345 ((flag c) 11.1 -36 -0.222 -0.9) ((flag c t) 39.6 -51) ((flag r t) 73.7 -41)"
    " ((flag r b) 68.7 14) ((flag g r b) 62.8 -8) ((goal r) 62.8 -14) ((flag g r t) 63.4 -20)"
    " ((flag p r b) 50.4 6) ((flag p r c) 46.1 -16) ((flag p r t) 51.9 -38)"
    " ((flag t r 20) 51.9 -45) ((flag t r 30) 58 -40) ((flag b r 20) 45.2 38)"
    " ((flag b r 30) 52.5 31) ((flag r 0) 67.4 -14) ((flag r t 10) 68 -22)"
    " ((ball) 11 -36 0.22 0.2) ((player Mine 7) 14.9 1 -0.298 -0.2 0 30)"
    " ((player Mine 9) 18.2 -20 0.182 0.4 -45 -45) ((player Opp 4) 16.4 12 0 0.3 170 -170)"
    " ((player Opp 2 goalie) 19.7 -30 -0.2 0 90 90) ((player Opp) 27.1 -27) ((player Opp) 33.1 8)"
    " ((player) 40.4 -11) ((line r) 63.4 80))";

const std::vector<std::string> kNames = {
    "ball",
    "Ball",
    "Flag",
    "flag c",
    "flag c t",
    "flag g l b",
    "flag p r c",
    "flag t 0",
    "flag t r 50",
    "flag b l 10",
    "flag r b 30",
    "flag l 0",
    "flag x y",
    "flag",
    "flag  c",
    "flag c ",
    "Flag x",
    "flags c",
    "goal l",
    "goal r",
    "goal x",
    "goal",
    "goal lr",
    "goal  l",
    "Goal",
    "line b",
    "line t",
    "line",
    "line bb",
    "line  b",
    "player",
    "Player",
    "player Mine 7",
    "player Opp 2 goalie",
    "player Mine",
    "player  Opp",
    "player Opp 3 goalie x",
    "player Mine 7 ",
    "Player Mine",
    "playerx",
    "players Opp",
    "balls",
    "xyz",
    "",
    "ball x",
    "b",
    "p",
    "f",
    "(flag c",
    "flag c(",
    "player \"Mine\" 5",
    "player Mine\t7",
};
const std::vector<std::string> kValues = {
    "12.5",      "-0.3",       "0",         "-0",         "1e5",     "abc",
    "3.",        ".5",         "-",         ".",          "1.2.3",   "123456789012345678",
    "0.0000001", "+3",         "inf",       "nan",        "1234567", "-12.5x",
    "63.4",      "-170",       "0.22",      "99999999",   "-.5",     "-.",
    "1.25e-3",   "00001.5000", "1234567.8", "12345678.9", "0x10",    "7,5",
};
const std::vector<std::string> kGaps = {" ", " ", " ", " ", "  ", ""};

std::string Pick(std::mt19937& random, const std::vector<std::string>& from)
{
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
}

// A see message of random objects in mostly the server's form.
std::string GeneratedSee(std::mt19937& random)
{
    std::string text = "(see " + std::to_string(random() % 6000);
    const int objects = static_cast<int>(random() % 30);
    for (int i = 0; i < objects; ++i) {
        text += Pick(random, kGaps) + "((" + Pick(random, kNames) + ")";
        const int values = static_cast<int>(random() % 9);
        for (int v = 0; v < values; ++v)
            text += Pick(random, kGaps) + Pick(random, kValues);
        text += random() % 10 == 0 ? Pick(random, kGaps) + ")" : ")";
        if (random() % 20 == 0)
            text += random() % 2 ? " x" : " )";
    }
    return text + (random() % 10 == 0 ? "" : ")");
}

// A few random edits with the characters that matter to the reader.
std::string Corrupted(std::mt19937& random, std::string text)
{
    static const std::string kChars = "() -.0123456789abflgprxPFB\"e";
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits && !text.empty(); ++e) {
        const std::size_t at = random() % text.size();
        const char c = kChars[random() % kChars.size()];
        switch (random() % 3) {
        case 0: text[at] = c; break;
        case 1: text.insert(at, 1, c); break;
        default: text.erase(at, 1); break;
        }
    }
    return text;
}

TEST_F(PerceptionSeeAgreement, RealMessagesAndTheirCorruptions)
{
    const std::vector<std::string> real = {kSeeLeftPlayer, kSeeCloseObjects,           kTypicalSee,
                                           "(see 10)",     "(see 11 ((ball) 5.5 20))", "(see 12 (((ball) 1 2))"};
    for (const std::string& text : real)
        Check(text);
    std::mt19937 random(7);
    for (int i = 0; i < 4000; ++i)
        Check(Corrupted(random, real[random() % real.size()]));
    EXPECT_EQ(checked, 4006);
}

TEST_F(PerceptionSeeAgreement, GeneratedMessagesAndTheirCorruptions)
{
    std::mt19937 random(11);
    for (int i = 0; i < 3000; ++i) {
        const std::string text = GeneratedSee(random);
        Check(text);
        Check(Corrupted(random, text));
        if (i % 3 == 0) // a chunk cut short at the very end of the text
            Check(text.substr(0, random() % (text.size() + 1)));
    }
}

} // namespace
