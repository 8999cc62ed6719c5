/*
 * Builds one player's see message by measuring each object from the observer's position and head
 * direction. Landmarks come first, then the ball, the players and the lines; each becomes a
 * SeenObject that the serializer appends to the text. Distance decides how much detail survives,
 * partly by chance. The random draws are made in this order from the caller's rng, so moving a
 * block or adding a draw changes what later objects show for the same seed.
 */
#include "VisualSensor.h"

#include <cmath>

#include "Field.h"
#include "LineRule.h"
#include "Numbers.h"
#include "PlayerSerializer.h"

namespace sim {

namespace {

constexpr double kEps = 1e-10;

// Probability that the finer detail is left out at reported distance d.
double Band(double d, double from, double to)
{
    // An empty band would divide by zero below, so it acts as a hard limit: with both ends at 40,
    // detail is kept at 39.9 and dropped at 40.
    if (to <= from)
        return d >= to ? 1.0 : 0.0;
    const double p = (d - from) / (to - from);
    return p < 0.0 ? 0.0 : (p > 1.0 ? 1.0 : p);
}

struct Observer {
    Vector2 pos;
    Vector2 vel;
    double head;
    double halfAngle;
    bool high;
};

// r is the true distance and d the reported one. The relative velocity is split along the line of
// sight and across it; dividing the first part by r and multiplying by d makes the change fit the
// reported distance. With r = 10, d = 11 and 0.4 of outward speed, the ratio 0.04 gives 0.44. A
// positive dirChg means the direction angle grows.
void SetChanges(SeenObject& seen, const Observer& o, Vector2 objPos, Vector2 objVel, double r, double d)
{
    seen.hasChanges = true;
    // At zero distance there is no line of sight to divide by; the changes stay marked as present
    // with their default values.
    if (r <= 0.0)
        return;
    const Vector2 e = (objPos - o.pos) * (1.0 / r);
    const Vector2 w = objVel - o.vel;
    seen.distChg = d * Quantize(w.Dot(e) / r, 0.02);
    seen.dirChg = Quantize(((w.y * e.x - w.x * e.y) / r) * kRad2Deg, 0.1);
}

// "flag c t" -> Flag, "c t"; "goal r" -> Goal, "r".
SeenObject LandmarkObject(const Landmark& lm)
{
    SeenObject s;
    s.kind = lm.kind == LandmarkKind::Goal ? SeenObject::Kind::Goal : SeenObject::Kind::Flag;
    const std::size_t space = lm.name.find(' ');
    // Without a space find gives npos, and npos + 1 wraps to 0, so the whole name is kept.
    s.name = lm.name.substr(space + 1);
    return s;
}

} // namespace

double VisualSensor::ViewAngle(ViewWidth width, double visibleAngle, bool synchSee)
{
    // Synchronous see ignores visibleAngle. The result is the full width of the cone, which See
    // halves before comparing it with a direction to either side.
    if (synchSee) {
        switch (width) {
        case ViewWidth::Narrow: return 60.0;
        case ViewWidth::Normal: return 120.0;
        case ViewWidth::Wide: return 180.0;
        }
    }
    switch (width) {
    case ViewWidth::Narrow: return visibleAngle / 2.0;
    case ViewWidth::Normal: return visibleAngle;
    case ViewWidth::Wide: return visibleAngle * 2.0;
    }
    return visibleAngle;
}

double VisualSensor::QuantizeDistance(double r, double step)
{
    // Quantising the logarithm makes the error grow with distance: with a step of 0.1,
    // neighbouring values differ by about 10 percent before the final 0.1 grid. kEps keeps the
    // logarithm finite when r is 0.
    return Quantize(std::exp(Quantize(std::log(r + kEps), step)), 0.1);
}

std::string VisualSensor::See(const Match& match, const PlayerBody& self, Rng& rng, bool synchSee)
{
    SeeOptions options;
    options.synchSee = synchSee;
    return See(match, self, rng, PlayerSerializer::ForVersion(5.0), options);
}

std::string VisualSensor::See(const Match& match, const PlayerBody& self, Rng& rng, const PlayerSerializer& spell,
                              const SeeOptions& options)
{
    const ServerParams& sp = match.Params();
    const long step = match.Steps();
    Observer o{self.pos, self.vel, NormalizeAngle(self.body + self.neck),
               ViewAngle(self.viewWidth, sp.visible_angle, options.synchSee) / 2.0, self.highQuality};
    std::string out = "(see " + std::to_string(match.Time());
    out.reserve(1500);
    auto distance = [&](double r, double step) { return options.gaussian ? r : QuantizeDistance(r, step); };
    auto angle = [&](double deg) { return options.roundDirections ? RoundInt(deg) : TruncateInt(deg); };

    // Direction relative to the head, and whether the object is in the cone.
    auto locate = [&](Vector2 at, double& r, double& dir) {
        const Vector2 rel = at - o.pos;
        r = rel.Length();
        // Normalising is needed where angles wrap: an object at 170 seen with the head at -170
        // differs by 340, which is really -20. An object exactly at the observer gets direction 0.
        // Both r and dir are set even when the result is false, and the callers use them then.
        dir = r > 0.0 ? NormalizeAngle(rel.AngleDeg() - o.head) : 0.0;
        return std::fabs(dir) < o.halfAngle && r < FieldGeometry::kPitchDiagonal;
    };
    // Flags, goals and the ball share one rule.
    auto thing = [&](SeenObject seen, Vector2 at, Vector2 vel, double qstep) {
        double r = 0.0, dir = 0.0;
        const bool inCone = locate(at, r, dir);
        // Outside the cone an object is still noticed within visible_distance, but reported as
        // close, without changes.
        if (!inCone && r > sp.visible_distance)
            return;
        const double d = distance(r, qstep);
        seen.close = !inCone;
        seen.high = o.high;
        seen.dist = d;
        seen.dir = angle(dir);
        if (inCone && o.high && !rng.Chance(Band(d, 20.0, 40.0)))
            SetChanges(seen, o, at, vel, r, d);
        spell.AppendSeen(out, seen);
    };

    for (const Landmark& lm : Landmarks())
        thing(LandmarkObject(lm), lm.pos, {}, sp.quantize_step_l);
    SeenObject ball;
    ball.kind = SeenObject::Kind::Ball;
    thing(ball, match.Ball().pos, match.Ball().vel, sp.quantize_step);

    for (char side : {'l', 'r'}) {
        for (int unum = 1; unum <= 11; ++unum) {
            const PlayerBody& p = match.Player(side, unum);
            if (!p.onField || (p.side == self.side && p.unum == self.unum))
                continue;
            double r = 0.0, dir = 0.0;
            const bool inCone = locate(p.pos, r, dir);
            if (!inCone && r > sp.visible_distance)
                continue;
            SeenObject seen;
            seen.kind = SeenObject::Kind::Player;
            seen.high = o.high;
            seen.dist = distance(r, sp.quantize_step);
            seen.dir = angle(dir);
            if (!inCone) {
                seen.close = true;
                spell.AppendSeen(out, seen);
                continue;
            }
            const double d = seen.dist;
            seen.tackling = p.tackleUntilStep > step;
            // Reports a kick made in the step just before this one. Without the first test, a
            // lastKickStep of -1 would match at step 0.
            seen.kicking = p.lastKickStep >= 0 && p.lastKickStep == step - 1;
            if (p.arm.Pointing(step)) {
                seen.pointing = true;
                seen.pointDir = angle(NormalizeAngle((p.arm.target - p.pos).AngleDeg() - o.head));
            }
            // Team and number fade in two separate draws, the number's being made once the team is
            // known. With the default bands a player at 30 shows its team for certain and its
            // number half the time; at 50 the team shows half the time and the number not at all.
            if (rng.Chance(Band(d, options.teamFar, options.teamTooFar))) {
                spell.AppendSeen(out, seen);
                continue;
            }
            seen.team = match.TeamName(side);
            if (rng.Chance(Band(d, options.unumFar, options.unumTooFar))) {
                spell.AppendSeen(out, seen);
                continue;
            }
            seen.unum = unum;
            seen.goalie = p.goalie;
            if (o.high) {
                SetChanges(seen, o, p.pos, p.vel, r, d);
                seen.hasFacing = true;
                seen.body = angle(NormalizeAngle(p.body - o.head));
                seen.head = angle(NormalizeAngle(p.body + p.neck - o.head));
            }
            spell.AppendSeen(out, seen);
        }
    }

    for (const SeenLine& line : LineRule::See(o.pos, o.head)) {
        SeenObject seen;
        seen.kind = SeenObject::Kind::Line;
        // The name must occur in "lrtb": otherwise find gives npos and substr throws
        // std::out_of_range. The resulting view points into the literal, so it does not depend on
        // the lifetime of line.
        const std::size_t i = static_cast<std::size_t>(std::string_view("lrtb").find(line.name));
        seen.name = std::string_view("lrtb").substr(i, 1);
        seen.high = o.high;
        seen.dist = distance(line.distance, sp.quantize_step_l);
        seen.dir = angle(line.dir);
        spell.AppendSeen(out, seen);
    }
    out += ')';
    return out;
}

} // namespace sim
