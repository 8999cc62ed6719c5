#pragma once
// A strict reader of the line forms the real server writes in its game logs
// and sends to monitors, character by character as the captures show them:
// one blank between the parts of a show, none between parameter groups, all
// 22 player slots in order. It checks the captures themselves too, so it
// reads exactly what the field's tools are given by the real server.

#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace realform {

// The player spelling of a show: monitor versions 3, 4 and 5 (game log 5
// uses the 4th, game log 6 the 5th).
struct Spelling {
    bool capacity = true; // (s STAMINA EFFORT RECOVERY CAPACITY)
    bool focus = true;    // (fp DIST DIR)
    int counters = 12;
    static Spelling Monitor(int version)
    {
        if (version == 3)
            return {false, false, 11};
        if (version == 4)
            return {true, false, 11};
        return {true, true, 12};
    }
    static Spelling GameLog(int version) { return Monitor(version == 6 ? 5 : 4); }
};

class Cursor {
public:
    explicit Cursor(std::string_view text) : t_(text) {}
    bool Lit(std::string_view s)
    {
        if (t_.substr(p_, s.size()) != s)
            return Fail("expected \"" + std::string(s) + "\"");
        p_ += s.size();
        return true;
    }
    bool Int(long* out = nullptr)
    {
        const std::size_t start = p_;
        if (Peek() == '-')
            ++p_;
        if (!Digits())
            return Fail("expected an integer", start);
        if (out != nullptr)
            *out = std::strtol(std::string(t_.substr(start, p_ - start)).c_str(), nullptr, 10);
        return true;
    }
    // -12.5, 0.0318, 7941.21, -0, 1e-05: what a C number printer writes.
    bool Number()
    {
        const std::size_t start = p_;
        if (Peek() == '-')
            ++p_;
        if (!Digits())
            return Fail("expected a number", start);
        if (Peek() == '.') {
            ++p_;
            if (!Digits())
                return Fail("expected digits after '.'", start);
        }
        if (Peek() == 'e') {
            ++p_;
            if (Peek() == '-' || Peek() == '+')
                ++p_;
            if (!Digits())
                return Fail("expected an exponent", start);
        }
        return true;
    }
    // 0, or 0x followed by lower-case hex digits.
    bool State()
    {
        if (Peek() == '0' && (p_ + 1 >= t_.size() || t_[p_ + 1] != 'x')) {
            ++p_;
            return true;
        }
        if (!Lit("0x"))
            return false;
        const std::size_t start = p_;
        while (p_ < t_.size() && (std::isdigit(static_cast<unsigned char>(t_[p_])) || (t_[p_] >= 'a' && t_[p_] <= 'f')))
            ++p_;
        return p_ > start || Fail("expected hex digits");
    }
    // A name of letters, digits and '_'.
    bool Name(std::string* out = nullptr)
    {
        const std::size_t start = p_;
        while (p_ < t_.size() && (std::isalnum(static_cast<unsigned char>(t_[p_])) || t_[p_] == '_'))
            ++p_;
        if (p_ == start)
            return Fail("expected a name");
        if (out != nullptr)
            *out = std::string(t_.substr(start, p_ - start));
        return true;
    }
    // A team name: letters, digits and the team signs, or "null".
    bool Team()
    {
        const std::size_t start = p_;
        while (p_ < t_.size() && t_[p_] != ' ' && t_[p_] != '(' && t_[p_] != ')' && t_[p_] != '"')
            ++p_;
        return p_ > start || Fail("expected a team name", start);
    }
    bool Quoted()
    {
        if (!Lit("\""))
            return false;
        while (p_ < t_.size() && t_[p_] != '"')
            ++p_;
        return Lit("\"");
    }
    bool End() { return p_ == t_.size() || Fail("expected the end of the line"); }
    char Peek() const { return p_ < t_.size() ? t_[p_] : '\0'; }
    bool Fail(const std::string& why, std::size_t at = std::string::npos)
    {
        if (error_.empty()) {
            const std::size_t where = at == std::string::npos ? p_ : at;
            error_ = why + " at " + std::to_string(where) + ": ..." + std::string(t_.substr(where, 40));
        }
        return false;
    }
    const std::string& Error() const { return error_; }

private:
    bool Digits()
    {
        const std::size_t start = p_;
        while (p_ < t_.size() && std::isdigit(static_cast<unsigned char>(t_[p_])))
            ++p_;
        return p_ > start;
    }
    std::string_view t_;
    std::size_t p_ = 0;
    std::string error_;
};

