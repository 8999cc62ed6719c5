/*
 * Turns one datagram from an online coach into a CoachCommand. Parse reads the opening bracket and
 * the command word, then takes the branch for that word, which reads the arguments from the same
 * scanner. Most branches finish in the close lambda, which demands the last bracket and nothing
 * after it. Errors are told through the kind alone, so the other fields may be partly filled when
 * it is Unknown, Malformed or SayMalformed. IsSayText is the character and length check that Parse
 * applies to freeform texts.
 */
#include "CoachCommand.h"

#include <cctype>

#include "TextScanner.h"

namespace sim {

bool CoachCommandParser::IsSayText(std::string_view text, std::size_t maxLength)
{
    // An empty text is refused; one of exactly maxLength characters still passes.
    if (text.empty() || text.size() > maxLength)
        return false;
    for (char c : text) {
        // isalnum is undefined for negative values, which a plain char can hold for bytes above
        // 127.
        const unsigned char u = static_cast<unsigned char>(c);
        if (std::isalnum(u))
            continue;
        // The double quote is not in this list, so an accepted text can stand between quotes in a
        // hear message without ending it early. The continue moves the for loop on to the next
        // character.
        switch (c) {
        case '(':
        case ')':
        case '.':
        case '+':
        case '-':
        case '*':
        case '/':
        case '?':
        case '<':
        case '>':
        case '_':
        case ' ': continue;
        default: return false;
        }
    }
    return true;
}

CoachCommand CoachCommandParser::Parse(std::string_view datagram, std::size_t maxFreeform)
{
    using Kind = CoachCommand::Kind;
    CoachCommand c;
    TextScanner s(TrimDatagram(datagram));
    s.SkipBlanks();
    if (!s.Accept('(')) {
        c.kind = Kind::Unknown;
        return c;
    }
    std::string name;
    if (!s.ReadWord(name)) {
        c.kind = Kind::Unknown;
        return c;
    }
    // Works on s and c by reference and returns a copy of c. Blanks may surround the bracket, but
    // "(look) x" becomes Malformed because text is left over.
    auto close = [&](Kind k) {
        s.SkipBlanks();
        c.kind = s.Accept(')') ? k : Kind::Malformed;
        s.SkipBlanks();
        if (c.kind != Kind::Malformed && !s.AtEnd())
            c.kind = Kind::Malformed;
        return c;
    };
    s.SkipBlanks();
    if (name == "eye") {
        if (s.AcceptWord("on"))
            return close(Kind::EyeOn);
        if (s.AcceptWord("off"))
            return close(Kind::EyeOff);
        c.kind = Kind::Malformed;
        return c;
    }
    if (name == "ear") {
        // Both words give the same kind; which of them was sent is not kept.
        if (s.AcceptWord("on") || s.AcceptWord("off"))
            return close(Kind::Ear);
        c.kind = Kind::Malformed;
        return c;
    }
    if (name == "look")
        return close(Kind::Look);
    if (name == "team_names")
        return close(Kind::TeamNames);
    if (name == "check_ball")
        return close(Kind::CheckBall);
    if (name == "bye")
        return close(Kind::Bye);
    if (name == "done")
        return close(Kind::Done);
    if (name == "compression") {
        // The level must be a number for the command to be well formed, but its value is not
        // passed on.
        int level = 0;
        if (!s.ReadInt(level)) {
            c.kind = Kind::Malformed;
            return c;
        }
        return close(Kind::Compression);
    }
    if (name == "change_player_type") {
        std::string team;
        // "(change_player_type 7 3)" gives unum 7 and type 3 with an empty text;
        // "(change_player_type Reds 7 3)" also puts Reds in text.
        if (!s.ReadInt(c.unum)) {
            // "(change_player_type TEAM U T)" names the team first.
            team = s.ReadTeamChars();
            s.SkipBlanks();
            if (team.empty() || !s.ReadInt(c.unum)) {
                c.kind = Kind::Malformed;
                return c;
            }
            c.text = team;
        }
        s.SkipBlanks();
        // For the word goalie, type keeps its default 0, so toGoalie has to be looked at before
        // type.
        if (s.AcceptWord("goalie")) {
            c.toGoalie = true;
        } else if (!s.ReadInt(c.type)) {
            c.kind = Kind::Malformed;
            return c;
        }
        return close(Kind::ChangePlayerType);
    }
    if (name == "team_graphic") {
        // (team_graphic (X Y "XPM line" ...)): one 8 x 8 tile of the team's picture.
        if (!s.Accept('(') || !s.ReadInt(c.unum)) {
            c.kind = Kind::Malformed;
            return c;
        }
        s.SkipBlanks();
        if (!s.ReadInt(c.type)) {
            c.kind = Kind::Malformed;
            return c;
        }
        int lines = 0;
        // Picture lines are only counted, not stored. Accepting the character just peeked at moves
        // the scanner on by one; a line without its closing quote makes the command Malformed.
        for (s.SkipBlanks(); s.Accept('"'); s.SkipBlanks()) {
            while (!s.AtEnd() && s.Peek() != '"')
                s.Accept(s.Peek());
            if (!s.Accept('"')) {
                c.kind = Kind::Malformed;
                return c;
            }
            ++lines;
        }
        if (lines == 0 || !s.Accept(')')) {
            c.kind = Kind::Malformed;
            return c;
        }
        s.SkipBlanks();
        return close(Kind::TeamGraphic);
    }
    // Errors in this branch get SayMalformed in place of Malformed, so the caller can tell them
    // apart.
    if (name == "say") {
        // (say (freeform "TEXT"))
        if (!s.Accept('(') || !s.AcceptWord("freeform")) {
            c.kind = Kind::SayMalformed;
            return c;
        }
        s.SkipBlanks();
        if (!s.Accept('"')) {
            c.kind = Kind::SayMalformed;
            return c;
        }
        // The text ends at the next quote; there is no escape for a quote inside it.
        while (!s.AtEnd() && s.Peek() != '"') {
            c.text += s.Peek();
            s.Accept(s.Peek());
        }
        if (!s.Accept('"')) {
            c.kind = Kind::SayMalformed;
            return c;
        }
        s.SkipBlanks();
        if (!s.Accept(')') || !IsSayText(c.text, maxFreeform)) {
            c.kind = Kind::SayMalformed;
            return c;
        }
        // The return value can be ignored because close has already set c.kind; only its Malformed
        // needs changing to the say form.
        close(Kind::SayFreeform);
        if (c.kind == Kind::Malformed)
            c.kind = Kind::SayMalformed;
        return c;
    }
    c.kind = Kind::Unknown;
    return c;
}

} // namespace sim
