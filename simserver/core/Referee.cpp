/*
 * Judges the match after the ball has moved and changes the match state directly through m_. Judge
 * is the per-cycle path: it counts down a stoppage, or else checks a held ball, the lines, offside
 * and finally the running set piece. A call that stops play leaves a count in stoppageLeft_, and
 * for faults also pendingMode_ and setPieceSpot_, from which Judge later makes the restart.
 * Offside works in two stages, with candidates marked at the kick and punished at a later touch.
 * JudgeTime and AutoKickOff handle the ends of halves and the waits before kick-offs.
 */
#include "Referee.h"

#include <algorithm>
#include <cmath>

#include "Field.h"
#include "Match.h"
#include "Numbers.h"

namespace sim {

namespace {

// Judge returns once per unit and restarts on the call after that, so 50 means a restart on the
// 51st call.
constexpr int kGoalStoppage = 50;
constexpr int kFaultStoppage = 30;

char Other(char side) { return side == 'l' ? 'r' : 'l'; }
// -1 when the side's own half is x < 0 (left), +1 for the right side.
double OwnHalfSign(char side) { return side == 'l' ? -1.0 : 1.0; }

PlayMode ModeFor(char side, PlayMode left, PlayMode right) { return side == 'l' ? left : right; }

} // namespace

// Takes a snapshot at the moment of the kick; CheckOffsideTouch uses it later, however the players
// have moved by then.
void Referee::MarkOffsideCandidates(const PlayerBody& kicker, PlayMode modeOfKick)
{
    // Cleared before any early return, so a kick that cannot give offside also wipes the
    // candidates of the kick before it.
    m_.offsideSide_ = 0;
    m_.offsideCandidate_.fill(false);
    if (!m_.settings_.server.use_offside)
        return;
    // No offside from kick-ins, corners and goal kicks.
    switch (modeOfKick) {
    case PlayMode::KickInL:
    case PlayMode::KickInR:
    case PlayMode::CornerKickL:
    case PlayMode::CornerKickR:
    case PlayMode::GoalKickL:
    case PlayMode::GoalKickR: return;
    default: break;
    }
    const char side = kicker.side;
    // Positions along the attacking direction of `side`.
    auto ahead = [side](Vector2 v) { return side == 'l' ? v.x : -v.x; };
    // Finds the two defenders nearest their own goal line: 20, 50 and 30 give last 50 and
    // secondLast 30. With fewer than two on the field secondLast stays hugely negative, and the
    // ball or the halfway line decides below.
    double last = -1e9, secondLast = -1e9;
    for (const auto& q : m_.players_[Match::SideIndex(Other(side))]) {
        if (!q.onField)
            continue;
        const double a = ahead(q.pos);
        if (a > last) {
            secondLast = last;
            last = a;
        } else if (a > secondLast) {
            secondLast = a;
        }
    }
    // The line is never behind the ball or the halfway line. With secondLast 30 and the ball at 35
    // it is 35: a teammate at 36 is marked, one level at 35 is not, and nobody in his own half can
    // be.
    const double line = std::max({secondLast, ahead(m_.ball_.pos), 0.0});
    bool any = false;
    for (const auto& q : m_.players_[Match::SideIndex(side)]) {
        if (!q.onField || q.unum == kicker.unum)
            continue;
        if (ahead(q.pos) > line) {
            // Shirt numbers start at 1, the array at 0.
            m_.offsideCandidate_[q.unum - 1] = true;
            any = true;
        }
    }
    // With no candidate the side stays 0, which lets CheckOffsideTouch leave at once.
    if (any)
        m_.offsideSide_ = side;
}

bool Referee::IsOffsideCandidate(const PlayerBody& p) const
{
    return m_.offsideSide_ == p.side && m_.offsideCandidate_[p.unum - 1];
}

// Puts the ball where the offending player stands now, not where he was at the kick, and gives the
// other side a free kick there after the pause.
void Referee::CallOffside(const PlayerBody& p)
{
    const char side = p.side;
    m_.offsideSide_ = 0;
    m_.offsideCandidate_.fill(false);
    m_.holderUnum_ = 0;
    m_.ball_.pos = p.pos;
    m_.ball_.vel = {};
    m_.ball_.acc = {};
    m_.setPieceSpot_ = p.pos;
    m_.ChangeMode(ModeFor(side, PlayMode::OffsideL, PlayMode::OffsideR));
    m_.pendingMode_ = ModeFor(Other(side), PlayMode::FreeKickL, PlayMode::FreeKickR);
    m_.stoppageLeft_ = kFaultStoppage;
}

void Referee::CallFreeKickFault(PlayerBody& taker)
{
    const char side = taker.side;
    // The ball stays where it is, inside the pitch and out of the penalty areas.
    const Vector2 inside{std::clamp(m_.ball_.pos.x, -FieldGeometry::kHalfLength, FieldGeometry::kHalfLength),
                         std::clamp(m_.ball_.pos.y, -FieldGeometry::kHalfWidth, FieldGeometry::kHalfWidth)};
    // Clamping comes first, since a ball beyond the goal line has to be brought onto the pitch
    // before the area test can place it.
    const Vector2 spot = OutOfPenaltyAreas(inside);
    m_.holderUnum_ = 0;
    m_.ball_.pos = spot;
    m_.ball_.vel = {};
    m_.ball_.acc = {};
    m_.setPieceSpot_ = spot;
    m_.ChangeMode(ModeFor(side, PlayMode::FreeKickFaultL, PlayMode::FreeKickFaultR));
    taker.freeKickFault = true;
    m_.pendingMode_ = ModeFor(Other(side), PlayMode::FreeKickL, PlayMode::FreeKickR);
    m_.stoppageLeft_ = kFaultStoppage;
}

// Applies in open play only. The first marked player able to kick the ball is called, in array
// order, whether or not he kicks it.
void Referee::CheckOffsideTouch()
{
    if (m_.offsideSide_ == 0 || m_.mode_ != PlayMode::PlayOn)
        return;
    for (const auto& q : m_.players_[Match::SideIndex(m_.offsideSide_)]) {
        if (q.onField && m_.offsideCandidate_[q.unum - 1] && m_.physics_.Kickable(q, m_.ball_)) {
            CallOffside(q);
            return;
        }
    }
}

void Referee::Judge(Vector2 previousBall)
{
    if (IsStoppage(m_.mode_)) {
        // The pause's cycles pass whole, frozen; the restart comes in the
        // cycle after them (as the real server's text log shows: a goal at
        // T,0 and its kick-off at T,51; a fault at T,0, the free kick at T,31).
        if (m_.stoppageLeft_-- > 0)
            return;
        // The side that conceded kicks off: GoalL is a goal by the left, so the right restarts.
        if (m_.mode_ == PlayMode::GoalL || m_.mode_ == PlayMode::GoalR) {
            m_.KickOff(m_.mode_ == PlayMode::GoalL ? 'r' : 'l');
        } else {
            // Uses the spot recorded with the call, so the restart does not depend on where the
            // ball is after the pause.
            m_.ball_.pos = m_.setPieceSpot_;
            m_.ball_.vel = {};
            m_.ChangeMode(m_.pendingMode_);
        }
        return;
    }
    // While a goalkeeper holds the ball, lines and offside are not judged; the only question is
    // whether he has carried it out of his own area, judged by his position.
    if (m_.holderUnum_ > 0) {
        const PlayerBody& g = m_.Player(m_.holderSide_, m_.holderUnum_);
        if (!InPenaltyArea(g.pos, m_.holderSide_)) {
            const char side = m_.holderSide_;
            m_.holderUnum_ = 0;
            m_.setPieceSpot_ = m_.ball_.pos;
            m_.ChangeMode(ModeFor(side, PlayMode::CatchFaultL, PlayMode::CatchFaultR));
            m_.pendingMode_ = ModeFor(Other(side), PlayMode::FreeKickL, PlayMode::FreeKickR);
            m_.stoppageLeft_ = kFaultStoppage;
            return;
        }
    } else {
        // A changed mode means a decision was made. Returning then keeps the new mode from being
        // judged in the same cycle.
        const PlayMode before = m_.mode_;
        JudgeOut(previousBall);
        if (m_.mode_ != before)
            return;
        CheckOffsideTouch();
        if (m_.mode_ != before)
            return;
    }
    JudgeSetPiece();
}

void Referee::JudgeOut(Vector2 prev)
{
    const ServerParams& sp = m_.settings_.server;
    const Vector2 b = m_.ball_.pos;
    // The limits lie one ball_size beyond the lines, so touching or partly crossing a line is not
    // out.
    const double gx = FieldGeometry::kHalfLength + sp.ball_size;
    const double gy = FieldGeometry::kHalfWidth + sp.ball_size;
    // Finds where the path met the edge: x from 52 to 54 with the edge at 53 is halfway, so y from
    // 0 to 4 gives 2. Equal ends would divide by zero and return the end value.
    auto interpolate = [](double a0, double a1, double b0, double b1, double at) {
        if (a1 == a0)
            return b1;
        return b0 + (b1 - b0) * (at - a0) / (a1 - a0);
    };
    if (std::fabs(b.x) > gx) {
        const double edge = b.x > 0 ? gx : -gx;
        // Judging the crossing point and not the final position matters for fast balls, which can
        // be far from the goal mouth by the cycle's end. If the ball was already outside before,
        // there is no crossing and its present y is used.
        const double crossY = std::fabs(prev.x) <= gx ? interpolate(prev.x, b.x, prev.y, b.y, edge) : b.y;
        const char scorer = b.x > 0 ? 'l' : 'r';
        const char defender = Other(scorer);
        if (std::fabs(crossY) <= sp.goal_width / 2.0 + FieldGeometry::kGoalPostRadius) {
            ++m_.score_[Match::SideIndex(scorer)];
            m_.ball_.vel = {};
            m_.ball_.acc = {};
            m_.ChangeMode(ModeFor(scorer, PlayMode::GoalL, PlayMode::GoalR));
            m_.stoppageLeft_ = kGoalStoppage;
            // Once the normal halves are played, a golden goal ends the match at once, so TimeOver
            // replaces the goal mode just set.
            if (sp.golden_goal && m_.halvesPlayed_ >= sp.nr_normal_halfs) {
                m_.Announce("time_up");
                m_.ChangeMode(PlayMode::TimeOver);
            }
            return;
        }
        const double ys = b.y >= 0 ? 1.0 : -1.0;
        const double xs = b.x > 0 ? 1.0 : -1.0;
        // Only a last touch by the defending side gives a corner; an attacker's touch, or none on
        // record, gives a goal kick.
        if (m_.lastTouchSide_ == defender) {
            m_.ball_.pos = {xs * (FieldGeometry::kHalfLength - sp.ckick_margin),
                            ys * (FieldGeometry::kHalfWidth - sp.ckick_margin)};
            m_.ChangeMode(ModeFor(scorer, PlayMode::CornerKickL, PlayMode::CornerKickR));
        } else {
            m_.ball_.pos = {xs * FieldGeometry::kGoalAreaX, ys * FieldGeometry::kGoalAreaHalfWidth};
            m_.ChangeMode(ModeFor(defender, PlayMode::GoalKickL, PlayMode::GoalKickR));
        }
        m_.ball_.vel = {};
        m_.ball_.acc = {};
        return;
    }
    // Reached only when the goal line was not crossed, so a ball leaving over the corner counts as
    // out behind the goal line.
    if (std::fabs(b.y) > gy) {
        const double edge = b.y > 0 ? gy : -gy;
        const double crossX = std::fabs(prev.y) <= gy ? interpolate(prev.y, b.y, prev.x, b.x, edge) : b.x;
        const Vector2 spot{std::clamp(crossX, -FieldGeometry::kHalfLength, FieldGeometry::kHalfLength),
                           b.y > 0 ? FieldGeometry::kHalfWidth : -FieldGeometry::kHalfWidth};
        m_.ball_.pos = spot;
        m_.ball_.vel = {};
        m_.ball_.acc = {};
        // DropBall clears the last touch, so the ball can go out with no side to award the kick-in
        // against; it is then dropped at the spot.
        if (m_.lastTouchSide_ == 0) {
            DropBall(spot);
            return;
        }
        m_.ChangeMode(ModeFor(Other(m_.lastTouchSide_), PlayMode::KickInL, PlayMode::KickInR));
    }
}

void Referee::JudgeSetPiece()
{
    const ServerParams& sp = m_.settings_.server;
    const char setSide = SetPieceSide(m_.mode_);
    if (setSide != 0) {
        // Any movement of a free ball counts as the kick being taken. A held ball is excluded,
        // because it may move along with its holder.
        if (m_.holderUnum_ == 0 && m_.ball_.vel.Length() > 1e-6) {
            m_.ChangeMode(PlayMode::PlayOn);
            return;
        }
        // A set piece not taken in time becomes a dropped ball; kick-offs are exempt and wait as
        // long as needed.
        if (!IsKickOff(m_.mode_) && m_.modeSteps_ > sp.drop_ball_time) {
            DropBall(m_.ball_.pos);
            return;
        }
        KeepAway(Other(setSide), FieldGeometry::kCentreCircle, IsKickOff(m_.mode_));
        if (IsKickOff(m_.mode_))
            SendToOwnHalf(false);
        return;
    }
    if (IsGoalKick(m_.mode_)) {
        const char side = m_.mode_ == PlayMode::GoalKickL ? 'l' : 'r';
        // Unlike other set pieces, a goal kick ends when the ball leaves the area, not when it
        // first moves.
        if (!InPenaltyArea(m_.ball_.pos, side)) {
            m_.ChangeMode(PlayMode::PlayOn);
            return;
        }
        if (m_.modeSteps_ > sp.drop_ball_time) {
            DropBall(m_.ball_.pos);
            return;
        }
        PushOutOfPenaltyArea(Other(side), side);
        return;
    }
    if (m_.mode_ == PlayMode::PlayOn) {
        // The reference point moves only when the ball gets farther than ball_stuck_area from it,
        // so rolling to and fro within that radius still counts as stuck.
        if (Distance(m_.ball_.pos, m_.stuckRef_) > sp.ball_stuck_area) {
            m_.stuckRef_ = m_.ball_.pos;
            m_.stuckSteps_ = 0;
        } else if (++m_.stuckSteps_ >= sp.drop_ball_time) {
            DropBall(m_.ball_.pos);
        }
    }
}

void Referee::JudgeTime()
{
    const ServerParams& sp = m_.settings_.server;
    const int half = sp.HalfTimeCycles();
    const int normalEnd = half * sp.nr_normal_halfs;
    // The next boundary follows from the halves already played. With two halves of 3000 and extra
    // halves of 1000, counts 0, 1 and 2 give 3000, 6000 and 7000.
    int boundary = 0;
    if (m_.halvesPlayed_ < sp.nr_normal_halfs)
        boundary = half * (m_.halvesPlayed_ + 1);
    else
        boundary = normalEnd + sp.ExtraHalfTimeCycles() * (m_.halvesPlayed_ - sp.nr_normal_halfs + 1);
    // A half length of zero or less switches off the time limit.
    if (half <= 0 || m_.time_ < boundary || m_.mode_ == PlayMode::TimeOver)
        return;
    ++m_.halvesPlayed_;
    if (m_.halvesPlayed_ < sp.nr_normal_halfs) {
        m_.nextKickOff_ = m_.halvesPlayed_ % 2 == 0 ? 'l' : 'r';
        m_.Announce("half_time");
        m_.holderUnum_ = 0;
        m_.ball_ = {};
        m_.ChangeMode(PlayMode::BeforeKickOff);
        m_.waitSteps_ = 1; // the half-time cycle is the first of the kick-off wait, as on the real server
        SendToOwnHalf(true);
        // Must follow SendToOwnHalf, whose random places can lie inside the centre circle. Only
        // the side not kicking off is pushed out.
        PushOutOfCentreCircle(Other(m_.nextKickOff_));
        return;
    }
    EndOfNormalOrExtraTime();
}

void Referee::EndOfNormalOrExtraTime()
{
    const ServerParams& sp = m_.settings_.server;
    // A draw is not extended when one side never had a player connected; the match ends whatever
    // the score.
    if (!m_.everConnected_[0] || !m_.everConnected_[1]) {
        m_.Announce("time_up_without_a_team");
        m_.ChangeMode(PlayMode::TimeOver);
        return;
    }
    if (m_.score_[0] != m_.score_[1] || m_.halvesPlayed_ >= sp.nr_normal_halfs + sp.nr_extra_halfs) {
        // Penalty shoot-outs are not played: a draw after extra time ends here.
        m_.Announce("time_up");
        m_.ChangeMode(PlayMode::TimeOver);
        return;
    }
    m_.nextKickOff_ = m_.halvesPlayed_ % 2 == 0 ? 'l' : 'r';
    // The count equals the normal halves only on first entering extra time; later breaks are
    // announced as half times.
    m_.Announce(m_.halvesPlayed_ == sp.nr_normal_halfs ? "time_extended" : "half_time");
    m_.holderUnum_ = 0;
    m_.ball_ = {};
    m_.ChangeMode(PlayMode::BeforeKickOff);
    m_.waitSteps_ = 1; // the half-time cycle is the first of the kick-off wait, as on the real server
    SendToOwnHalf(true);
    PushOutOfCentreCircle(Other(m_.nextKickOff_));
}

void Referee::AutoKickOff()
{
    const ServerParams& sp = m_.settings_.server;
    if (!m_.kickedOff_) {
        const int n = m_.ConnectedCount();
        // The count restarts at -1 whenever someone is missing, so the first cycle with all 22
        // brings it to 0. An incomplete field starts only after connect_wait, and never with
        // nobody connected.
        if (n == 22) {
            if (++m_.allConnectedSteps_ >= sp.kick_off_wait)
                m_.KickOff(m_.nextKickOff_);
            return;
        }
        m_.allConnectedSteps_ = -1;
        if (m_.waitSteps_ >= sp.connect_wait && n > 0)
            m_.KickOff(m_.nextKickOff_);
        return;
    }
    if (m_.waitSteps_ >= sp.kick_off_wait)
        m_.KickOff(m_.nextKickOff_);
}

// Moves players of one side radially away from the ball to just beyond the radius and stops them;
// those already outside are untouched.
void Referee::KeepAway(char side, double radius, bool keepInOwnHalf)
{
    for (auto& p : m_.players_[Match::SideIndex(side)]) {
        if (!p.onField)
            continue;
        Vector2 d = p.pos - m_.ball_.pos;
        double len = d.Length();
        if (len >= radius)
            continue;
        // A player exactly on the ball has no direction to be pushed in, so he goes toward his own
        // goal; this also avoids dividing by zero.
        if (len < 1e-6) {
            d = {OwnHalfSign(side), 0.0};
            len = 1.0;
        }
        d *= 1.0 / len;
        // Flipping x keeps the length at 1, so the distance from the ball is unchanged while the
        // player ends on his own side of it.
        if (keepInOwnHalf && d.x * OwnHalfSign(side) < 0)
            d.x = -d.x;
        p.pos = m_.ball_.pos + d * (radius + 0.01);
        p.vel = {};
    }
}

void Referee::PushOutOfPenaltyArea(char attackers, char areaSide)
{
    const double edgeX = FieldGeometry::kPenaltyX - 0.5;
    const double edgeY = FieldGeometry::kPenaltyHalfWidth + 0.5;
    for (auto& p : m_.players_[Match::SideIndex(attackers)]) {
        if (!p.onField || !InPenaltyArea(p.pos, areaSide))
            continue;
        const double sx = areaSide == 'l' ? -1.0 : 1.0;
        // Compares the way out through the front with the way out through the side and takes the
        // shorter: 2 against 5 changes only x. Both edges lie 0.5 outside the area, so the player
        // does not stay on its border.
        const double toX = std::fabs(std::fabs(p.pos.x) - edgeX);
        const double toY = edgeY - std::fabs(p.pos.y);
        if (toX <= toY)
            p.pos.x = sx * edgeX;
        else
            p.pos.y = (p.pos.y >= 0 ? 1.0 : -1.0) * edgeY;
        p.vel = {};
    }
}

void Referee::SendToOwnHalf(bool randomPlace)
{
    for (auto& team : m_.players_) {
        for (auto& p : team) {
            if (!p.onField)
                continue;
            const double s = OwnHalfSign(p.side);
            // The sign makes one test fit both sides: a left player at x 10 gives -10 and is
            // moved, one at -10 gives 10 and stays. The halfway line counts as own half.
            if (p.pos.x * s >= 0.0)
                continue; // already in own half
            if (randomPlace) {
                // Random numbers are drawn only for misplaced players, x before y, so changing the
                // test or the order changes all later draws of a seeded match.
                p.pos = {s * m_.rng_.Uniform(1.0, FieldGeometry::kHalfLength - 1.0),
                         m_.rng_.Uniform(-FieldGeometry::kHalfWidth + 1.0, FieldGeometry::kHalfWidth - 1.0)};
            } else {
                p.pos.x = s * 0.3;
            }
            p.vel = {};
        }
    }
}

// Measures from the centre of the pitch and not from the ball, and turns the push toward the
// side's own half.
void Referee::PushOutOfCentreCircle(char side)
{
    for (auto& p : m_.players_[Match::SideIndex(side)]) {
        if (!p.onField)
            continue;
        Vector2 d = p.pos;
        double len = d.Length();
        if (len >= FieldGeometry::kCentreCircle)
            continue;
        if (len < 1e-6) {
            d = {OwnHalfSign(side), 0.0};
            len = 1.0;
        }
        d *= 1.0 / len;
        if (d.x * OwnHalfSign(side) < 0)
            d.x = -d.x;
        p.pos = d * (FieldGeometry::kCentreCircle + 0.01);
    }
}

Vector2 Referee::OutOfPenaltyAreas(Vector2 at)
{
    for (char side : {'l', 'r'}) {
        // Only x changes: the spot moves straight out to 0.1 in front of the area at the same y.
        if (InPenaltyArea(at, side))
            at.x = (side == 'l' ? -1.0 : 1.0) * (FieldGeometry::kPenaltyX - 0.1);
    }
    return at;
}

void Referee::DropBall(Vector2 at)
{
    at = OutOfPenaltyAreas(at);
    m_.holderUnum_ = 0;
    // The ball has to be in place before the KeepAway calls, which measure from it.
    m_.ball_.pos = at;
    m_.ball_.vel = {};
    m_.ball_.acc = {};
    m_.lastTouchSide_ = 0;
    m_.lastKickerUnum_ = 0;
    KeepAway('l', FieldGeometry::kCentreCircle, false);
    KeepAway('r', FieldGeometry::kCentreCircle, false);
    m_.ChangeMode(PlayMode::DropBall);
    // The drop mode is passed through at once, so play is already open when this returns and no
    // side owns the ball.
    m_.ChangeMode(PlayMode::PlayOn);
}

} // namespace sim
