/*
 * Checks how an ExprCursor walks through a parenthesised message text. Expressions, words and
 * numbers are read from one moving position, so what a call consumes decides what the next one
 * sees. The cases therefore check Position() or Peek() besides the value read.
 */
#include "ExprCursor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

TEST(CoachExprCursor, ExpressionsConsumeExactlyOneSeparator)
{
    ExprCursor glued("(a)(b c)");
    ExprCursor inner;
    ASSERT_TRUE(glued.NextExpression(inner));
    EXPECT_EQ(inner.Text(), "a");
    EXPECT_FALSE(glued.NextExpression(inner)); // the '(' of (b c) was consumed

    ExprCursor spaced("(a) (b c)");
    ASSERT_TRUE(spaced.NextExpression(inner));
    ASSERT_TRUE(spaced.NextExpression(inner));
    EXPECT_EQ(inner.Text(), "b c");

    // Inner parentheses are counted, so the ')' after 1 does not end the outer expression.
    ExprCursor nested("((p \"Reds\" 1) 2 3) x");
    ASSERT_TRUE(nested.NextExpression(inner));
    EXPECT_EQ(inner.Text(), "(p \"Reds\" 1) 2 3");
    EXPECT_EQ(nested.Peek(), 'x');
}

TEST(CoachExprCursor, NextExpressionFailsWithoutMovingOnOpenOrMissingParenthesis)
{
    // The first text closes one of its two parentheses; the others do not begin with '(', and a
    // leading blank is not skipped here.
    for (const char* text : {"(a (b)", " (a)", "a)", ""}) {
        ExprCursor cursor(text);
        ExprCursor inner;
        EXPECT_FALSE(cursor.NextExpression(inner)) << text;
        EXPECT_EQ(cursor.Position(), 0u) << text;
    }
}

TEST(CoachExprCursor, WordsStopAtBlanksAndParenthesesAndFailPastTheEnd)
{
    ExprCursor cursor("  see_global 12)x\r\nlast");
    std::string_view word;
    ASSERT_TRUE(cursor.NextWord(word));
    EXPECT_EQ(word, "see_global");
    ASSERT_TRUE(cursor.NextWord(word));
    EXPECT_EQ(word, "12");
    ASSERT_TRUE(cursor.NextWord(word));
    EXPECT_EQ(word, "x");
    ASSERT_TRUE(cursor.NextWord(word));
    EXPECT_EQ(word, "last");
    std::string_view rest;
    EXPECT_TRUE(cursor.Rest(rest)); // at the very end: empty rest
    EXPECT_EQ(rest, "");
    EXPECT_FALSE(cursor.NextWord(word));
    // The text has 23 characters, so an exhausted cursor stands at 24, which tells it from one
    // that still has an empty rest to give.
    EXPECT_EQ(cursor.Position(), cursor.Text().size() + 1);
    EXPECT_FALSE(cursor.Rest(rest));
    EXPECT_EQ(cursor.ReadInt(), 0); // reading past the end is harmless
    EXPECT_EQ(cursor.ReadReal(), 0.0);

    ExprCursor first(")x");
    ASSERT_TRUE(first.NextWord(word)); // the first character is taken whatever it is
    EXPECT_EQ(word, ")x");
}

TEST(CoachExprCursor, ReadIntSkipsBlanksAndReadsSigns)
{
    // Digits beyond the int range stop at the largest int; text without digits gives 0 and leaves
    // the cursor on it.
    struct Case {
        const char* text;
        int value;
        char next;
    } cases[] = {
        {" 7", 7, '\0'}, {"-12 x", -12, 'x'}, {"+3)", 3, ')'},
        {"abc", 0, 'a'}, {"4e2", 4, 'e'},     {"99999999999999999999", 2147483647, '\0'},
    };
    for (const Case& c : cases) {
        ExprCursor cursor(c.text);
        EXPECT_EQ(cursor.ReadInt(), c.value) << c.text;
        EXPECT_EQ(cursor.Peek(), c.next) << c.text;
    }
}

TEST(CoachExprCursor, ReadRealForms)
{
    // A second point restarts the fraction while the digits run on, so 1.2.3 gives 12.3.
    struct Case {
        const char* text;
        double value;
        char next;
    } cases[] = {
        {" 7", 0, '7'}, // a leading space is consumed and ends the number
        {"-52.5", -52.5, '\0'}, {"1,5", 1.5, '\0'},  {"2.5e-1", 0.25, '\0'}, {"1.5e2", 150, '\0'},
        {"12abc", 12, 'a'},     {"0.3 4", 0.3, '4'}, {"-0", 0, '\0'},        {"1.2.3", 12.3, '\0'},
    };
    for (const Case& c : cases) {
        ExprCursor cursor(c.text);
        EXPECT_NEAR(cursor.ReadReal(), c.value, 1e-9) << c.text;
        EXPECT_EQ(cursor.Peek(), c.next) << c.text;
    }
    // Far above the largest double, about 1.8e308, so the result is infinity.
    const std::string hugeText = std::string(400, '9') + "e99999";
    ExprCursor huge(hugeText);
    EXPECT_TRUE(std::isinf(huge.ReadReal()));
}
