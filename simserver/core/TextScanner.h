#pragma once
// A cursor over one command text, with the number and name rules of the
// server's command grammar.

#include <string>
#include <string_view>

namespace sim {

class TextScanner {
public:
    explicit TextScanner(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ >= text_.size(); }
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
    std::size_t Position() const { return pos_; }
    std::string_view Rest() const { return text_.substr(pos_); }
    void SkipBlanks();
    bool Accept(char c);
    bool AcceptWord(std::string_view word); // word followed by a delimiter
    // A number: [+-](digits[.digits] | .digits)[e[+-]digits], then a delimiter.
    bool ReadNumber(double& out);
    bool ReadInt(int& out);
    // Letters, digits, '_' and '-' up to a delimiter.
    bool ReadWord(std::string& out);
    // Characters of a team name: '+' through '_', letters and digits.
    static bool IsTeamChar(char c);
    // Reads a team name (1 or more team characters).
    std::string ReadTeamChars();

private:
    bool AtDelimiter() const;
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Strips the trailing NUL bytes and line ends a client may append.
std::string_view TrimDatagram(std::string_view text);

} // namespace sim
