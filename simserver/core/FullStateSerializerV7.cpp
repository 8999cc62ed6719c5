// Versions 5 to 7: the old fullstate form. Positions and velocities are
// rounded to 0.001, effort and recovery to 0.0001 (as the captured version 7
// lines show); the angles and the stamina are rounded like the positions.

#include "FullStateSerializer.h"
#include "Numbers.h"

namespace sim {

namespace {

void Add(std::string& out, double v, double step)
{
    out += ' ';
    out += FormatNumber(Quantize(v, step));
}

} // namespace

std::string FullStateSerializerV7::Text(const FullState& f) const
{
    std::string s = "(fullstate ";
    s += std::to_string(f.time);
    s += " (pmode ";
    s += f.mode;
    s += ") (vmode ";
    s += f.highQuality ? "high " : "low ";
    s += f.viewWidth == ViewWidth::Narrow ? "narrow" : f.viewWidth == ViewWidth::Wide ? "wide" : "normal";
    s += ") (score ";
    s += std::to_string(f.scoreOurs);
    s += ' ';
    s += std::to_string(f.scoreTheirs);
    s += ") (ball";
    for (double v : {f.ballPos.x, f.ballPos.y, f.ballVel.x, f.ballVel.y})
        Add(s, v, 0.001);
    s += ')';
    for (const FullStatePlayer& p : f.players) {
        s += " (";
        s += p.side;
        s += '_';
        s += std::to_string(p.unum);
        for (double v : {p.pos.x, p.pos.y, p.vel.x, p.vel.y, p.body, p.neck, p.stamina})
            Add(s, v, 0.001);
        Add(s, p.effort, 0.0001);
        Add(s, p.recovery, 0.0001);
        s += ')';
    }
    s += ')';
    return s;
}

} // namespace sim
