// Versions 8 to 19: the fullstate form with the receiver's counts and arm
// and one ((p SIDE UNUM ...) ...) entry per player, numbers as they are.

#include "FullStateSerializer.h"
#include "Numbers.h"

namespace sim {

namespace {

// " N" and " X" appended, N an integer, X a number as messages print it.
void AddInt(std::string& out, long n)
{
    out += ' ';
    out += std::to_string(n);
}

void AddNumber(std::string& out, double x)
{
    out += ' ';
    out += FormatNumber(x);
}

} // namespace

// Fixes the order of the groups for all the classes derived from this one, which change only the
// Append steps. Each number brings its own leading blank, so the literals before a number end
// without one.
std::string FullStateSerializerV8::Text(const FullState& f) const
{
    std::string s = "(fullstate";
    AddInt(s, f.time);
    s += " (pmode ";
    s += f.mode;
    s += ") (vmode ";
    s += f.highQuality ? "high " : "low ";
    s += f.viewWidth == ViewWidth::Narrow ? "narrow" : f.viewWidth == ViewWidth::Wide ? "wide" : "normal";
    s += ") (count";
    AppendCounts(s, f.counts);
    const FullStateArm& arm = f.arm;
    s += ") (arm (movable";
    AddInt(s, arm.movable);
    s += ") (expires";
    AddInt(s, arm.expires);
    s += ") (target";
    if (arm.pointing) {
        // The receiver's own arm is sent coarsely, the distance in steps of 0.1 and the direction
        // in whole degrees: 12.34 becomes 12.3.
        AddNumber(s, Quantize(arm.targetDist, 0.1));
        AddInt(s, RoundInt(arm.targetDir));
    } else {
        // Two zeros keep the target group at two numbers while the arm is not pointing.
        s += " 0 0";
    }
    s += ") (count";
    AddInt(s, arm.count);
    s += ")) (score";
    AddInt(s, f.scoreOurs);
    AddInt(s, f.scoreTheirs);
    s += ") ((b)";
    for (double v : {f.ballPos.x, f.ballPos.y, f.ballVel.x, f.ballVel.y})
        AddNumber(s, v);
    s += ')';
    for (const FullStatePlayer& p : f.players) {
        s += " (";
        AppendName(s, p);
        for (double v : {p.pos.x, p.pos.y, p.vel.x, p.vel.y, p.body, p.neck})
            AddNumber(s, v);
        // Nothing stands in for an arm that is not pointing, so an entry has six or eight numbers
        // before its next group.
        if (p.pointing) {
            AddNumber(s, p.armDist);
            AddNumber(s, p.armDir);
        }
        AppendFocusPoint(s, p);
        s += " (stamina";
        AppendStamina(s, p);
        s += ')';
        AppendFlags(s, p);
        s += ')';
    }
    s += ')';
    return s;
}

// The numbers carry no names, so their order is their only meaning and a new count can only go at
// the end.
void FullStateSerializerV8::AppendCounts(std::string& out, const CommandCounts& c) const
{
    for (int n : {c.kick, c.dash, c.turn, c.catchBall, c.move, c.turnNeck, c.changeView, c.say})
        AddInt(out, n);
}

void FullStateSerializerV8::AppendName(std::string& out, const FullStatePlayer& p) const
{
    out += "(p ";
    out += p.side;
    AddInt(out, p.unum);
    if (p.goalie)
        out += " g";
    else
        AddInt(out, p.type);
    out += ')';
}

void FullStateSerializerV8::AppendStamina(std::string& out, const FullStatePlayer& p) const
{
    for (double v : {p.stamina, p.effort, p.recovery})
        AddNumber(out, v);
}

void FullStateSerializerV13::AppendStamina(std::string& out, const FullStatePlayer& p) const
{
    // The base writes the first three numbers, which leaves the capacity as the fourth.
    FullStateSerializerV8::AppendStamina(out, p);
    AddNumber(out, p.capacity);
}

// One letter at most: a player that both tackles and kicked shows only the t.
void FullStateSerializerV13::AppendFlags(std::string& out, const FullStatePlayer& p) const
{
    if (p.tackling)
        out += " t";
    else if (p.kicked)
        out += " k";
}

// Written out in full because the base closes the parenthesis itself, leaving no place to add the
// goalie's type after the g.
void FullStateSerializerV14::AppendName(std::string& out, const FullStatePlayer& p) const
{
    out += "(p ";
    out += p.side;
    AddInt(out, p.unum);
    if (p.goalie)
        out += " g";
    AddInt(out, p.type);
    out += ')';
}

// Does not call the version 13 step, so a change to t or k has to be made in both. The card is
// independent of the state letter: a tackling player with a yellow card ends in " t y".
void FullStateSerializerV14::AppendFlags(std::string& out, const FullStatePlayer& p) const
{
    if (p.tackling)
        out += " t";
    else if (p.kicked)
        out += " k";
    else if (p.fouled)
        out += " f";
    if (p.card == Card::Yellow)
        out += " y";
    else if (p.card == Card::Red)
        out += " r";
}

void FullStateSerializerV18::AppendCounts(std::string& out, const CommandCounts& c) const
{
    // No override exists in between, so this reaches the version 8 list of eight counts and
    // change_focus becomes the ninth.
    FullStateSerializerV14::AppendCounts(out, c);
    AddInt(out, c.changeFocus);
}

void FullStateSerializerV18::AppendFocusPoint(std::string& out, const FullStatePlayer& p) const
{
    out += " (focus_point";
    AddNumber(out, p.focusDist);
    AddNumber(out, p.focusDir);
    out += ')';
}

} // namespace sim
