#pragma once
// A reading cursor over one message text. Readers step through a message by
// parenthesised expressions (each becoming a cursor of its own over the
// inside), words, integers and reals; no tree is ever built.

#include <cstddef>
#include <string>
#include <string_view>

class ExprCursor {
public:
    ExprCursor() = default;
    // A view: the text must outlive the cursor and every cursor made from it.
    explicit ExprCursor(std::string_view text) : text_(text) {}

    // Advances over spaces, carriage returns and line feeds.
    void SkipBlanks();
    // At a '(' whose matching ')' exists: `out` covers the inside and the
    // position moves one past the character after the ')'. Otherwise fails
    // and nothing moves.
    bool NextExpression(ExprCursor& out);
    // Skips blanks and takes the text up to the next blank, ')' or the end,
    // moving past that delimiter. At the end it fails and moves one past it.
    bool NextWord(std::string_view& out);
    // The text from the position to the end; fails only past the end.
    bool Rest(std::string_view& out) const;
    int ReadInt();
    double ReadReal();

    std::string_view Text() const { return text_; }
    std::size_t Position() const { return pos_; }
    bool AtEnd() const { return pos_ >= text_.size(); }
    // The character at the position, or 0 at or past the end.
    char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};
