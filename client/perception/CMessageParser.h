#pragma once
// Reads the server's messages into a CWorldModel. The parser builds no tree:
// it cuts a text (or a piece of it) into a flat list of tokens and picks
// fields by their position and by the number of tokens found.

#include <string>
#include <string_view>
#include <vector>

class CWorldModel;

// Tokens are maximal runs of characters other than '(', ' ' and ')'.
using TokenList = std::vector<std::string>;

class CMessageParser {
public:
    CMessageParser() = default;
    explicit CMessageParser(CWorldModel* world) : worldRef(world) {}
    CMessageParser(const CMessageParser&) = default;
    CMessageParser& operator=(const CMessageParser&) = default;
    ~CMessageParser();

    // The world model every reader writes through. Readers do nothing while
    // it is null.
    CWorldModel* worldRef = nullptr;

    // Message entry: checks that the parentheses balance, takes the kind
    // letter (the character at index 3), runs the reader for it and returns
    // the letter; returns 0 for a rejected text or one shorter than four
    // characters. The text ends at its first NUL byte, if any.
    char Parse(std::string_view text);

    // The three short messages: stored only when the token count is exact.
    void ParseInitReply(std::string_view text);      // (init l 3 before_kick_off)
    void ParseReconnectReply(std::string_view text); // (reconnect l play_on)
    void ParseHear(std::string_view text);           // (hear 12 referee play_on)

    // Visual message: clears what was seen and refills the seen records.
    void ParseSee(std::string_view text);
    // Body message of exactly 22 tokens; any other shape is ignored.
    void ParseSenseBody(std::string_view text);

    // Per-see clearing of ball, goals, flags and players (line, game, body
    // and heard are kept).
    void ClearSeen();

    // One object chunk of a see message, e.g. "((flag c t) 12.2 30) ".
    void ParseObject(std::string_view chunk);
    void ParseBall(std::string_view chunk);
    void ParseGoal(std::string_view chunk);
    void ParseLine(std::string_view chunk);
    void ParseFlag(std::string_view chunk);
    void ParsePlayer(std::string_view chunk);

    // Index 0 to 53 of a flag name in the flag index table, or -1.
    static int FlagIndex(std::string_view name);

    // Appends the tokens of text to list, in order, and returns how many it
    // appended. A run of token characters at the very end of the text, with
    // no delimiter after it, is not a token.
    static int Tokenize(TokenList& list, std::string_view text);

private:
    // Scratch lists reused from message to message, so that parsing in the
    // steady state allocates nothing: every reader starts from an emptied
    // list, which is the fresh list the readers are defined on. They hold
    // views into the text being read; texts are copied only when a field is
    // stored.
    using TokenViews = std::vector<std::string_view>;
    int Split(std::string_view text, TokenViews& list) const; // empties list first
    // For a flag or player chunk: finds the first ')' from the third
    // character (the end of the object's name) and tokenizes the name
    // (characters 2 up to that ')', when name is given) and the values
    // after it. Returns the position of that ')', or npos (lists empty).
    std::size_t SplitNamed(std::string_view chunk, TokenViews* name, TokenViews& values) const;
    TokenViews tokens_;
    TokenViews valueTokens_;
    // The see message being read, while ParseSee runs: its chunks lie in it,
    // and the tokenizer may read past a chunk's end up to the message's.
    std::string_view message_;
};
