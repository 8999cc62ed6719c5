/*
 * Places the offender before kick-offs and picks at most two commands per see message. The referee
 * events set active and goalSide; OnSee checks stamina and hands over to Attack, which goes from
 * finding the ball through facing and reaching it to kicking it. Each stage returns early, so
 * later ones can rely on the ball being seen, ahead and close.
 */
#include "COffender.h"

#include "RoleRules.h"

namespace {

constexpr int kStaminaFloor = 3000;
constexpr double kSearchTurn = 90.0;
constexpr double kBallCone = 12.0;
constexpr double kNearRange = 40.0;
constexpr double kKickReach = 1.0;
constexpr double kShootingRange = 35.0;
constexpr double kShotPower = 100.0;
constexpr double kShotAim = 7.0;
constexpr double kDribblePower = 30.0;
constexpr double kAlertDistance = 10.0;
constexpr double kAlertCone = 10.0;
constexpr double kSidestep = 45.0;
constexpr double kBlindTurn = 90.0;
constexpr double kChasePower = 100.0;

} // namespace

COffender::~COffender() = default;

void COffender::MoveToFirst() { Move(Starts().firstX, Starts().firstY); }
void COffender::MoveToSecond() { Move(Starts().secondX, Starts().secondY); }

void COffender::OnInitReply()
{
    if (world.game.side == 'l')
        MoveToFirst();
    else
        MoveToSecond();
}

// Repeats the choice OnGoal made, from the side it stored in goalSide.
void COffender::OnBeforeKickOff()
{
    if (goalSide == world.game.side)
        MoveToSecond();
    else
        MoveToFirst();
}

void COffender::OnGoal(char side)
{
    goalSide = side;
    if (side == world.game.side)
        MoveToSecond();
    else
        MoveToFirst();
    active = false;
}

// Only the own team's kick-off activates the player at once; after the opponent's it waits for
// OnPlayOn.
void COffender::OnKickOff(char side)
{
    if (side == world.game.side)
        active = true;
}

void COffender::OnPlayOn() { active = true; }

void COffender::OnSee()
{
    // At 3000 or below the step sends nothing, not even a search turn.
    if (world.body.stamina > kStaminaFloor)
        Attack();
}

void COffender::Attack()
{
    const SeenBall& ball = world.ball;
    if (!ball.seen) {
        Turn(kSearchTurn);
        return;
    }
    if (!active)
        return;
    if (OutsideCone(ball.direction, kBallCone)) {
        Turn(ball.direction);
        return;
    }
    if (ball.distance <= 0.0 || ball.distance >= kNearRange) {
        Dash(kChasePower);
        return;
    }
    if (ball.distance >= kKickReach) {
        if (!TeammateNearerThanBall(world))
            Dash(kChasePower);
        return;
    }

    // The ball is at the feet.
    const SeenGoal& goal = OpponentGoal(world);
    if (!goal.seen) {
        Kick(kDribblePower, bodyDirection >= 0.0 ? -kBlindTurn : kBlindTurn);
    } else if (goal.distance < kShootingRange) {
        // Aims 7 degrees past the seen goal direction, away from straight ahead: -5 becomes -12, 5
        // becomes 12 and 0 becomes 7.
        Kick(kShotPower, goal.direction < 0.0 ? goal.direction - kShotAim : goal.direction + kShotAim);
    } else {
        // The first match in list order decides, not the nearest opponent. One at distance 8 and
        // direction -4 sends the ball to +45, the other side, and the step ends without the dash
        // below.
        for (const SeenPlayer& player : world.players) {
            if (!player.seen || !player.opponent || player.distance > kAlertDistance)
                continue;
            if (player.direction > -kAlertCone && player.direction < 0.0) {
                Kick(kDribblePower, kSidestep);
                return;
            }
            if (player.direction >= 0.0 && player.direction < kAlertCone) {
                Kick(kDribblePower, -kSidestep);
                return;
            }
        }
        Kick(kDribblePower, goal.direction);
    }
    // Follows the ball in the same step after a shot, a turn aside or a straight dribble.
    Dash(kChasePower);
}
