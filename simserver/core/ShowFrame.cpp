/*
 * Copies one moment of the match into a plain frame, so that whoever writes it out works from the
 * same values. Team names, and the fields of slots without a player, keep the defaults of the
 * struct unless the match has something to put there.
 */
#include "ShowFrame.h"

#include <array>

#include "Numbers.h"
#include "PlayerState.h"

namespace sim {

namespace {

int ViewDegrees(ViewWidth w) { return w == ViewWidth::Narrow ? 45 : w == ViewWidth::Wide ? 180 : 90; }

} // namespace

ShowFrame ShowFrame::Of(const Match& m)
{
    ShowFrame f;
    f.time = m.Time();
    f.mode = PlayModeText(m.Mode());
    f.modeIndex = PlayModeCode(m.Mode());
    if (m.HasTeam('l'))
        f.teamL = m.TeamName('l');
    if (m.HasTeam('r'))
        f.teamR = m.TeamName('r');
    f.scoreL = m.Score('l');
    f.scoreR = m.Score('r');
    const BallBody& b = m.Ball();
    f.ballX = b.pos.x;
    f.ballY = b.pos.y;
    f.ballVx = b.vel.x;
    f.ballVy = b.vel.y;
    // The index runs on across both sides: l 1 lands at 0, l 11 at 10, r 1 at 11 and r 11 at 21.
    std::size_t i = 0;
    for (char side : {'l', 'r'}) {
        for (int unum = 1; unum <= 11; ++unum, ++i) {
            const PlayerBody& p = m.Player(side, unum);
            ShowPlayer& s = f.players[i];
            s.side = side;
            s.unum = unum;
            // Number 3 waits at x -9 on the left and at x 9 on the right.
            if (!p.onField) {
                // An empty slot waits off the pitch, as on the real server.
                s.x = side == 'l' ? -3.0 * unum : 3.0 * unum;
                s.y = -37.0;
                continue;
            }
            s.type = p.typeId;
            s.state = PlayerStateBits(p, m.Steps());
            s.x = p.pos.x;
            s.y = p.pos.y;
            s.vx = p.vel.x;
            s.vy = p.vel.y;
            s.body = NormalizeAngle(p.body);
            s.neck = p.neck;
            // The target is copied only while the arm points at this step; otherwise it stays 0,
            // 0.
            if (p.arm.Pointing(m.Steps())) {
                s.pointing = true;
                s.pointX = p.arm.target.x;
                s.pointY = p.arm.target.y;
            }
            s.focusDist = p.focusDist;
            s.focusDir = p.focusDir;
            s.highQuality = p.highQuality;
            s.viewDegrees = ViewDegrees(p.viewWidth);
            s.stamina = p.stamina;
            s.effort = p.effort;
            s.recovery = p.recovery;
            s.capacity = p.capacity;
            const CommandCounts& c = p.counts;
            // Filled by position, in the order listed at ShowPlayer::counts. Two swapped entries
            // would still compile but show up under the wrong command.
            s.counts = {c.kick,       c.dash, c.turn,   c.catchBall, c.move,        c.turnNeck,
                        c.changeView, c.say,  c.tackle, c.pointTo,   c.attentionTo, c.changeFocus};
        }
    }
    return f;
}

} // namespace sim