// One player slot ((S U) TYPE STATE X Y VX VY BODY NECK [PX PY] (v Q W) [(fp D A)] (s ...) (c ...)).
inline bool Player(Cursor& c, const Spelling& sp, char side, int unum)
{
    if (!c.Lit(std::string("((") + side + " " + std::to_string(unum) + ") "))
        return false;
    if (!c.Int() || !c.Lit(" ") || !c.State())
        return false;
    for (int i = 0; i < 6; ++i)
        if (!c.Lit(" ") || !c.Number())
            return false;
    if (c.Lit(" ") && c.Peek() != '(') { // pointing: PX PY
        if (!c.Number() || !c.Lit(" ") || !c.Number() || !c.Lit(" "))
            return false;
    }
    if (!c.Lit("(v "))
        return false;
    if (c.Peek() != 'h' && c.Peek() != 'l')
        return c.Fail("expected h or l");
    if (!c.Lit(std::string(1, c.Peek())) || !c.Lit(" ") || !c.Int() || !c.Lit(")"))
        return false;
    if (sp.focus && (!c.Lit(" (fp ") || !c.Number() || !c.Lit(" ") || !c.Number() || !c.Lit(")")))
        return false;
    if (!c.Lit(" (s ") || !c.Number() || !c.Lit(" ") || !c.Number() || !c.Lit(" ") || !c.Number())
        return false;
    if (sp.capacity && (!c.Lit(" ") || !c.Number()))
        return false;
    if (!c.Lit(") (c"))
        return false;
    for (int i = 0; i < sp.counters; ++i)
        if (!c.Lit(" ") || !c.Int())
            return false;
    return c.Lit("))");
}

// (show T [(pm P) (tm L R SL SR)] ((b) X Y VX VY) PLAYER x 22)
inline bool Show(std::string_view line, const Spelling& sp, bool monitor, std::string* error = nullptr)
{
    Cursor c(line);
    bool ok = c.Lit("(show ") && c.Int();
    if (ok && monitor) {
        ok = c.Lit(" (pm ") && c.Int() && c.Lit(") (tm ") && c.Team() && c.Lit(" ") && c.Team() && c.Lit(" ") &&
             c.Int() && c.Lit(" ") && c.Int() && c.Lit(")");
    }
    ok = ok && c.Lit(" ((b) ") && c.Number() && c.Lit(" ") && c.Number() && c.Lit(" ") && c.Number() && c.Lit(" ") &&
         c.Number() && c.Lit(")");
    for (char side : {'l', 'r'})
        for (int u = 1; u <= 11 && ok; ++u)
            ok = c.Lit(" ") && Player(c, sp, side, u);
    ok = ok && c.Lit(")") && c.End();
    if (!ok && error != nullptr)
        *error = c.Error();
    return ok;
}

// (HEAD (name value)(name value)...) with the names returned in order.
inline bool Params(std::string_view line, std::string_view head, std::vector<std::string>* names,
                   std::string* error = nullptr)
{
    Cursor c(line);
    bool ok = c.Lit("(") && c.Lit(head) && c.Lit(" ");
    while (ok && c.Peek() == '(') {
        std::string name;
        ok = c.Lit("(") && c.Name(&name) && c.Lit(" ");
        if (ok)
            ok = c.Peek() == '"' ? c.Quoted() : c.Number();
        ok = ok && c.Lit(")");
        if (ok && names != nullptr)
            names->push_back(name);
    }
    ok = ok && c.Lit(")") && c.End();
    if (!ok && error != nullptr)
        *error = c.Error();
    return ok;
}

inline bool PlayMode(std::string_view line)
{
    Cursor c(line);
    return c.Lit("(playmode ") && c.Int() && c.Lit(" ") && c.Name() && c.Lit(")") && c.End();
}

inline bool TeamLine(std::string_view line)
{
    Cursor c(line);
    return c.Lit("(team ") && c.Int() && c.Lit(" ") && c.Team() && c.Lit(" ") && c.Team() && c.Lit(" ") && c.Int() &&
           c.Lit(" ") && c.Int() && c.Lit(")") && c.End();
}

inline bool Msg(std::string_view line)
{
    Cursor c(line);
    return c.Lit("(msg ") && c.Int() && c.Lit(" ") && c.Int() && c.Lit(" ") && c.Quoted() && c.Lit(")") && c.End();
}

// A whole game log: "ULG5"/"ULG6", server_param, player_param, the
// player types, then playmode, team, msg and show lines. Returns the
// number of show lines, or -1 with the first rejected line in `error`.
inline long GameLog(const std::vector<std::string>& lines, std::string* error)
{
    auto reject = [&](std::size_t i, const std::string& why) {
        *error = "line " + std::to_string(i + 1) + ": " + why + "\n  " + lines[i].substr(0, 200);
        return -1L;
    };
    if (lines.empty() || (lines[0] != "ULG5" && lines[0] != "ULG6")) {
        *error = "no ULG5/ULG6 head";
        return -1;
    }
    const Spelling sp = Spelling::GameLog(lines[0] == "ULG6" ? 6 : 5);
    std::size_t i = 1;
    std::string why;
    if (lines.size() < 3 || !Params(lines[1], "server_param", nullptr, &why))
        return reject(1, why);
    if (!Params(lines[2], "player_param", nullptr, &why))
        return reject(2, why);
    for (i = 3; i < lines.size() && lines[i].starts_with("(player_type "); ++i) {
        if (!Params(lines[i], "player_type", nullptr, &why))
            return reject(i, why);
    }
    long shows = 0;
    for (; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        if (l.starts_with("(show ")) {
            if (!Show(l, sp, false, &why))
                return reject(i, why);
            ++shows;
        } else if (!PlayMode(l) && !TeamLine(l) && !Msg(l)) {
            return reject(i, "not a line of the game log");
        }
    }
    return shows;
}

} // namespace realform
