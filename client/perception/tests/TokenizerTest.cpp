// Tokenizer and number reading of the player's message fields.
#include "CMessageParser.h"
#include "NumberReading.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <random>
#include <string>
#include <vector>

namespace {

// One input and the tokens expected from it, in order and without their delimiters.
struct TokenCase {
    std::string text;
    std::vector<std::string> tokens;
};

class PerceptionTokenize : public ::testing::TestWithParam<TokenCase> {};

// The list starts empty, so the returned count and the list size must agree here; the append test
// below covers the case where they differ.
TEST_P(PerceptionTokenize, SplitsAtParenthesesAndBlanksOnly)
{
    const TokenCase& c = GetParam();
    TokenList list;
    const int count = CMessageParser::Tokenize(list, c.text);
    EXPECT_EQ(count, static_cast<int>(c.tokens.size()));
    EXPECT_EQ(list, c.tokens);
}

// In "x  ((y)) z" the neighbouring delimiters yield no empty tokens, and z is dropped because the
// text ends before a delimiter closes it.
INSTANTIATE_TEST_SUITE_P(Cases, PerceptionTokenize,
                         ::testing::Values(TokenCase{"", {}}, TokenCase{"( ) )", {}},
                                           TokenCase{"(see 12 ((ball) 3.5 -20))", {"see", "12", "ball", "3.5", "-20"}},
                                           TokenCase{"(init l 3 before_kick_off)",
                                                     {"init", "l", "3", "before_kick_off"}},
                                           // A run at the very end with no delimiter after it is not a token.
                                           TokenCase{"abc", {}}, TokenCase{"abc)", {"abc"}}, TokenCase{"abc ", {"abc"}},
                                           TokenCase{"(a)(b)", {"a", "b"}}, TokenCase{"x  ((y)) z", {"x", "y"}},
                                           // Quotes, tabs and line ends are ordinary characters.
                                           TokenCase{"(player \"Red Team\" 7)", {"player", "\"Red", "Team\"", "7"}},
                                           TokenCase{"(a\tb\nc)", {"a\tb\nc"}}));

// Tokenize does not clear its list: the result is 2 although the list then holds 3 tokens. A
// caller that reuses a list must empty it first.
TEST(PerceptionTokenizeList, AppendsAfterExistingTokensAndCountsOnlyNewOnes)
{
    TokenList list{"kept"};
    EXPECT_EQ(CMessageParser::Tokenize(list, "(one two)"), 2);
    EXPECT_EQ(list, (TokenList{"kept", "one", "two"}));
}

// The two readers can stop at different places in the same token: "1e3" is 1000 as a real, but the
// integer reader ends at the e and gives 1. Text without a leading number gives 0 instead of an
// error, and "0x10" stops after its 0 because hexadecimal is not read.
TEST(PerceptionNumberReading, ReadsTheLongestLeadingNumber)
{
    struct Case {
        const char* token;
        double real;
        int integer;
    };
    const Case cases[] = {
        {"12.5abc", 12.5, 12},    {"abc", 0.0, 0},          {"-0.3", -0.3, 0},      {"7.9", 7.9, 7},
        {"3999.7", 3999.7, 3999}, {"3499.9", 3499.9, 3499}, {"", 0.0, 0},           {"-", 0.0, 0},
        {"+4", 4.0, 4},           {"\t5", 5.0, 5},          {".5", 0.5, 0},         {"1e3", 1000.0, 1},
        {"1e", 1.0, 1},           {"--1", 0.0, 0},          {"-170", -170.0, -170}, {"0x10", 0.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        EXPECT_DOUBLE_EQ(ReadReal(c.token), c.real);
        EXPECT_EQ(ReadInt(c.token), c.integer);
    }
}

// Integers saturate at the limits of int instead of wrapping. Reals overflow to an infinity of the
// same sign and underflow to 0, so callers can receive infinities and, from "nan", a NaN.
TEST(PerceptionNumberReading, OutOfRangeValuesBehaveLikeTheCConversions)
{
    EXPECT_EQ(ReadReal("1e999"), HUGE_VAL);
    EXPECT_EQ(ReadReal("-1e999"), -HUGE_VAL);
    EXPECT_EQ(ReadReal("1e-999"), 0.0);
    EXPECT_TRUE(std::isnan(ReadReal("nan")));
    EXPECT_EQ(ReadInt("99999999999"), std::numeric_limits<int>::max());
    EXPECT_EQ(ReadInt("-99999999999"), std::numeric_limits<int>::min());
    EXPECT_EQ(ReadInt("-2147483648"), std::numeric_limits<int>::min());
    EXPECT_EQ(ReadInt("2147483647"), std::numeric_limits<int>::max());
}

// Every real field starts with the one reader of plain decimals, whose
// exact integer divided by a power of ten must round as the C conversion
// does: around the 15 digits it takes, with a point anywhere, and with what
// may follow a plain decimal (an exponent, other characters).
TEST(PerceptionNumberReading, PlainDecimalsReadBitForBitAsTheCConversion)
{
    // The reference conversion gets its own "C" locale, so its decimal point is '.' whatever
    // locale the process runs in. The object is owned by this test and released at its end.
    const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    ASSERT_NE(c, locale_t{});
    const auto check = [&](const std::string& token) {
        const double expected = strtod_l(token.c_str(), nullptr, c);
        // Comparing bit patterns also tells -0.0 from 0.0, which an ordinary comparison treats as
        // equal, and allows no rounding difference at all.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(ReadReal(token)), std::bit_cast<std::uint64_t>(expected)) << token;
    };
    // Pairs such as 999999999999999 and 9999999999999999 stand on either side of the 15-digit
    // limit. The long row of leading zeros has many digits but a small value, and "1.5e" has an
    // exponent mark without an exponent.
    for (const char* token : {"0",
                              "-0",
                              "0.",
                              "-0.0",
                              "5.",
                              ".5",
                              "-.5",
                              "63.4",
                              "-0.298",
                              "0.1",
                              "0.3",
                              "999999999999999",
                              "9999999999999999",
                              "0.999999999999999",
                              "0.9999999999999999",
                              "12345678.9012345",
                              "123456789.0123456",
                              "1.5e3",
                              "2E2",
                              "1.5e",
                              "7.5x",
                              "1.2.3",
                              "00000000000000000001.5",
                              "-12.5)",
                              "3.14159"})
        check(token);
    // The fixed seed gives the same tokens on every run, so a failure can be repeated.
    std::mt19937 random(5);
    for (int n = 0; n < 20000; ++n) {
        std::string token = random() % 2 ? "-" : "";
        const int digits = 1 + static_cast<int>(random() % 18);
        // The range is -1 to digits. With 3 digits, 0 puts the point in front (".123"), 1 and 2
        // put it inside, and 3 puts it at the end ("123.").
        const int point = static_cast<int>(random() % (digits + 2)) - 1; // -1: none
        for (int d = 0; d < digits; ++d) {
            if (d == point)
                token += '.';
            token += static_cast<char>('0' + random() % 10);
        }
        // The loop ends at index digits - 1 and so cannot place a point after the last digit.
        if (point == digits)
            token += '.';
        check(token);
    }
    freelocale(c);
}

} // namespace

namespace {

// The tokenizer exactly as the rule reads, one character at a time.
std::vector<std::string> ReferenceTokens(const std::string& text)
{
    std::vector<std::string> tokens;
    std::string run;
    for (const char c : text) {
        if (c == '(' || c == ' ' || c == ')') {
            // An empty run means two delimiters in a row or one at the very start; neither makes a
            // token.
            if (!run.empty())
                tokens.push_back(run);
            run.clear();
        } else {
            run += c;
        }
    }
    return tokens; // a run left at the end had no delimiter after it
}

// Compares the tokenizer with the plain reference on random texts of 0 to 139 characters, so the
// longest ones span two 64-character stretches and a rest of 11.
TEST(PerceptionTokenizeRandom, AgreesWithTheRuleForShortAndLongTexts)
{
    // Lengths across the 16-character blocks and the 64-character limit of
    // the block-wise tokenizer.
    std::mt19937 random(11);
    // Three of the ten characters are delimiters, which makes short tokens and runs of delimiters
    // frequent. The sizeof below counts the terminating zero too, hence the - 1 that keeps it out
    // of the texts.
    const char alphabet[] = "() ab1.-\"\t";
    for (int n = 0; n < 20000; ++n) {
        std::string text(random() % 140, ' ');
        for (char& c : text)
            c = alphabet[random() % (sizeof alphabet - 1)];
        // A new list for each text, because tokens of the previous round would otherwise stay in
        // front.
        TokenList list;
        const int count = CMessageParser::Tokenize(list, text);
        const std::vector<std::string> expected = ReferenceTokens(text);
        // Stops at the first mismatch and prints its text, instead of reporting thousands of
        // follow-up failures.
        ASSERT_EQ(list, expected) << text;
        ASSERT_EQ(count, static_cast<int>(expected.size()));
    }
}

} // namespace
