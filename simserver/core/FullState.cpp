/*
 * Gathers from the match what one receiving player is told, so that a serializer needs only the
 * result. Of reads the receiver's own view, counters and arm, then walks both teams and lets Entry
 * turn each body on the pitch into a plain record.
 */
#include "FullState.h"

#include <algorithm>

#include "Match.h"
#include "Numbers.h"
#include "PlayerState.h"

namespace sim {

namespace {

// Limits are absolute steps: 120 at step 100 leaves 20, and a limit already passed gives 0, not a
// negative count.
long Left(long until, long step) { return std::max(0L, until - step); }

FullStatePlayer Entry(const PlayerBody& p, long step)
{
    FullStatePlayer e;
    e.side = p.side;
    e.unum = p.unum;
    e.goalie = p.goalie;
    e.type = p.typeId;
    e.pos = p.pos;
    e.vel = p.vel;
    e.body = NormalizeAngle(p.body);
    e.neck = p.neck;
    if (p.arm.Pointing(step)) {
        const Vector2 rel = p.arm.target - p.pos;
        e.pointing = true;
        e.armDist = rel.Length();
        e.armDir = NormalizeAngle(rel.AngleDeg()) * kDeg2Rad;
    }
    e.focusDist = p.focusDist;
    e.focusDir = p.focusDir;
    e.stamina = p.stamina;
    e.effort = p.effort;
    e.recovery = p.recovery;
    e.capacity = p.capacity;
    const unsigned bits = PlayerStateBits(p, step);
    e.tackling = (bits & state::kTackle) != 0;
    e.kicked = (bits & state::kKick) != 0;
    e.fouled = (bits & state::kFoulCharged) != 0;
    e.card = p.card;
    return e;
}

} // namespace

FullState FullState::Of(const Match& m, char side, int unum)
{
    // Arm limits are compared with the step count, not with the clock in f.time.
    const long step = m.Steps();
    const PlayerBody& me = m.Player(side, unum);
    FullState f;
    f.time = m.Time();
    f.mode = PlayModeText(m.Mode());
    f.highQuality = me.highQuality;
    f.viewWidth = me.viewWidth;
    f.counts = me.counts;
    f.arm.movable = Left(me.arm.movableStep, step);
    f.arm.expires = Left(me.arm.expiresStep, step);
    f.arm.count = me.counts.pointTo;
    if (me.arm.Pointing(step)) {
        const Vector2 rel = me.arm.target - me.pos;
        f.arm.pointing = true;
        f.arm.targetDist = rel.Length();
        // The head points along body plus neck: a target at 90 with body 30 and neck 20 is sent as
        // 40.
        f.arm.targetDir = NormalizeAngle(rel.AngleDeg() - (me.body + me.neck));
    }
    const char other = side == 'l' ? 'r' : 'l';
    f.scoreOurs = m.Score(side);
    f.scoreTheirs = m.Score(other);
    f.ballPos = m.Ball().pos;
    f.ballVel = m.Ball().vel;
    f.players.reserve(22);
    for (char s : {'l', 'r'}) {
        for (int u = 1; u <= 11; ++u) {
            const PlayerBody& p = m.Player(s, u);
            // Skipped players leave no gap, so an entry's index does not tell its number; side and
            // unum do.
            if (p.onField)
                f.players.push_back(Entry(p, step));
        }
    }
    return f;
}

} // namespace sim
