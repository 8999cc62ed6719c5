#include "Match.h"

#include <algorithm>
#include <cmath>

#include "Field.h"
#include "Numbers.h"

namespace sim {

namespace {

constexpr int kGoalStoppage = 50;
constexpr int kFaultStoppage = 30;
constexpr double kHeldBallDistance = 0.5;

char Other(char side) { return side == 'l' ? 'r' : 'l'; }
// +1 when the side's own half is x < 0 (left), -1 for the right side.
double OwnHalfSign(char side) { return side == 'l' ? -1.0 : 1.0; }

PlayMode ModeFor(char side, PlayMode left, PlayMode right) { return side == 'l' ? left : right; }

}  // namespace

Match::Match(const Settings& settings, Rng& rng, IMatchEvents& events)
    : settings_(settings), rng_(rng), events_(events), physics_(settings_.server, rng_) {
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

int Match::ConnectedCount() const {
    int n = 0;
    for (const auto& team : players_)
        for (const auto& p : team) n += p.onField ? 1 : 0;
    return n;
}

BallStatus Match::CheckBall() const {
    const Vector2 b = ball_.pos;
    if (std::fabs(b.x) > FieldGeometry::kHalfLength && std::fabs(b.y) < settings_.server.goal_width / 2.0) {
        return b.x < 0 ? BallStatus::GoalL : BallStatus::GoalR;
    }
    if (std::fabs(b.x) > FieldGeometry::kHalfLength || std::fabs(b.y) > FieldGeometry::kHalfWidth) {
        return BallStatus::OutOfField;
    }
    return BallStatus::InField;
}

void Match::Enter(char side, int unum, bool goalie) {
    PlayerBody& p = Player(side, unum);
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

void Match::Leave(char side, int unum) {
    PlayerBody& p = Player(side, unum);
    p.onField = false;
    if (holderSide_ == side && holderUnum_ == unum) holderUnum_ = 0;
}

bool Match::TakeBodySlot(PlayerBody& p) {
    if (!p.onField || p.lastBodyStep == steps_) return false;
    p.lastBodyStep = steps_;
    return true;
}

bool Match::CmdDash(PlayerBody& p, double power, double dir) {
    if (!TakeBodySlot(p)) return false;
    physics_.Dash(p, power, dir);
    ++p.counts.dash;
    return true;
}

bool Match::CmdTurn(PlayerBody& p, double moment) {
    if (!TakeBodySlot(p)) return false;
    physics_.Turn(p, moment);
    p.turnedOnce = true;
    if (holderSide_ == p.side && holderUnum_ == p.unum) HoldBall();
    ++p.counts.turn;
    return true;
}

bool Match::CmdTurnNeck(PlayerBody& p, double moment) {
    if (!p.onField || p.lastTurnNeckStep == steps_) return false;
    p.lastTurnNeckStep = steps_;
    physics_.TurnNeck(p, moment);
    ++p.counts.turnNeck;
    return true;
}

bool Match::CmdKick(PlayerBody& p, double power, double dir) {
    if (!TakeBodySlot(p)) return false;
    if (IsStoppage(mode_)) return false;
    const char setSide = SetPieceSide(mode_);
    if (setSide != 0 && p.side != setSide) return false;
    if (mode_ == PlayMode::GoalKickL && p.side != 'l') return false;
    if (mode_ == PlayMode::GoalKickR && p.side != 'r') return false;
    if (holderUnum_ > 0) {
        if (holderSide_ != p.side || holderUnum_ != p.unum) return false;
        holderUnum_ = 0;
    }
    if (!physics_.Kick(p, ball_, power, dir)) return false;
    ++p.counts.kick;
    lastTouchSide_ = p.side;
    lastKickerUnum_ = p.unum;
    if (IsOffsideCandidate(p)) {
        CallOffside(p);
        return true;
    }
    const PlayMode modeOfKick = mode_;
    if (setSide != 0) ChangeMode(PlayMode::PlayOn);
    MarkOffsideCandidates(p, modeOfKick);
    return true;
}

void Match::MarkOffsideCandidates(const PlayerBody& kicker, PlayMode modeOfKick) {
    offsideSide_ = 0;
    offsideCandidate_.fill(false);
    if (!settings_.server.use_offside) return;
    // No offside from kick-ins, corners and goal kicks.
    switch (modeOfKick) {
        case PlayMode::KickInL: case PlayMode::KickInR:
        case PlayMode::CornerKickL: case PlayMode::CornerKickR:
        case PlayMode::GoalKickL: case PlayMode::GoalKickR:
            return;
        default:
            break;
    }
    const char side = kicker.side;
    // Positions along the attacking direction of `side`.
    auto ahead = [side](Vector2 v) { return side == 'l' ? v.x : -v.x; };
    double last = -1e9, secondLast = -1e9;
    for (const auto& q : players_[SideIndex(Other(side))]) {
        if (!q.onField) continue;
        const double a = ahead(q.pos);
        if (a > last) {
            secondLast = last;
            last = a;
        } else if (a > secondLast) {
            secondLast = a;
        }
    }
    const double line = std::max({secondLast, ahead(ball_.pos), 0.0});
    bool any = false;
    for (const auto& q : players_[SideIndex(side)]) {
        if (!q.onField || q.unum == kicker.unum) continue;
        if (ahead(q.pos) > line) {
            offsideCandidate_[q.unum - 1] = true;
            any = true;
        }
    }
    if (any) offsideSide_ = side;
}

bool Match::IsOffsideCandidate(const PlayerBody& p) const {
    return offsideSide_ == p.side && offsideCandidate_[p.unum - 1];
}

void Match::CallOffside(const PlayerBody& p) {
    const char side = p.side;
    offsideSide_ = 0;
    offsideCandidate_.fill(false);
    holderUnum_ = 0;
    ball_.pos = p.pos;
    ball_.vel = {};
    ball_.acc = {};
    setPieceSpot_ = p.pos;
    ChangeMode(ModeFor(side, PlayMode::OffsideL, PlayMode::OffsideR));
    pendingMode_ = ModeFor(Other(side), PlayMode::FreeKickL, PlayMode::FreeKickR);
    stoppageLeft_ = kFaultStoppage;
}

void Match::CheckOffsideTouch() {
    if (offsideSide_ == 0 || mode_ != PlayMode::PlayOn) return;
    for (const auto& q : players_[SideIndex(offsideSide_)]) {
        if (q.onField && offsideCandidate_[q.unum - 1] && physics_.Kickable(q, ball_)) {
            CallOffside(q);
            return;
        }
    }
}

bool Match::CmdCatch(PlayerBody& p, double dir) {
    if (!TakeBodySlot(p)) return false;
    if (!p.goalie || mode_ != PlayMode::PlayOn || holderUnum_ > 0) return false;
    if (steps_ < p.catchBanUntil) return false;
    p.catchBanUntil = steps_ + settings_.server.catch_ban_cycle;
    ++p.counts.catchBall;
    if (!physics_.CatchSucceeds(p, ball_, dir)) return false;
    const char side = p.side;
    const Vector2 rel = ball_.pos - p.pos;
    if (rel.Length() > 0.0) p.body = NormalizeAngle(rel.AngleDeg());
    p.vel = {};
    ball_.vel = {};
    ball_.acc = {};
    setPieceSpot_ = ball_.pos;
    if (lastTouchSide_ == side && lastKickerUnum_ > 0 && lastKickerUnum_ != p.unum) {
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
    HoldBall();
    Announce(std::string("goalie_catch_ball_") + side);
    ChangeMode(ModeFor(side, PlayMode::FreeKickL, PlayMode::FreeKickR));
    return true;
}

MoveResult Match::CmdMove(PlayerBody& p, double x, double y) {
    if (!p.onField) return MoveResult::Ignored;
    const bool holding = holderUnum_ > 0 && holderSide_ == p.side && holderUnum_ == p.unum &&
                         SetPieceSide(mode_) == p.side;
    const bool free = mode_ == PlayMode::BeforeKickOff || mode_ == PlayMode::GoalL || mode_ == PlayMode::GoalR;
    if (!free && !holding) return MoveResult::Ignored;
    if (holding && !free) {
        if (p.goalieMoves >= settings_.server.goalie_max_moves) return MoveResult::TooManyMoves;
        ++p.goalieMoves;
    }
    if (!std::isfinite(x) || !std::isfinite(y)) return MoveResult::Ignored;
    const double sx = p.side == 'l' ? x : -x;
    const double sy = p.side == 'l' ? y : -y;
    p.pos = {std::clamp(sx, -FieldGeometry::kMarginX, FieldGeometry::kMarginX),
             std::clamp(sy, -FieldGeometry::kMarginY, FieldGeometry::kMarginY)};
    p.vel = {};
    p.acc = {};
    ++p.counts.move;
    if (holding) HoldBall();
    if (mode_ == PlayMode::BeforeKickOff && x >= -0.3) return MoveResult::MovedToOpponentField;
    return MoveResult::Moved;
}

bool Match::CmdTackle(PlayerBody& p) {
    // Tackles are not modelled; the command still takes the body slot.
    return TakeBodySlot(p);
}

SubstituteResult Match::Substitute(char side, int unum, int type) {
    if (mode_ == PlayMode::PlayOn) return SubstituteResult::NotWhilePlayOn;
    if (mode_ == PlayMode::TimeOver) return SubstituteResult::NotAfterFullTime;
    if (type < 0 || type >= static_cast<int>(types_.size())) return SubstituteResult::OutOfRange;
    if (unum < 1 || unum > 11 || !Player(side, unum).onField) return SubstituteResult::NoSuchPlayer;
    const int s = SideIndex(side);
    if (kickedOff_ && subsUsed_[s] >= settings_.player.subs_max) return SubstituteResult::NoSubsLeft;
    if (!(type == 0 && settings_.player.allow_mult_default_type)) {
        int same = 0;
        for (const auto& q : players_[s]) {
            if (q.onField && q.unum != unum && q.typeChosen && q.typeId == type) ++same;
        }
        if (same >= settings_.player.pt_max) return SubstituteResult::MaxOfThatType;
    }
    PlayerBody& p = Player(side, unum);
    p.typeId = type;
    p.type = types_[type];
    p.typeChosen = true;
    physics_.ResetStamina(p);
    if (kickedOff_) ++subsUsed_[s];
    events_.OnTypeChanged(side, unum, type);
    return SubstituteResult::Ok;
}

void Match::AssignTypesAtFirstKickOff() {
    if (settings_.player.allow_mult_default_type) return;
    for (int s = 0; s < 2; ++s) {
        std::vector<bool> used(types_.size(), false);
        for (const auto& q : players_[s])
            if (q.onField && q.typeChosen) used[q.typeId] = true;
        std::vector<PlayerBody*> order;
        for (auto& q : players_[s])
            if (q.onField && !q.typeChosen && q.goalie) order.push_back(&q);
        for (auto& q : players_[s])
            if (q.onField && !q.typeChosen && !q.goalie) order.push_back(&q);
        for (PlayerBody* q : order) {
            std::size_t t = 0;
            while (t < used.size() && used[t]) ++t;
            if (t == used.size()) break;
            used[t] = true;
            q->typeChosen = true;
            const bool changed = q->typeId != static_cast<int>(t);
            q->typeId = static_cast<int>(t);
            q->type = types_[t];
            physics_.ResetStamina(*q);
            if (changed) events_.OnTypeChanged(q->side, q->unum, q->typeId);
        }
    }
}

void Match::KickOff(char side) {
    const bool startsHalf = mode_ == PlayMode::BeforeKickOff;
    if (!kickedOff_) AssignTypesAtFirstKickOff();
    if (startsHalf && halvesPlayed_ < settings_.server.nr_normal_halfs) {
        for (auto& team : players_)
            for (auto& p : team)
                if (p.onField) physics_.ResetStamina(p);
    }
    ball_ = {};
    holderUnum_ = 0;
    lastTouchSide_ = 0;
    lastKickerUnum_ = 0;
    kickedOff_ = true;
    SendToOwnHalf(false);
    ChangeMode(ModeFor(side, PlayMode::KickOffL, PlayMode::KickOffR));
}

void Match::ChangeMode(PlayMode mode) {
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

void Match::HoldBall() {
    if (holderUnum_ == 0) return;
    const PlayerBody& g = Player(holderSide_, holderUnum_);
    ball_.pos = g.pos + Vector2::Polar(kHeldBallDistance, g.body);
    ball_.vel = {};
    ball_.acc = {};
}

void Match::Step() {
    ++steps_;
    ++modeSteps_;
    if (finished_) return;
    if (mode_ == PlayMode::TimeOver) {
        if (++waitSteps_ >= settings_.server.game_over_wait) finished_ = true;
        return;
    }
    if (mode_ == PlayMode::BeforeKickOff) {
        for (auto& team : players_) {
            for (auto& p : team) {
                if (!p.onField) continue;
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
        if (settings_.server.forbid_kick_off_offside) SendToOwnHalf(true);
        ++waitSteps_;
        if (settings_.server.auto_mode) AutoKickOff();
        return;
    }
    if (TimeAdvances(mode_)) ++time_;
    if (IsStoppage(mode_)) {
        ball_.vel = {};
        ball_.acc = {};
    }
    const Vector2 previousBall = ball_.pos;
    MoveAll();
    ResolveCollisions();
    ClampPlayers();
    if (holderUnum_ > 0) HoldBall();
    for (auto& team : players_)
        for (auto& p : team)
            if (p.onField) physics_.RecoverStamina(p);
    Judge(previousBall);
    JudgeTime();
}

void Match::MoveAll() {
    if (holderUnum_ == 0) physics_.MoveBall(ball_);
    for (auto& team : players_)
        for (auto& p : team)
            if (p.onField) physics_.MovePlayer(p);
}

void Match::ResolveCollisions() {
    std::vector<PlayerBody*> on;
    for (auto& team : players_)
        for (auto& p : team)
            if (p.onField) on.push_back(&p);
    auto separate = [this](Vector2& a, Vector2& b, double minDist, bool moveA, bool moveB) {
        Vector2 d = b - a;
        double len = d.Length();
        if (len >= minDist) return false;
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
                on[i]->vel *= -0.1;
                on[j]->vel *= -0.1;
            }
        }
    }
    const bool live = mode_ == PlayMode::PlayOn && holderUnum_ == 0;
    for (PlayerBody* p : on) {
        if (holderUnum_ > 0 && p->side == holderSide_ && p->unum == holderUnum_) continue;
        const double r = p->type.player_size + settings_.server.ball_size;
        if (separate(p->pos, ball_.pos, r, true, live)) {
            p->vel *= -0.1;
            if (live) ball_.vel *= -0.1;
        }
    }
    // Goal posts.
    const double px = FieldGeometry::kHalfLength - FieldGeometry::kGoalPostRadius;
    const double py = settings_.server.goal_width / 2.0 + FieldGeometry::kGoalPostRadius;
    for (double sx : {-1.0, 1.0}) {
        for (double sy : {-1.0, 1.0}) {
            Vector2 post{sx * px, sy * py};
            if (separate(post, ball_.pos, FieldGeometry::kGoalPostRadius + settings_.server.ball_size, false, true)) {
                ball_.vel *= -0.1;
            }
        }
    }
}

void Match::ClampPlayers() {
    for (auto& team : players_) {
        for (auto& p : team) {
            p.pos.x = std::clamp(p.pos.x, -FieldGeometry::kMarginX, FieldGeometry::kMarginX);
            p.pos.y = std::clamp(p.pos.y, -FieldGeometry::kMarginY, FieldGeometry::kMarginY);
        }
    }
}

void Match::Judge(Vector2 previousBall) {
    if (IsStoppage(mode_)) {
        if (--stoppageLeft_ > 0) return;
        if (mode_ == PlayMode::GoalL || mode_ == PlayMode::GoalR) {
            KickOff(mode_ == PlayMode::GoalL ? 'r' : 'l');
        } else {
            ball_.pos = setPieceSpot_;
            ball_.vel = {};
            ChangeMode(pendingMode_);
        }
        return;
    }
    if (holderUnum_ > 0) {
        const PlayerBody& g = Player(holderSide_, holderUnum_);
        if (!InPenaltyArea(g.pos, holderSide_)) {
            const char side = holderSide_;
            holderUnum_ = 0;
            setPieceSpot_ = ball_.pos;
            ChangeMode(ModeFor(side, PlayMode::CatchFaultL, PlayMode::CatchFaultR));
            pendingMode_ = ModeFor(Other(side), PlayMode::FreeKickL, PlayMode::FreeKickR);
            stoppageLeft_ = kFaultStoppage;
            return;
        }
    } else {
        const PlayMode before = mode_;
        JudgeOut(previousBall);
        if (mode_ != before) return;
        CheckOffsideTouch();
        if (mode_ != before) return;
    }
    JudgeSetPiece();
}

void Match::JudgeOut(Vector2 prev) {
    const ServerParams& sp = settings_.server;
    const Vector2 b = ball_.pos;
    const double gx = FieldGeometry::kHalfLength + sp.ball_size;
    const double gy = FieldGeometry::kHalfWidth + sp.ball_size;
    auto interpolate = [](double a0, double a1, double b0, double b1, double at) {
        if (a1 == a0) return b1;
        return b0 + (b1 - b0) * (at - a0) / (a1 - a0);
    };
    if (std::fabs(b.x) > gx) {
        const double edge = b.x > 0 ? gx : -gx;
        const double crossY = std::fabs(prev.x) <= gx ? interpolate(prev.x, b.x, prev.y, b.y, edge) : b.y;
        const char scorer = b.x > 0 ? 'l' : 'r';
        const char defender = Other(scorer);
        if (std::fabs(crossY) <= sp.goal_width / 2.0 + FieldGeometry::kGoalPostRadius) {
            ++score_[SideIndex(scorer)];
            ball_.vel = {};
            ball_.acc = {};
            ChangeMode(ModeFor(scorer, PlayMode::GoalL, PlayMode::GoalR));
            stoppageLeft_ = kGoalStoppage;
            if (sp.golden_goal && halvesPlayed_ >= sp.nr_normal_halfs) {
                Announce("time_up");
                ChangeMode(PlayMode::TimeOver);
            }
            return;
        }
        const double ys = b.y >= 0 ? 1.0 : -1.0;
        const double xs = b.x > 0 ? 1.0 : -1.0;
        if (lastTouchSide_ == defender) {
            ball_.pos = {xs * (FieldGeometry::kHalfLength - sp.ckick_margin),
                         ys * (FieldGeometry::kHalfWidth - sp.ckick_margin)};
            ChangeMode(ModeFor(scorer, PlayMode::CornerKickL, PlayMode::CornerKickR));
        } else {
            ball_.pos = {xs * FieldGeometry::kGoalAreaX, ys * FieldGeometry::kGoalAreaHalfWidth};
            ChangeMode(ModeFor(defender, PlayMode::GoalKickL, PlayMode::GoalKickR));
        }
        ball_.vel = {};
        ball_.acc = {};
        return;
    }
    if (std::fabs(b.y) > gy) {
        const double edge = b.y > 0 ? gy : -gy;
        const double crossX = std::fabs(prev.y) <= gy ? interpolate(prev.y, b.y, prev.x, b.x, edge) : b.x;
        const Vector2 spot{std::clamp(crossX, -FieldGeometry::kHalfLength, FieldGeometry::kHalfLength),
                           b.y > 0 ? FieldGeometry::kHalfWidth : -FieldGeometry::kHalfWidth};
        ball_.pos = spot;
        ball_.vel = {};
        ball_.acc = {};
        if (lastTouchSide_ == 0) {
            DropBall(spot);
            return;
        }
        ChangeMode(ModeFor(Other(lastTouchSide_), PlayMode::KickInL, PlayMode::KickInR));
    }
}

void Match::JudgeSetPiece() {
    const ServerParams& sp = settings_.server;
    const char setSide = SetPieceSide(mode_);
    if (setSide != 0) {
        if (holderUnum_ == 0 && ball_.vel.Length() > 1e-6) {
            ChangeMode(PlayMode::PlayOn);
            return;
        }
        if (!IsKickOff(mode_) && modeSteps_ > sp.drop_ball_time) {
            DropBall(ball_.pos);
            return;
        }
        KeepAway(Other(setSide), FieldGeometry::kCentreCircle, IsKickOff(mode_));
        if (IsKickOff(mode_)) SendToOwnHalf(false);
        return;
    }
    if (IsGoalKick(mode_)) {
        const char side = mode_ == PlayMode::GoalKickL ? 'l' : 'r';
        if (!InPenaltyArea(ball_.pos, side)) {
            ChangeMode(PlayMode::PlayOn);
            return;
        }
        if (modeSteps_ > sp.drop_ball_time) {
            DropBall(ball_.pos);
            return;
        }
        PushOutOfPenaltyArea(Other(side), side);
        return;
    }
    if (mode_ == PlayMode::PlayOn) {
        if (Distance(ball_.pos, stuckRef_) > sp.ball_stuck_area) {
            stuckRef_ = ball_.pos;
            stuckSteps_ = 0;
        } else if (++stuckSteps_ >= sp.drop_ball_time) {
            DropBall(ball_.pos);
        }
    }
}

void Match::JudgeTime() {
    const ServerParams& sp = settings_.server;
    const int half = sp.HalfTimeCycles();
    const int normalEnd = half * sp.nr_normal_halfs;
    int boundary = 0;
    if (halvesPlayed_ < sp.nr_normal_halfs) boundary = half * (halvesPlayed_ + 1);
    else boundary = normalEnd + sp.ExtraHalfTimeCycles() * (halvesPlayed_ - sp.nr_normal_halfs + 1);
    if (half <= 0 || time_ < boundary || mode_ == PlayMode::TimeOver) return;
    ++halvesPlayed_;
    if (halvesPlayed_ < sp.nr_normal_halfs) {
        nextKickOff_ = halvesPlayed_ % 2 == 0 ? 'l' : 'r';
        Announce("half_time");
        holderUnum_ = 0;
        ball_ = {};
        ChangeMode(PlayMode::BeforeKickOff);
        SendToOwnHalf(true);
        PushOutOfCentreCircle(Other(nextKickOff_));
        return;
    }
    EndOfNormalOrExtraTime();
}

void Match::EndOfNormalOrExtraTime() {
    const ServerParams& sp = settings_.server;
    if (!everConnected_[0] || !everConnected_[1]) {
        Announce("time_up_without_a_team");
        ChangeMode(PlayMode::TimeOver);
        return;
    }
    if (score_[0] != score_[1] || halvesPlayed_ >= sp.nr_normal_halfs + sp.nr_extra_halfs) {
        // Penalty shoot-outs are not played: a draw after extra time ends here.
        Announce("time_up");
        ChangeMode(PlayMode::TimeOver);
        return;
    }
    nextKickOff_ = halvesPlayed_ % 2 == 0 ? 'l' : 'r';
    Announce(halvesPlayed_ == sp.nr_normal_halfs ? "time_extended" : "half_time");
    holderUnum_ = 0;
    ball_ = {};
    ChangeMode(PlayMode::BeforeKickOff);
    SendToOwnHalf(true);
    PushOutOfCentreCircle(Other(nextKickOff_));
}

void Match::AutoKickOff() {
    const ServerParams& sp = settings_.server;
    if (!kickedOff_) {
        const int n = ConnectedCount();
        if (n == 22) {
            if (++allConnectedSteps_ >= sp.kick_off_wait) KickOff(nextKickOff_);
            return;
        }
        allConnectedSteps_ = -1;
        if (waitSteps_ >= sp.connect_wait && n > 0) KickOff(nextKickOff_);
        return;
    }
    if (waitSteps_ >= sp.kick_off_wait) KickOff(nextKickOff_);
}

void Match::KeepAway(char side, double radius, bool keepInOwnHalf) {
    for (auto& p : players_[SideIndex(side)]) {
        if (!p.onField) continue;
        Vector2 d = p.pos - ball_.pos;
        double len = d.Length();
        if (len >= radius) continue;
        if (len < 1e-6) {
            d = {OwnHalfSign(side), 0.0};
            len = 1.0;
        }
        d *= 1.0 / len;
        if (keepInOwnHalf && d.x * OwnHalfSign(side) < 0) d.x = -d.x;
        p.pos = ball_.pos + d * (radius + 0.01);
        p.vel = {};
    }
}

void Match::PushOutOfPenaltyArea(char attackers, char areaSide) {
    const double edgeX = FieldGeometry::kPenaltyX - 0.5;
    const double edgeY = FieldGeometry::kPenaltyHalfWidth + 0.5;
    for (auto& p : players_[SideIndex(attackers)]) {
        if (!p.onField || !InPenaltyArea(p.pos, areaSide)) continue;
        const double sx = areaSide == 'l' ? -1.0 : 1.0;
        const double toX = std::fabs(std::fabs(p.pos.x) - edgeX);
        const double toY = edgeY - std::fabs(p.pos.y);
        if (toX <= toY) p.pos.x = sx * edgeX;
        else p.pos.y = (p.pos.y >= 0 ? 1.0 : -1.0) * edgeY;
        p.vel = {};
    }
}

void Match::SendToOwnHalf(bool randomPlace) {
    for (auto& team : players_) {
        for (auto& p : team) {
            if (!p.onField) continue;
            const double s = OwnHalfSign(p.side);
            if (p.pos.x * s >= 0.0) continue;  // already in own half
            if (randomPlace) {
                p.pos = {s * rng_.Uniform(1.0, FieldGeometry::kHalfLength - 1.0),
                         rng_.Uniform(-FieldGeometry::kHalfWidth + 1.0, FieldGeometry::kHalfWidth - 1.0)};
            } else {
                p.pos.x = s * 0.3;
            }
            p.vel = {};
        }
    }
}

void Match::PushOutOfCentreCircle(char side) {
    for (auto& p : players_[SideIndex(side)]) {
        if (!p.onField) continue;
        Vector2 d = p.pos;
        double len = d.Length();
        if (len >= FieldGeometry::kCentreCircle) continue;
        if (len < 1e-6) {
            d = {OwnHalfSign(side), 0.0};
            len = 1.0;
        }
        d *= 1.0 / len;
        if (d.x * OwnHalfSign(side) < 0) d.x = -d.x;
        p.pos = d * (FieldGeometry::kCentreCircle + 0.01);
    }
}

void Match::DropBall(Vector2 at) {
    for (char side : {'l', 'r'}) {
        if (InPenaltyArea(at, side)) at.x = (side == 'l' ? -1.0 : 1.0) * (FieldGeometry::kPenaltyX - 0.1);
    }
    holderUnum_ = 0;
    ball_.pos = at;
    ball_.vel = {};
    ball_.acc = {};
    lastTouchSide_ = 0;
    lastKickerUnum_ = 0;
    KeepAway('l', FieldGeometry::kCentreCircle, false);
    KeepAway('r', FieldGeometry::kCentreCircle, false);
    ChangeMode(PlayMode::DropBall);
    ChangeMode(PlayMode::PlayOn);
}

}  // namespace sim
