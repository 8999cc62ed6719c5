#pragma once
// A reading position over one expression of the server's text forms:
// words, numbers (decimal, or hex after 0x) and parentheses, blanks between.

#include <charconv>
#include <cstdint>
#include <string_view>

namespace fv {

class TextCursor {
public:
    explicit TextCursor(std::string_view text) : p_(text.data()), end_(text.data() + text.size()), begin_(p_) {}

    void SkipBlanks()
    {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\r' || *p_ == '\n'))
            ++p_;
    }
    bool AtEnd() const { return p_ >= end_; }
    char Peek()
    {
        SkipBlanks();
        return p_ < end_ ? *p_ : '\0';
    }
    // Takes `c` after optional blanks.
    bool Take(char c)
    {
        if (Peek() != c)
            return false;
        ++p_;
        return true;
    }
    // A word: everything up to a blank or parenthesis.
    bool Word(std::string_view& out)
    {
        SkipBlanks();
        const char* start = p_;
        while (p_ < end_ && *p_ != ' ' && *p_ != '(' && *p_ != ')' && *p_ != '\t' && *p_ != '\r' && *p_ != '\n')
            ++p_;
        out = std::string_view(start, static_cast<std::size_t>(p_ - start));
        return p_ > start;
    }
    template <typename Number>
    bool Read(Number& out)
    {
        SkipBlanks();
        auto result = std::from_chars(p_, end_, out);
        if (result.ec != std::errc() || result.ptr == p_)
            return false;
        p_ = result.ptr;
        return true;
    }
    bool ReadInt(int& out) { return Read(out); }
    // "0x1f" or a decimal number.
    bool ReadFlags(std::uint32_t& out)
    {
        SkipBlanks();
        if (end_ - p_ > 2 && p_[0] == '0' && (p_[1] == 'x' || p_[1] == 'X')) {
            auto result = std::from_chars(p_ + 2, end_, out, 16);
            if (result.ec != std::errc() || result.ptr == p_ + 2)
                return false;
            p_ = result.ptr;
            return true;
        }
        return Read(out);
    }
    // After a '(' has been taken: passes over the rest of the group up to and
    // including its ')'. False when the text ends first.
    bool SkipGroup()
    {
        int depth = 1;
        while (p_ < end_) {
            const char c = *p_++;
            if (c == '(')
                ++depth;
            else if (c == ')' && --depth == 0)
                return true;
        }
        return false;
    }
    std::size_t Offset() const { return static_cast<std::size_t>(p_ - begin_); }

private:
    const char* p_;
    const char* end_;
    const char* begin_;
};

} // namespace fv
