/*
 * Implements the cursor's steps over a text it does not own. Each read moves pos_ past what it
 * took and usually one separator, so the next read can start directly. pos_ may end up one past
 * the text's size, which Rest reports as failure, so bounds are tested with >= and not ==.
 */
#include "ExprCursor.h"

#include <cmath>
#include <cstdint>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Numbers far beyond anything a server sends saturate instead of overflowing.
constexpr std::int64_t kIntLimit = 2147483647;

} // namespace

void ExprCursor::SkipBlanks()
{
    while (pos_ < text_.size() && IsBlank(text_[pos_]))
        ++pos_;
}

bool ExprCursor::NextExpression(ExprCursor& out)
{
    if (pos_ >= text_.size() || text_[pos_] != '(')
        return false;
    // Depth counts nested parentheses so that the matching ')' ends the group: "(a (b)) c" yields
    // "a (b)" and leaves the cursor at c. When the ')' is the last character, pos_ becomes size +
    // 1.
    int depth = 0;
    for (std::size_t i = pos_; i < text_.size(); ++i) {
        if (text_[i] == '(') {
            ++depth;
        } else if (text_[i] == ')' && --depth == 0) {
            out = ExprCursor(text_.substr(pos_ + 1, i - pos_ - 1));
            // Exactly one separator after the ')' is consumed, whatever it is.
            pos_ = i + 2;
            return true;
        }
    }
    return false;
}

bool ExprCursor::NextWord(std::string_view& out)
{
    SkipBlanks();
    if (pos_ >= text_.size()) {
        pos_ = text_.size() + 1;
        return false;
    }
    std::size_t start = pos_;
    // Callers rely on this to index word[0] without checking for an empty word.
    std::size_t end = start + 1; // the first character belongs to the word whatever it is
    while (end < text_.size() && !IsBlank(text_[end]) && text_[end] != ')')
        ++end;
    out = text_.substr(start, end - start);
    // Past the delimiter; a word that ends the text leaves the cursor at its end.
    pos_ = end < text_.size() ? end + 1 : end;
    return true;
}

bool ExprCursor::Rest(std::string_view& out) const
{
    if (pos_ > text_.size())
        return false;
    out = text_.substr(pos_);
    return true;
}

int ExprCursor::ReadInt()
{
    SkipBlanks();
    bool negative = false;
    bool anyDigit = false;
    std::int64_t value = 0;
    while (pos_ < text_.size()) {
        char c = text_[pos_];
        // Signs are accepted anywhere in the number, so "12-3" reads as -123.
        if (c == '+') {
            ++pos_;
        } else if (c == '-') {
            negative = true;
            ++pos_;
        } else if (IsDigit(c)) {
            anyDigit = true;
            // The value is at most kIntLimit before this step, so ten times it plus 9 still fits
            // in 64 bits.
            value = value * 10 + (c - '0');
            if (value > kIntLimit)
                value = kIntLimit;
            ++pos_;
        } else {
            // Only a space is consumed. A ')' or a line end stays for the next read.
            if (c == ' ')
                ++pos_;
            break;
        }
    }
    if (!anyDigit)
        return 0;
    return static_cast<int>(negative ? -value : value);
}

double ExprCursor::ReadReal()
{
    bool negative = false;
    bool inFraction = false;
    int fractionDigits = 0;
    double digits = 0.0;
    bool stoppedAtChar = false;
    while (pos_ < text_.size()) {
        char c = text_[pos_];
        if (c == '+') {
            ++pos_;
        } else if (c == '-') {
            negative = true;
            ++pos_;
        } else if (c == '.' || c == ',') {
            // Only the digits after the last point count as the fraction.
            inFraction = true;
            fractionDigits = 0;
            ++pos_;
        } else if (IsDigit(c)) {
            digits = digits * 10.0 + (c - '0');
            if (inFraction)
                ++fractionDigits;
            ++pos_;
        } else {
            if (c == ' ')
                ++pos_;
            else
                stoppedAtChar = true;
            break;
        }
    }
    // All digits were gathered as one whole number: "-12.5" gives 125 with one fraction digit, so
    // 12.5, and the sign is applied last.
    double value = digits / std::pow(10.0, fractionDigits);
    // The flag keeps the index inside the text, and it stops a following word that begins with 'e'
    // from being taken as an exponent once the space was consumed. "1.5e-3" gives 1.5 times 10 to
    // the -3.
    if (stoppedAtChar && text_[pos_] == 'e') {
        ++pos_;
        int exponent = ReadInt();
        value *= std::pow(10.0, exponent);
    }
    return negative ? -value : value;
}
