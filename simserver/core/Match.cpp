/*
 * Runs a match in discrete steps: the Cmd* operations change bodies between steps, and Step moves
 * them, settles collisions and then lets the referee judge the result. Players live in a fixed
 * array indexed by side and number, and the referee works on this same state as a friend. Mode
 * changes made here go through ChangeMode, which also resets the per-mode counters and offside
 * marks, so anything that must outlive a change is saved before it or set after it. A holderUnum_
 * above 0 means a goalie has the ball, whose place then follows that player.
 */
#include "Match.h"

#include <algorithm>
#include <cmath>

#include "Field.h"
#include "Numbers.h"

namespace sim {

namespace {

constexpr int kFaultStoppage = 30;
constexpr double kHeldBallDistance = 0.5;
constexpr long kPointToBan = 5;       // cycles before the arm can point again
constexpr long kPointToDuration = 20; // cycles a pointing lasts

char Other(char side) { return side == 'l' ? 'r' : 'l'; }
PlayMode ModeFor(char side, PlayMode left, PlayMode right) { return side == 'l' ? left : right; }

} // namespace

// settings_ is this match's own copy and is declared before physics_, so it is ready when physics_
// is built from it. Everybody starts with types_[0], so the factory must return at least one type.
Match::Match(const Settings& settings, Rng& rng, IMatchEvents& events)
    : settings_(settings), rng_(rng), events_(events), physics_(settings_.server, rng_)
{
    types_ = HeteroTypeFactory::MakeAll(settings_.server, settings_.player, rng_);
    score_ = {settings_.server.start_goal_l, settings_.server.start_goal_r};
    for (int s = 0; s < 2; ++s) {
        for (int u = 0; u < 11; ++u) {
            PlayerBody& p = players_[s][u];
            p.side = s == 0 ? 'l' : 'r';
            p.unum = u + 1;
            p.type = types_[0];
        }
    }
}

int Match::ConnectedCount() const
{
    int n = 0;
    for (const auto& team : players_)
        for (const auto& p : team)
            n += p.onField ? 1 : 0;
    return n;
}

// Comparisons are strict, so a ball exactly on the goal line is still in the field. GoalL here
// means the ball is in the left goal, whereas the play mode GoalL announces the score of side 'l'.
BallStatus Match::CheckBall() const
{
    const Vector2 b = ball_.pos;
    if (std::fabs(b.x) > FieldGeometry::kHalfLength && std::fabs(b.y) < settings_.server.goal_width / 2.0) {
        return b.x < 0 ? BallStatus::GoalL : BallStatus::GoalR;
    }
    if (std::fabs(b.x) > FieldGeometry::kHalfLength || std::fabs(b.y) > FieldGeometry::kHalfWidth) {
        return BallStatus::OutOfField;
    }
    return BallStatus::InField;
}

void Match::Enter(char side, int unum, bool goalie)
{
    PlayerBody& p = Player(side, unum);
    // A player who has chosen a type or has already dashed, turned or kicked is taken as
    // returning, and keeps its place, type and stamina. A new left player 4 starts at (-12, -37),
    // a right one at (12, -37).
    const bool wasKnown = p.typeChosen || p.counts.dash + p.counts.turn + p.counts.kick > 0;
    p.onField = true;
    p.goalie = goalie;
    if (!wasKnown) {
        p.pos = {side == 'l' ? -3.0 * unum : 3.0 * unum, -37.0};
        p.vel = {};
        p.acc = {};
        p.body = side == 'l' ? 0.0 : 180.0;
        p.neck = 0.0;
        p.typeId = 0;
        p.type = types_[0];
        physics_.ResetStamina(p);
    }
    everConnected_[SideIndex(side)] = true;
}

void Match::Leave(char side, int unum)
{
    PlayerBody& p = Player(side, unum);
    p.onField = false;
    // Without this the ball would stay tied to a player who no longer takes part.
    if (holderSide_ == side && holderUnum_ == unum)
        holderUnum_ = 0;
}

// Gives out the one body command a player has per step. The slot is spent here, before the
// command's own checks, so a kick refused by the play mode still blocks a dash in the same step. A
// frozen player is refused without spending it.
bool Match::TakeBodySlot(PlayerBody& p)
{
    if (!p.onField || p.lastBodyStep == steps_)
        return false;
    if (p.tackleUntilStep > steps_ || p.foulCharged > 0)
        return false; // frozen
    p.lastBodyStep = steps_;
    return true;
}

bool Match::CmdDash(PlayerBody& p, double power, double dir)
{
    if (!TakeBodySlot(p))
        return false;
    physics_.Dash(p, power, dir);
    taker_.Dashed(p.side, p.unum);
    ++p.counts.dash;
    return true;
}

bool Match::CmdTurn(PlayerBody& p, double moment)
{
    if (!TakeBodySlot(p))
        return false;
    physics_.Turn(p, moment);
    // Stops Step from resetting a right player's body to 0 before kick-off.
    p.turnedOnce = true;
    // The held ball lies in front of the body, so it has to swing round with the goalie.
    if (holderSide_ == p.side && holderUnum_ == p.unum)
        HoldBall();
    ++p.counts.turn;
    return true;
}

// Has a step marker of its own, so it can go along with a body command, and a tackle's freeze does
// not block it.
bool Match::CmdTurnNeck(PlayerBody& p, double moment)
{
    if (!p.onField || p.lastTurnNeckStep == steps_)
        return false;
    p.lastTurnNeckStep = steps_;
    physics_.TurnNeck(p, moment);
    ++p.counts.turnNeck;
    return true;
}

bool Match::CmdKick(PlayerBody& p, double power, double dir)
{
    if (!TakeBodySlot(p))
        return false;
    // Not MayPlayBall, which would also refuse the goalie holding the ball; the holder is checked
    // below.
    if (!ModeLetsPlay(p))
        return false;
    const char setSide = SetPieceSide(mode_);
    if (holderUnum_ > 0) {
        if (holderSide_ != p.side || holderUnum_ != p.unum)
            return false;
        holderUnum_ = 0;
    }
    // A faulty second touch is settled before the physics kick, so that kick is not applied. It
    // still counts as a kick.
    if (physics_.Kickable(p, ball_) && FreeKickFaultOnTouch(p)) {
        ++p.counts.kick;
        return true;
    }
    if (!physics_.Kick(p, ball_, power, dir))
        return false;
    ++p.counts.kick;
    p.lastKickStep = steps_;
    lastTouchSide_ = p.side;
    lastKickerUnum_ = p.unum;
    // Marks from the previous kick are tested here, before this kick sets new ones.
    if (referee_.IsOffsideCandidate(p)) {
        referee_.CallOffside(p);
        return true;
    }
    // Saved because ChangeMode overwrites mode_, while the offside marking needs the mode the ball
    // was kicked in.
    const PlayMode modeOfKick = mode_;
    if (setSide != 0 || IsGoalKick(modeOfKick))
        taker_.Took(p.side, p.unum);
    if (setSide != 0)
        ChangeMode(PlayMode::PlayOn);
    // Must follow ChangeMode, which clears the candidates.
    referee_.MarkOffsideCandidates(p, modeOfKick);
    return true;
}

bool Match::CmdCatch(PlayerBody& p, double dir)
{
    if (!TakeBodySlot(p))
        return false;
    if (!p.goalie || mode_ != PlayMode::PlayOn || holderUnum_ > 0)
        return false;
    if (steps_ < p.catchBanUntil)
        return false;
    // Set before the attempt, so a missed catch brings the ban too.
    p.catchBanUntil = steps_ + settings_.server.catch_ban_cycle;
    if (!physics_.CatchSucceeds(p, ball_, dir))
        return false;
    ++p.counts.catchBall; // only a catch that holds the ball counts, as on the real server
    if (FreeKickFaultOnTouch(p))
        return true;
    const char side = p.side;
    // The goalie turns to face the ball; when both are on the same spot there is no direction and
    // the body stays as it is.
    const Vector2 rel = ball_.pos - p.pos;
    if (rel.Length() > 0.0)
        p.body = NormalizeAngle(rel.AngleDeg());
    p.vel = {};
    ball_.vel = {};
    ball_.acc = {};
    setPieceSpot_ = ball_.pos;
    // Reads the last touch before this catch overwrites it: a different player of the same side
    // must have been the last one. This comes before the penalty area test, so a back pass caught
    // outside the area is called as a back pass.
    if (settings_.server.back_passes && lastTouchSide_ == side && lastKickerUnum_ > 0 && lastKickerUnum_ != p.unum) {
        ChangeMode(ModeFor(side, PlayMode::BackPassL, PlayMode::BackPassR));
        pendingMode_ = ModeFor(Other(side), PlayMode::IndirectFreeKickL, PlayMode::IndirectFreeKickR);
        stoppageLeft_ = kFaultStoppage;
        return true;
    }
    if (!InPenaltyArea(p.pos, side)) {
        ChangeMode(ModeFor(side, PlayMode::CatchFaultL, PlayMode::CatchFaultR));
        pendingMode_ = ModeFor(Other(side), PlayMode::FreeKickL, PlayMode::FreeKickR);
        stoppageLeft_ = kFaultStoppage;
        return true;
    }
    holderSide_ = side;
    holderUnum_ = p.unum;
    p.goalieMoves = 0;
    lastTouchSide_ = side;
    lastKickerUnum_ = p.unum;
    // Placed before ChangeMode, which takes the ball's position as its new stuck reference.
    HoldBall();
    Announce(std::string("goalie_catch_ball_") + side);
    ChangeMode(ModeFor(side, PlayMode::FreeKickL, PlayMode::FreeKickR));
    return true;
}

MoveResult Match::CmdMove(PlayerBody& p, double x, double y)
{
    if (!p.onField)
        return MoveResult::Ignored;
    // A holding goalie may move only while its own side has the set piece, as after a catch; those
    // moves are limited by goalie_max_moves, the free ones are not.
    const bool holding =
        holderUnum_ > 0 && holderSide_ == p.side && holderUnum_ == p.unum && SetPieceSide(mode_) == p.side;
    const bool free = mode_ == PlayMode::BeforeKickOff || mode_ == PlayMode::GoalL || mode_ == PlayMode::GoalR;
    if (!free && !holding)
        return MoveResult::Ignored;
    if (holding && !free) {
        if (p.goalieMoves >= settings_.server.goalie_max_moves)
            return MoveResult::TooManyMoves;
        ++p.goalieMoves;
    }
    // clamp would let a NaN through into the position.
    if (!std::isfinite(x) || !std::isfinite(y))
        return MoveResult::Ignored;
    // Players give coordinates as if attacking to the right, so the right side is mirrored: its
    // (-10, 5) becomes (10, -5).
    const double sx = p.side == 'l' ? x : -x;
    const double sy = p.side == 'l' ? y : -y;
    p.pos = {std::clamp(sx, -FieldGeometry::kMarginX, FieldGeometry::kMarginX),
             std::clamp(sy, -FieldGeometry::kMarginY, FieldGeometry::kMarginY)};
    p.vel = {};
    p.acc = {};
    ++p.counts.move;
    if (holding)
        HoldBall();
    // Tested on the player's own x, before mirroring. The move has been carried out all the same;
    // the result just tells the caller.
    if (mode_ == PlayMode::BeforeKickOff && x >= -0.3)
        return MoveResult::MovedToOpponentField;
    return MoveResult::Moved;
}

bool Match::ModeLetsPlay(const PlayerBody& p) const
{
    if (IsStoppage(mode_))
        return false;
    const char setSide = SetPieceSide(mode_);
    if (setSide != 0 && p.side != setSide)
        return false;
    if (mode_ == PlayMode::GoalKickL && p.side != 'l')
        return false;
    if (mode_ == PlayMode::GoalKickR && p.side != 'r')
        return false;
    return true;
}

bool Match::MayPlayBall(const PlayerBody& p) const { return ModeLetsPlay(p) && holderUnum_ == 0; }

// Returns true once the body slot is taken, even if the ball is not reached, because the count and
// the freeze apply anyway. With 10 tackle cycles at step 100, body commands work again from step
// 110.
bool Match::CmdTackle(PlayerBody& p, double arg, bool argIsDirection)
{
    if (!TakeBodySlot(p))
        return false;
    ++p.counts.tackle;
    p.tackleUntilStep = steps_ + physics_.TackleCycles();
    if (mode_ == PlayMode::BeforeKickOff || !MayPlayBall(p))
        return true;
    if (!physics_.Tackle(p, ball_, arg, argIsDirection))
        return true;
    if (FreeKickFaultOnTouch(p))
        return true;
    lastTouchSide_ = p.side;
    lastKickerUnum_ = p.unum;
    // Same order as in CmdKick: save the mode, note the taker, change the mode, then mark
    // candidates.
    const PlayMode modeOfKick = mode_;
    if (SetPieceSide(mode_) != 0 || IsGoalKick(modeOfKick))
        taker_.Took(p.side, p.unum);
    if (SetPieceSide(mode_) != 0)
        ChangeMode(PlayMode::PlayOn);
    referee_.MarkOffsideCandidates(p, modeOfKick);
    return true;
}

bool Match::CmdPointTo(PlayerBody& p, double dist, double dir)
{
    if (!p.onField || steps_ < p.arm.movableStep || !std::isfinite(dist) || !std::isfinite(dir))
        return false;
    // Stored as a point on the field, so it stays put when the player moves or turns. Pointing at
    // step 100 allows the next one from step 105 and expires at step 120.
    p.arm.target = p.pos + Vector2::Polar(dist, p.body + p.neck + dir);
    p.arm.movableStep = steps_ + kPointToBan;
    p.arm.expiresStep = steps_ + kPointToDuration;
    ++p.counts.pointTo;
    return true;
}

void Match::CmdPointOff(PlayerBody& p)
{
    // Ends the pointing now but leaves movableStep, so the wait before the next pointing still
    // runs.
    p.arm.expiresStep = steps_;
    ++p.counts.pointTo;
}

// The order of the checks decides which refusal is reported when several apply. The range checks
// also guard the later indexing of types_ and players_.
SubstituteResult Match::Substitute(char side, int unum, int type)
{
    if (mode_ == PlayMode::PlayOn)
        return SubstituteResult::NotWhilePlayOn;
    if (mode_ == PlayMode::TimeOver)
        return SubstituteResult::NotAfterFullTime;
    if (type < 0 || type >= static_cast<int>(types_.size()))
        return SubstituteResult::OutOfRange;
    if (unum < 1 || unum > 11 || !Player(side, unum).onField)
        return SubstituteResult::NoSuchPlayer;
    const int s = SideIndex(side);
    // Changes before the first kick-off are neither limited nor counted.
    if (kickedOff_ && subsUsed_[s] >= settings_.player.subs_max)
        return SubstituteResult::NoSubsLeft;
    if (!(type == 0 && settings_.player.allow_mult_default_type)) {
        int same = 0;
        for (const auto& q : players_[s]) {
            // The player being changed is left out, so choosing its present type again does not
            // count against pt_max.
            if (q.onField && q.unum != unum && q.typeChosen && q.typeId == type)
                ++same;
        }
        if (same >= settings_.player.pt_max)
            return SubstituteResult::MaxOfThatType;
    }
    PlayerBody& p = Player(side, unum);
    p.typeId = type;
    p.type = types_[type];
    p.typeChosen = true;
    physics_.ResetStamina(p);
    if (kickedOff_)
        ++subsUsed_[s];
    events_.OnTypeChanged(side, unum, type);
    return SubstituteResult::Ok;
}

// Gives connected players without a chosen type the lowest type still unused in their team,
// goalies first. If types 0 and 2 are taken, the goalie gets 1 and the next player 3. When the
// types run out, the rest keep what they have.
void Match::AssignTypesAtFirstKickOff()
{
    if (settings_.player.allow_mult_default_type)
        return;
    for (int s = 0; s < 2; ++s) {
        std::vector<bool> used(types_.size(), false);
        for (const auto& q : players_[s])
            if (q.onField && q.typeChosen)
                used[q.typeId] = true;
        std::vector<PlayerBody*> order;
        for (auto& q : players_[s])
            if (q.onField && !q.typeChosen && q.goalie)
                order.push_back(&q);
        for (auto& q : players_[s])
            if (q.onField && !q.typeChosen && !q.goalie)
                order.push_back(&q);
        for (PlayerBody* q : order) {
            std::size_t t = 0;
            while (t < used.size() && used[t])
                ++t;
            if (t == used.size())
                break;
            used[t] = true;
            q->typeChosen = true;
            // A player who ends up with the type it already had causes no event.
            const bool changed = q->typeId != static_cast<int>(t);
            q->typeId = static_cast<int>(t);
            q->type = types_[t];
            physics_.ResetStamina(*q);
            if (changed)
                events_.OnTypeChanged(q->side, q->unum, q->typeId);
        }
    }
}

void Match::KickOff(char side)
{
    // Read first, since ChangeMode below replaces the mode.
    const bool startsHalf = mode_ == PlayMode::BeforeKickOff;
    // Must run while kickedOff_ is still false, so that it happens once per match.
    if (!kickedOff_)
        AssignTypesAtFirstKickOff();
    // Stamina is refilled at the start of normal halves, not of later ones or after a goal.
    if (startsHalf && halvesPlayed_ < settings_.server.nr_normal_halfs) {
        for (auto& team : players_)
            for (auto& p : team)
                if (p.onField)
                    physics_.ResetStamina(p);
    }
    ball_ = {};
    holderUnum_ = 0;
    lastTouchSide_ = 0;
    lastKickerUnum_ = 0;
    kickedOff_ = true;
    referee_.SendToOwnHalf(false);
    // Comes after the ball reset, as ChangeMode copies the ball's position.
    ChangeMode(ModeFor(side, PlayMode::KickOffL, PlayMode::KickOffR));
}

bool Match::FreeKickFaultOnTouch(const PlayerBody& p)
{
    // Touch is asked first so that the taker is told of the touch even when the faults are
    // switched off.
    if (!taker_.Touch(p.side, p.unum) || !settings_.server.free_kick_faults)
        return false;
    referee_.CallFreeKickFault(Player(p.side, p.unum));
    return true;
}

bool Match::StartWhenWaiting()
{
    if (mode_ != PlayMode::BeforeKickOff || finished_)
        return false;
    KickOff(nextKickOff_);
    return true;
}

// Enters a mode and announces it. For a goal the score must already be raised, because the text
// carries it, as in "goal_l_1".
void Match::ChangeMode(PlayMode mode)
{
    // The taker survives the change to play_on, where a second touch still has to be recognised,
    // and the fault modes. The players' fault flags survive the fault modes alone.
    const bool fault = mode == PlayMode::FreeKickFaultL || mode == PlayMode::FreeKickFaultR;
    if (mode != PlayMode::PlayOn && !fault)
        taker_.Clear();
    if (!fault) {
        for (auto& team : players_)
            for (auto& p : team)
                p.freeKickFault = false;
    }
    mode_ = mode;
    offsideSide_ = 0;
    offsideCandidate_.fill(false);
    modeSteps_ = 0;
    waitSteps_ = 0;
    stuckSteps_ = 0;
    stuckRef_ = ball_.pos;
    if (mode == PlayMode::GoalL || mode == PlayMode::GoalR) {
        const char side = mode == PlayMode::GoalL ? 'l' : 'r';
        Announce(std::string("goal_") + side + "_" + std::to_string(Score(side)));
    } else {
        Announce(std::string(PlayModeText(mode)));
    }
}

// Puts the ball half a metre in front of the goalie: at (-45, 0) with body 0 it lies at (-44.5,
// 0). Call it after whatever moves or turns the holder.
void Match::HoldBall()
{
    if (holderUnum_ == 0)
        return;
    const PlayerBody& g = Player(holderSide_, holderUnum_);
    ball_.pos = g.pos + Vector2::Polar(kHeldBallDistance, g.body);
    ball_.vel = {};
    ball_.acc = {};
}

void Match::Step()
{
    // Counts on even before kick-off and after the end, unlike time_, because command slots, bans
    // and freezes are measured in steps.
    ++steps_;
    ++modeSteps_;
    for (auto& team : players_) {
        for (auto& p : team) {
            p.collisions = {};
            if (p.foulCharged > 0)
                --p.foulCharged;
        }
    }
    if (finished_)
        return;
    if (mode_ == PlayMode::TimeOver) {
        // ChangeMode zeroed waitSteps_, so a game_over_wait of 100 finishes the match on the 100th
        // step in this mode.
        if (++waitSteps_ >= settings_.server.game_over_wait)
            finished_ = true;
        return;
    }
    if (mode_ == PlayMode::BeforeKickOff) {
        for (auto& team : players_) {
            for (auto& p : team) {
                if (!p.onField)
                    continue;
                p.vel = {};
                p.acc = {};
                if (p.side == 'r' && !p.turnedOnce) {
                    // A right player keeps its 180-degree start only until the first cycle.
                    p.body = 0.0;
                    p.turnedOnce = true;
                }
                physics_.RecoverStamina(p);
            }
        }
        ball_.vel = {};
        ball_.acc = {};
        if (settings_.server.forbid_kick_off_offside)
            referee_.SendToOwnHalf(true);
        ++waitSteps_;
        if (settings_.server.auto_mode)
            referee_.AutoKickOff();
        // Nothing moves or collides before kick-off; stamina recovers but the clock stands still.
        return;
    }
    if (TimeAdvances(mode_))
        ++time_;
    if (IsStoppage(mode_)) {
        ball_.vel = {};
        ball_.acc = {};
    }
    // Kept so the referee gets the ball's position from both before and after the movement.
    const Vector2 previousBall = ball_.pos;
    MoveAll();
    ResolveCollisions();
    ClampPlayers();
    // After movement, collisions and clamping, so the ball matches the goalie's final place.
    if (holderUnum_ > 0)
        HoldBall();
    for (auto& team : players_)
        for (auto& p : team)
            if (p.onField)
                physics_.RecoverStamina(p);
    // Collisions with the ball count as touches. The first fault ends the loop and skips the
    // normal judging of this step, but the time is judged either way.
    bool faulted = false;
    for (const PlayerBody* p : ballCollisions_) {
        if (FreeKickFaultOnTouch(*p)) {
            faulted = true;
            break;
        }
    }
    if (!faulted)
        referee_.Judge(previousBall);
    referee_.JudgeTime();
}

void Match::MoveAll()
{
    // A held ball is placed by HoldBall instead of by its own velocity.
    if (holderUnum_ == 0)
        physics_.MoveBall(ball_);
    for (auto& team : players_)
        for (auto& p : team)
            if (p.onField)
                physics_.MovePlayer(p);
}

void Match::ResolveCollisions()
{
    std::vector<PlayerBody*> on;
    for (auto& team : players_)
        for (auto& p : team)
            if (p.onField)
                on.push_back(&p);
    // Pushes two overlapping circles apart along the line between their centres and tells whether
    // they overlapped; just touching does not count. At distance 0.5 with a minimum of 0.6, two
    // movable bodies shift 0.05 each, while a single movable one shifts 0.1.
    auto separate = [this](Vector2& a, Vector2& b, double minDist, bool moveA, bool moveB) {
        Vector2 d = b - a;
        double len = d.Length();
        if (len >= minDist)
            return false;
        if (len < 1e-9) {
            d = Vector2::Polar(1.0, rng_.Uniform(-180.0, 180.0));
            len = 1.0;
        } else {
            d *= 1.0 / len;
        }
        const double overlap = minDist - (len < 1e-9 ? 0.0 : len);
        if (moveA && moveB) {
            a -= d * (overlap / 2.0);
            b += d * (overlap / 2.0);
        } else if (moveA) {
            a -= d * overlap;
        } else if (moveB) {
            b += d * overlap;
        }
        return true;
    };
    for (std::size_t i = 0; i < on.size(); ++i) {
        for (std::size_t j = i + 1; j < on.size(); ++j) {
            const double r = on[i]->type.player_size + on[j]->type.player_size;
            if (separate(on[i]->pos, on[j]->pos, r, true, true)) {
                on[i]->collisions.player = true;
                on[j]->collisions.player = true;
                // Each hit reverses the velocity and keeps a tenth, so two hits in one step leave
                // a hundredth of it.
                on[i]->vel *= -0.1;
                on[j]->vel *= -0.1;
            }
        }
    }
    // Outside play_on the ball stays where it is and the player alone is pushed away; such
    // contacts are not listed as touches.
    const bool live = mode_ == PlayMode::PlayOn && holderUnum_ == 0;
    ballCollisions_.clear();
    for (PlayerBody* p : on) {
        if (holderUnum_ > 0 && p->side == holderSide_ && p->unum == holderUnum_)
            continue;
        const double r = p->type.player_size + settings_.server.ball_size;
        if (separate(p->pos, ball_.pos, r, true, live)) {
            p->collisions.ball = true;
            p->vel *= -0.1;
            if (live) {
                ball_.vel *= -0.1;
                // The pointers lead into the fixed players_ array, so they stay valid until Step
                // reads the list.
                ballCollisions_.push_back(p);
            }
        }
    }
    // Goal posts.
    const double px = FieldGeometry::kHalfLength - FieldGeometry::kGoalPostRadius;
    // The post's centre is set outward by its radius, so its inner edge lines up with the goal
    // width.
    const double py = settings_.server.goal_width / 2.0 + FieldGeometry::kGoalPostRadius;
    for (double sx : {-1.0, 1.0}) {
        for (double sy : {-1.0, 1.0}) {
            Vector2 post{sx * px, sy * py};
            // The post is a local value and does not move, so the ball takes the whole shift.
            if (separate(post, ball_.pos, FieldGeometry::kGoalPostRadius + settings_.server.ball_size, false, true)) {
                ball_.vel *= -0.1;
            }
        }
    }
}

// Runs after the collisions, since being pushed apart can carry a player over the margin. The ball
// is not limited here.
void Match::ClampPlayers()
{
    for (auto& team : players_) {
        for (auto& p : team) {
            p.pos.x = std::clamp(p.pos.x, -FieldGeometry::kMarginX, FieldGeometry::kMarginX);
            p.pos.y = std::clamp(p.pos.y, -FieldGeometry::kMarginY, FieldGeometry::kMarginY);
        }
    }
}

} // namespace sim
