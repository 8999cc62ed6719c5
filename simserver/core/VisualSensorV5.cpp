/*
 * Writes one player's see message straight into a string, object by object: landmarks, ball,
 * players, then lines. Each object is measured against the observer's position and head direction,
 * dropped if it is out of sight, and otherwise written with as much detail as its distance and the
 * random draws allow. The fields have no labels, so their order is the format. The order of the
 * draws counts too, since they share the caller's rng.
 */
#include "VisualSensorV5.h"

#include <cmath>

#include "Field.h"
#include "LineRule.h"
#include "Numbers.h"

namespace sim {

namespace {

constexpr double kEps = 1e-10;

// Probability that the finer detail is left out at reported distance d.
double Band(double d, double from, double to) {
    // Rises evenly from 0 to 1 across the band: from 20 to 40, d = 25 gives 0.25. The ends must
    // differ, or this divides by zero; the callers here pass constant bands.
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

void AppendChanges(std::string& out, const Observer& o, Vector2 objPos, Vector2 objVel, double r, double d) {
    // Two zeros are still written, so body and head directions that may follow keep their places
    // in the message.
    if (r <= 0.0) {
        out += " 0 0";
        return;
    }
    const Vector2 e = (objPos - o.pos) * (1.0 / r);
    const Vector2 w = objVel - o.vel;
    // The outward speed over the true distance r is quantised as a ratio, then scaled by the
    // reported distance d. With r = 20, d = 22 and a closing speed of 0.8, the ratio -0.04 gives
    // -0.88.
    const double dchg = d * Quantize(w.Dot(e) / r, 0.02);
    // The cross product gives the speed across the line of sight, positive when the direction
    // angle grows; over r it is radians per step, hence the factor to degrees.
    const double dirchg = Quantize(((w.y * e.x - w.x * e.y) / r) * kRad2Deg, 0.1);
    out += ' ';
    out += FormatNumber(dchg);
    out += ' ';
    out += FormatNumber(dirchg);
}

}  // namespace

double VisualSensorV5::ViewAngle(ViewWidth width, double visibleAngle, bool synchSee) {
    if (synchSee) {
        switch (width) {
            case ViewWidth::Narrow: return 60.0;
            case ViewWidth::Normal: return 120.0;
            case ViewWidth::Wide: return 180.0;
        }
    }
    // These are full widths: a normal view with visibleAngle at 90 reaches 45 degrees to either
    // side once See has halved it.
    switch (width) {
        case ViewWidth::Narrow: return visibleAngle / 2.0;
        case ViewWidth::Normal: return visibleAngle;
        case ViewWidth::Wide: return visibleAngle * 2.0;
    }
    return visibleAngle;
}

double VisualSensorV5::QuantizeDistance(double r, double step) {
    // The step applies to the logarithm, so far objects are reported more coarsely than near ones.
    // At r = 0 kEps avoids log(0), and the tiny result falls to 0 on the 0.1 grid.
    return Quantize(std::exp(Quantize(std::log(r + kEps), step)), 0.1);
}

std::string VisualSensorV5::See(const Match& match, const PlayerBody& self, Rng& rng, bool synchSee) {
    const ServerParams& sp = match.Params();
    Observer o{self.pos, self.vel, NormalizeAngle(self.body + self.neck),
               ViewAngle(self.viewWidth, sp.visible_angle, synchSee) / 2.0, self.highQuality};
    std::string out = "(see " + std::to_string(match.Time());
    out.reserve(1500);

    // Direction relative to the head, and whether the object is in the cone.
    auto locate = [&](Vector2 at, double& r, double& dir) {
        const Vector2 rel = at - o.pos;
        r = rel.Length();
        // The difference is normalised so that the cone test also works across the 180 degree
        // line: 175 minus -175 is 350, which counts as -10.
        dir = r > 0.0 ? NormalizeAngle(rel.AngleDeg() - o.head) : 0.0;
        return std::fabs(dir) < o.halfAngle && r < FieldGeometry::kPitchDiagonal;
    };
    auto appendDistDir = [&](double d, double dir) {
        // In low quality the distance is left out and the direction is the sole number.
        if (o.high) {
            out += ' ';
            out += FormatNumber(d);
        }
        out += ' ';
        out += std::to_string(TruncateInt(dir));
    };
    // Flags, goals and the ball share one rule.
    auto thing = [&](std::string_view name, std::string_view closeName, Vector2 at, Vector2 vel, double step) {
        double r = 0.0, dir = 0.0;
        const bool inCone = locate(at, r, dir);
        // An object outside the cone survives if it is within visible_distance, and then goes out
        // under its closeName.
        if (!inCone && r > sp.visible_distance) return;
        const double d = QuantizeDistance(r, step);
        out += " ((";
        out += inCone ? name : closeName;
        out += ')';
        appendDistDir(d, dir);
        // In low quality, or outside the cone, && stops before Chance, so no draw is made for this
        // object.
        if (inCone && o.high && !rng.Chance(Band(d, 20.0, 40.0))) AppendChanges(out, o, at, vel, r, d);
        out += ')';
    };

    for (const Landmark& lm : Landmarks()) {
        thing(lm.name, lm.kind == LandmarkKind::Goal ? "Goal" : "Flag", lm.pos, {}, sp.quantize_step_l);
    }
    thing("ball", "Ball", match.Ball().pos, match.Ball().vel, sp.quantize_step);

    for (char side : {'l', 'r'}) {
        for (int unum = 1; unum <= 11; ++unum) {
            const PlayerBody& p = match.Player(side, unum);
            if (!p.onField || (p.side == self.side && p.unum == self.unum)) continue;
            double r = 0.0, dir = 0.0;
            const bool inCone = locate(p.pos, r, dir);
            if (!inCone && r > sp.visible_distance) continue;
            const double d = QuantizeDistance(r, sp.quantize_step);
            if (!inCone) {
                out += " ((Player)";
                appendDistDir(d, dir);
                out += ')';
                continue;
            }
            // The first draw hides the whole identity: never up to 40, half the time at 50, and
            // for certain from 60.
            if (rng.Chance(Band(d, 40.0, 60.0))) {
                out += " ((player)";
                appendDistDir(d, dir);
                out += ')';
                continue;
            }
            const std::string& team = match.TeamName(side);
            // The second draw hides just the number, so a player at 35 shows its team but loses
            // its number three times in four.
            if (rng.Chance(Band(d, 20.0, 40.0))) {
                out += " ((player " + team + ")";
                appendDistDir(d, dir);
                out += ')';
                continue;
            }
            out += " ((player " + team + " " + std::to_string(unum) + ")";
            appendDistDir(d, dir);
            // Motion and facing need a known number as well as high quality; both angles are
            // relative to the observer's head, and the player's head adds its neck to its body.
            if (o.high) {
                AppendChanges(out, o, p.pos, p.vel, r, d);
                out += ' ';
                out += std::to_string(TruncateInt(NormalizeAngle(p.body - o.head)));
                out += ' ';
                out += std::to_string(TruncateInt(NormalizeAngle(p.body + p.neck - o.head)));
            }
            out += ')';
        }
    }

    for (const SeenLine& line : LineRule::See(o.pos, o.head)) {
        out += " ((line ";
        out += line.name;
        out += ')';
        // Lines use the landmark step, quantize_step_l, and carry no changes; LineRule has already
        // chosen which of them are seen.
        appendDistDir(QuantizeDistance(line.distance, sp.quantize_step_l), line.dir);
        out += ')';
    }
    out += ')';
    return out;
}

}  // namespace sim
