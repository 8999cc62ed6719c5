/*
 * Reads a command from left to right through one cursor, pos_, which a reader moves past what it
 * took. A reader that returns false leaves the cursor where it was, so a caller can try another
 * form at the same place. Words and numbers must end at a delimiter, which stays unread. The
 * scanner holds a view, so the text has to outlive it.
 */
#include "TextScanner.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace sim {

std::string_view TrimDatagram(std::string_view text)
{
    while (!text.empty() && (text.back() == '\0' || text.back() == '\n' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

void TextScanner::SkipBlanks()
{
    while (!AtEnd() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r')) {
        ++pos_;
    }
}

bool TextScanner::Accept(char c)
{
    // Peek gives '\0' at the end, so without AtEnd a call for '\0' would succeed there and push
    // pos_ past the text.
    if (Peek() != c || AtEnd())
        return false;
    ++pos_;
    return true;
}

bool TextScanner::AtDelimiter() const
{
    const char c = Peek();
    return AtEnd() || c == ' ' || c == ')' || c == '(' || c == '\t' || c == '\n' || c == '\r';
}

bool TextScanner::AcceptWord(std::string_view word)
{
    if (text_.substr(pos_, word.size()) != word)
        return false;
    const std::size_t saved = pos_;
    pos_ += word.size();
    // Keeps "turn" from matching the start of "turn_neck".
    if (!AtDelimiter()) {
        pos_ = saved;
        return false;
    }
    return true;
}

bool TextScanner::ReadNumber(double& out)
{
    // The shape is checked by hand on a local index, since strtod alone would also take "inf" or
    // "0x10"; pos_ moves once the shape is right.
    const std::size_t start = pos_;
    std::size_t p = pos_;
    auto digit = [&](std::size_t i) { return i < text_.size() && std::isdigit(static_cast<unsigned char>(text_[i])); };
    if (p < text_.size() && (text_[p] == '+' || text_[p] == '-'))
        ++p;
    std::size_t intDigits = 0;
    while (digit(p)) {
        ++p;
        ++intDigits;
    }
    if (p < text_.size() && text_[p] == '.') {
        ++p;
        std::size_t frac = 0;
        while (digit(p)) {
            ++p;
            ++frac;
        }
        if (frac == 0)
            return false; // "10." is not a number
    } else if (intDigits == 0) {
        return false;
    }
    if (p < text_.size() && (text_[p] == 'e' || text_[p] == 'E')) {
        ++p;
        if (p < text_.size() && (text_[p] == '+' || text_[p] == '-'))
            ++p;
        std::size_t exp = 0;
        while (digit(p)) {
            ++p;
            ++exp;
        }
        if (exp == 0)
            return false;
    }
    if (p - start > 64)
        return false;
    pos_ = p;
    if (!AtDelimiter()) {
        pos_ = start;
        return false;
    }
    const std::string s(text_.substr(start, p - start));
    errno = 0;
    const double v = std::strtod(s.c_str(), nullptr);
    // An overflow such as 1e999 comes back from strtod as infinity and is refused here.
    if (!std::isfinite(v)) {
        pos_ = start;
        return false;
    }
    out = v;
    return true;
}

bool TextScanner::ReadInt(int& out)
{
    const std::size_t start = pos_;
    double v = 0.0;
    // Goes by value, not spelling: "1e3" gives 1000 and "2.0" gives 2, while "2.5" fails. The 1e9
    // bound keeps the cast inside a 32-bit int.
    if (!ReadNumber(v) || v != std::floor(v) || std::fabs(v) > 1e9) {
        pos_ = start;
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

bool TextScanner::ReadWord(std::string& out)
{
    const std::size_t start = pos_;
    while (!AtEnd() && (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_' ||
                        text_[pos_] == '-' || text_[pos_] == '.')) {
        ++pos_;
    }
    if (pos_ == start || !AtDelimiter()) {
        pos_ = start;
        return false;
    }
    out.assign(text_.substr(start, pos_ - start));
    return true;
}

bool TextScanner::IsTeamChar(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    return (u >= '+' && u <= '_') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
}

std::string TextScanner::ReadTeamChars()
{
    const std::size_t start = pos_;
    while (!AtEnd() && IsTeamChar(text_[pos_]))
        ++pos_;
    // Empty when no team character stands here; what follows the name is not checked.
    return std::string(text_.substr(start, pos_ - start));
}

} // namespace sim
