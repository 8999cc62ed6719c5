#include "PlayerCommand.h"

#include "TextScanner.h"

namespace sim {

namespace {

using Kind = PlayerCommand::Kind;

bool Close(TextScanner& s) {
    s.SkipBlanks();
    return s.Accept(')');
}

bool Number(TextScanner& s, double& v) {
    s.SkipBlanks();
    return s.ReadNumber(v);
}

// Skips a balanced argument list up to and including the command's ')'.
bool SkipArguments(TextScanner& s) {
    int depth = 1;
    while (!s.AtEnd()) {
        const char c = s.Peek();
        s.Accept(c);
        if (c == '(') ++depth;
        if (c == ')' && --depth == 0) return true;
    }
    return false;
}

bool ParseSay(TextScanner& s, PlayerCommand& c) {
    s.SkipBlanks();
    if (s.Accept('"')) {
        while (!s.AtEnd() && s.Peek() != '"') {
            c.text += s.Peek();
            s.Accept(s.Peek());
        }
        if (!s.Accept('"')) return false;
        return Close(s);
    }
    while (!s.AtEnd() && s.Peek() != ')') {
        c.text += s.Peek();
        s.Accept(s.Peek());
    }
    while (!c.text.empty() && c.text.back() == ' ') c.text.pop_back();
    return !c.text.empty() && s.Accept(')');
}

bool ParseOne(TextScanner& s, PlayerCommand& c) {
    if (!s.Accept('(')) return false;
    std::string name;
    if (!s.ReadWord(name)) return false;
    if (name == "dash") {
        c.kind = Kind::Dash;
        if (!Number(s, c.a)) return false;
        s.SkipBlanks();
        if (s.Peek() != ')') {
            if (!Number(s, c.b)) return false;
            c.hasB = true;
        }
        return Close(s);
    }
    if (name == "turn" || name == "turn_neck" || name == "catch" || name == "tackle") {
        c.kind = name == "turn" ? Kind::Turn : name == "turn_neck" ? Kind::TurnNeck : name == "catch" ? Kind::Catch : Kind::Tackle;
        if (!Number(s, c.a)) return false;
        if (c.kind == Kind::Tackle) {
            s.SkipBlanks();
            std::string foul;
            if (s.Peek() != ')' && !s.ReadWord(foul)) return false;
        }
        return Close(s);
    }
    if (name == "kick" || name == "move") {
        c.kind = name == "kick" ? Kind::Kick : Kind::Move;
        if (!Number(s, c.a) || !Number(s, c.b)) return false;
        c.hasB = true;
        return Close(s);
    }
    if (name == "change_view") {
        c.kind = Kind::ChangeView;
        s.SkipBlanks();
        if (s.AcceptWord("narrow")) c.width = ViewWidth::Narrow;
        else if (s.AcceptWord("normal")) c.width = ViewWidth::Normal;
        else if (s.AcceptWord("wide")) c.width = ViewWidth::Wide;
        else return false;
        s.SkipBlanks();
        if (s.AcceptWord("high")) { c.hasQuality = true; c.high = true; }
        else if (s.AcceptWord("low")) { c.hasQuality = true; c.high = false; }
        return Close(s);
    }
    if (name == "say") {
        c.kind = Kind::Say;
        return ParseSay(s, c);
    }
    if (name == "sense_body" || name == "score" || name == "bye" || name == "done" || name == "synch_see") {
        c.kind = name == "sense_body" ? Kind::SenseBody
                 : name == "score"    ? Kind::Score
                 : name == "bye"      ? Kind::Bye
                 : name == "done"     ? Kind::Done
                                      : Kind::SynchSee;
        return Close(s);
    }
    if (name == "clang") {
        c.kind = Kind::Clang;
        s.SkipBlanks();
        if (!s.Accept('(') || !s.AcceptWord("ver")) return false;
        s.SkipBlanks();
        if (!s.ReadInt(c.clangMin)) return false;
        s.SkipBlanks();
        if (!s.ReadInt(c.clangMax)) return false;
        return Close(s) && Close(s);
    }
    if (name == "ear") {
        c.kind = Kind::Ear;
        s.SkipBlanks();
        if (!s.Accept('(')) return false;
        s.SkipBlanks();
        if (s.AcceptWord("on")) c.earOn = true;
        else if (s.AcceptWord("off")) c.earOn = false;
        else return false;
        s.SkipBlanks();
        if (s.Peek() != ')') {
            c.text = s.ReadTeamChars();
            if (c.text.empty()) return false;
            s.SkipBlanks();
            std::string detail;
            if (s.Peek() != ')' && (!s.ReadWord(detail) || (detail != "partial" && detail != "complete"))) return false;
            if (c.text == "partial" || c.text == "complete") c.text.clear();
        }
        return Close(s) && Close(s);
    }
    if (name == "compression") {
        c.kind = Kind::Compression;
        int level = 0;
        s.SkipBlanks();
        if (!s.ReadInt(level)) return false;
        c.a = level;
        return Close(s);
    }
    if (name == "attentionto" || name == "pointto") {
        c.kind = name == "attentionto" ? Kind::AttentionTo : Kind::PointTo;
        s.SkipBlanks();
        if (s.Peek() == ')') return false;
        return SkipArguments(s);
    }
    return false;
}

}  // namespace

PlayerCommandList PlayerCommandParser::Parse(std::string_view datagram) {
    PlayerCommandList out;
    TextScanner s(TrimDatagram(datagram));
    s.SkipBlanks();
    if (s.AtEnd()) {
        out.ok = false;
        return out;
    }
    while (!s.AtEnd()) {
        PlayerCommand c;
        if (!ParseOne(s, c)) {
            out.ok = false;
            return out;
        }
        out.commands.push_back(std::move(c));
        if (out.commands.size() > 64) {
            out.ok = false;
            return out;
        }
        s.SkipBlanks();
    }
    return out;
}

}  // namespace sim
