// The parenthesis gate, block-wise and one character at a time.
#include "ParenthesisGate.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

TEST(PerceptionGate, Examples)
{
    struct Case {
        std::string text;
        bool balanced;
    };
    const Case cases[] = {
        {"", true},
        {"()", true},
        {"abc", true},
        {"(see 1 ((ball) 1 2))", true},
        {"(", false},
        {")(", false},
        {"(a))(b", false},
        {"((a)", false},
        // Long enough for the block-wise scan, with the fault in a block, in
        // the tail, and just across a block boundary.
        {std::string(40, '(') + std::string(40, ')'), true},
        {std::string(40, '(') + std::string(41, ')') + "(", false},
        {"(aaaaaaaaaaaaaa)"
         ")(aaaaaaaaaaaaaa",
         false},
        {"(aaaaaaaaaaaaaaa"
         "a)aaaaaaaaaaaaaa)",
         false},
        {std::string(20, '(') + std::string(20, ')') + "()", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParenthesesBalance(c.text), c.balanced);
        EXPECT_EQ(ParenthesesBalanceScalar(c.text), c.balanced);
    }
}

TEST(PerceptionGate, BlockWiseScanAgreesWithTheScalarOne)
{
    // Random texts of parentheses and other characters, biased so that a
    // fair share of them balance.
    std::mt19937 random(7);
    const char alphabet[] = "(((()))) a";
    int balanced = 0;
    for (int n = 0; n < 20000; ++n) {
        std::string text(random() % 100, ' ');
        for (char& c : text)
            c = alphabet[random() % (sizeof alphabet - 1)];
        const bool expected = ParenthesesBalanceScalar(text);
        balanced += expected ? 1 : 0;
        ASSERT_EQ(ParenthesesBalance(text), expected) << text;
    }
    EXPECT_GT(balanced, 100);
}

} // namespace
