/*
 * Turns a datagram holding one or more parenthesised commands into a list of PlayerCommand values.
 * Parse trims the text and calls ParseOne until the end; ParseOne reads the command name, picks
 * the argument form for it and hands the longer forms to ParseLegs and ParseSay. All of them share
 * one TextScanner that moves forward as text is accepted, so each helper starts where the last one
 * stopped. Any helper returning false ends the whole parse, and the commands read before it stay
 * in the list.
 */
#include "PlayerCommand.h"

#include "TextScanner.h"

namespace sim {

namespace {

using Kind = PlayerCommand::Kind;

// Blanks before the parenthesis are allowed. Callers use this as the last step of a form, so
// leftover arguments make the command fail.
bool Close(TextScanner& s)
{
    s.SkipBlanks();
    return s.Accept(')');
}

bool Number(TextScanner& s, double& v)
{
    s.SkipBlanks();
    return s.ReadNumber(v);
}

// (dash (l P DIR) (r P DIR)), either leg or both: one dash with the mean
// power and direction of the legs given.
bool ParseLegs(TextScanner& s, PlayerCommand& c)
{
    double power = 0.0, dir = 0.0;
    int legs = 0;
    // Marks the legs already read, so that a second (l ...) or (r ...) is refused instead of
    // weighting the mean.
    bool seen[2] = {false, false};
    while (s.Accept('(')) {
        s.SkipBlanks();
        int leg = -1;
        if (s.AcceptWord("l"))
            leg = 0;
        else if (s.AcceptWord("r"))
            leg = 1;
        // The test for -1 must come first, since it keeps seen from being indexed out of range.
        if (leg < 0 || seen[leg])
            return false;
        seen[leg] = true;
        double p = 0.0, d = 0.0;
        if (!Number(s, p) || !Number(s, d) || !Close(s))
            return false;
        power += p;
        dir += d;
        ++legs;
        s.SkipBlanks();
    }
    if (legs == 0)
        return false;
    // At least one leg was read, so the division is defined. For (dash (l 60 0) (r 100 30)) a is
    // 80 and b is 15.
    c.a = power / legs;
    c.b = dir / legs;
    c.hasB = true;
    return Close(s);
}

// Accepts two forms. A quoted message runs to the next quote, so it may contain a closing
// parenthesis or be empty. A bare one runs to the first closing parenthesis, loses its trailing
// spaces and must not be empty: (say hi there ) gives "hi there".
bool ParseSay(TextScanner& s, PlayerCommand& c)
{
    s.SkipBlanks();
    if (s.Accept('"')) {
        while (!s.AtEnd() && s.Peek() != '"') {
            c.text += s.Peek();
            // Accepting the character just peeked moves the scanner on by one; without it the loop
            // would not end.
            s.Accept(s.Peek());
        }
        if (!s.Accept('"'))
            return false;
        return Close(s);
    }
    while (!s.AtEnd() && s.Peek() != ')') {
        c.text += s.Peek();
        s.Accept(s.Peek());
    }
    while (!c.text.empty() && c.text.back() == ' ')
        c.text.pop_back();
    return !c.text.empty() && s.Accept(')');
}

bool ParseOne(TextScanner& s, PlayerCommand& c)
{
    if (!s.Accept('('))
        return false;
    std::string name;
    if (!s.ReadWord(name))
        return false;
    if (name == "dash") {
        c.kind = Kind::Dash;
        s.SkipBlanks();
        if (s.Peek() == '(')
            return ParseLegs(s, c);
        if (!Number(s, c.a))
            return false;
        s.SkipBlanks();
        // The direction is optional. When it is left out b stays 0 and hasB stays false, which
        // lets a caller tell it from a given 0.
        if (s.Peek() != ')') {
            if (!Number(s, c.b))
                return false;
            c.hasB = true;
        }
        return Close(s);
    }
    if (name == "turn" || name == "turn_neck" || name == "catch" || name == "tackle") {
        c.kind = name == "turn"        ? Kind::Turn
                 : name == "turn_neck" ? Kind::TurnNeck
                 : name == "catch"     ? Kind::Catch
                                       : Kind::Tackle;
        if (!Number(s, c.a))
            return false;
        // Only tackle takes a second argument, and it may be left out, which means no foul. A word
        // other than on, true, off or false fails the command.
        if (c.kind == Kind::Tackle) {
            s.SkipBlanks();
            std::string foul;
            if (s.Peek() != ')') {
                if (!s.ReadWord(foul))
                    return false;
                if (foul == "on" || foul == "true")
                    c.foul = true;
                else if (foul != "off" && foul != "false")
                    return false;
            }
        }
        return Close(s);
    }
    if (name == "kick" || name == "move" || name == "long_kick" || name == "change_focus") {
        c.kind = name == "kick"        ? Kind::Kick
                 : name == "move"      ? Kind::Move
                 : name == "long_kick" ? Kind::LongKick
                                       : Kind::ChangeFocus;
        if (!Number(s, c.a) || !Number(s, c.b))
            return false;
        c.hasB = true;
        return Close(s);
    }
    if (name == "change_view") {
        c.kind = Kind::ChangeView;
        s.SkipBlanks();
        if (s.AcceptWord("narrow"))
            c.width = ViewWidth::Narrow;
        else if (s.AcceptWord("normal"))
            c.width = ViewWidth::Normal;
        else if (s.AcceptWord("wide"))
            c.width = ViewWidth::Wide;
        else
            return false;
        // The quality may be left out. Since high is true by default, hasQuality is what tells an
        // omitted quality from an explicit high.
        s.SkipBlanks();
        if (s.AcceptWord("high")) {
            c.hasQuality = true;
            c.high = true;
        } else if (s.AcceptWord("low")) {
            c.hasQuality = true;
            c.high = false;
        }
        return Close(s);
    }
    if (name == "say") {
        c.kind = Kind::Say;
        return ParseSay(s, c);
    }
    if (name == "sense_body" || name == "score" || name == "bye" || name == "done" || name == "synch_see" ||
        name == "gaussian_see") {
        c.kind = name == "sense_body"  ? Kind::SenseBody
                 : name == "score"     ? Kind::Score
                 : name == "bye"       ? Kind::Bye
                 : name == "done"      ? Kind::Done
                 : name == "synch_see" ? Kind::SynchSee
                                       : Kind::GaussianSee;
        return Close(s);
    }
    if (name == "clang") {
        c.kind = Kind::Clang;
        s.SkipBlanks();
        if (!s.Accept('(') || !s.AcceptWord("ver"))
            return false;
        s.SkipBlanks();
        if (!s.ReadInt(c.clangMin))
            return false;
        s.SkipBlanks();
        if (!s.ReadInt(c.clangMax))
            return false;
        // One call closes the inner (ver ...) list and the other the command itself.
        return Close(s) && Close(s);
    }
    if (name == "ear") {
        c.kind = Kind::Ear;
        s.SkipBlanks();
        if (!s.Accept('('))
            return false;
        s.SkipBlanks();
        if (s.AcceptWord("on"))
            c.earOn = true;
        else if (s.AcceptWord("off"))
            c.earOn = false;
        else
            return false;
        s.SkipBlanks();
        // Leaves m untouched when the word is no mode. The call further down that tries the team
        // word relies on this to keep the default Both.
        auto mode = [](const std::string& w, PlayerCommand::EarMode& m) {
            if (w == "partial" || w == "p")
                m = PlayerCommand::EarMode::Partial;
            else if (w == "complete" || w == "c")
                m = PlayerCommand::EarMode::Complete;
            else
                return false;
            return true;
        };
        if (s.Peek() != ')') {
            // The first word after on or off can be a team or a mode, so it is read as a team and
            // settled below.
            c.text = s.ReadTeamChars();
            if (c.text.empty())
                return false;
            s.SkipBlanks();
            std::string detail;
            if (s.Peek() != ')' && (!s.ReadWord(detail) || !mode(detail, c.earMode)))
                return false;
            // A lone word that names a mode was not a team. (ear (on partial)) gives Partial with
            // empty text, (ear (on left p)) gives Partial for left, and (ear (on left)) keeps left
            // with Both.
            if (detail.empty() && mode(c.text, c.earMode))
                c.text.clear();
        }
        return Close(s) && Close(s);
    }
    if (name == "compression") {
        c.kind = Kind::Compression;
        int level = 0;
        s.SkipBlanks();
        if (!s.ReadInt(level))
            return false;
        // The level travels in the general number field a; an int fits a double exactly.
        c.a = level;
        return Close(s);
    }
    if (name == "attentionto") {
        c.kind = Kind::AttentionTo;
        s.SkipBlanks();
        // The switch is tried before the team word, so off is not taken as a team here.
        if (s.AcceptWord("off")) {
            c.off = true;
            return Close(s);
        }
        c.text = s.ReadTeamChars();
        if (c.text.empty())
            return false;
        s.SkipBlanks();
        return s.ReadInt(c.unum) && Close(s);
    }
    if (name == "pointto") {
        c.kind = Kind::PointTo;
        s.SkipBlanks();
        if (s.AcceptWord("off")) {
            c.off = true;
            return Close(s);
        }
        if (!Number(s, c.a) || !Number(s, c.b))
            return false;
        c.hasB = true;
        return Close(s);
    }
    // An unknown name fails like a malformed command, so nothing after it in the datagram is read.
    return false;
}

} // namespace

PlayerCommandList PlayerCommandParser::Parse(std::string_view datagram)
{
    PlayerCommandList out;
    TextScanner s(TrimDatagram(datagram));
    s.SkipBlanks();
    // A datagram with nothing but blanks is an error, not an empty success.
    if (s.AtEnd()) {
        out.ok = false;
        return out;
    }
    while (!s.AtEnd()) {
        // A fresh object for each round keeps flags and text of one command from leaking into the
        // next. If parsing fails, the half-filled object is dropped.
        PlayerCommand c;
        if (!ParseOne(s, c)) {
            out.ok = false;
            return out;
        }
        out.commands.push_back(std::move(c));
        // Up to 64 commands are accepted. The 65th is stored before the test, so the list then
        // holds 65 entries with ok false.
        if (out.commands.size() > 64) {
            out.ok = false;
            return out;
        }
        s.SkipBlanks();
    }
    return out;
}

} // namespace sim
