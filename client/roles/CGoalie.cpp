#include "CGoalie.h"

#include "RoleRules.h"

namespace {

constexpr double kSearchTurn = -90.0;
constexpr double kBallCone = 15.0;
constexpr double kTurnLead = 3.0;
constexpr double kRunOutRange = 24.0;
constexpr double kCatchRange = 2.0;
constexpr double kChasePower = 100.0;
constexpr double kAsideX = -38.0;
constexpr double kAsideY = 14.0;
constexpr double kClearPower = 100.0;
constexpr double kReturnPower = 60.0;
constexpr double kHomeBandNear = 2.0;
constexpr double kHomeBandFar = 12.0;
constexpr double kHomeX = -50.0;
constexpr double kHomeY = 0.0;

constexpr int kLeftHomeFlag = FlagIndexOf("flag l 0");
constexpr int kRightHomeFlag = FlagIndexOf("flag r 0");
static_assert(kLeftHomeFlag == 40 && kRightHomeFlag == 47);

} // namespace

CGoalie::~CGoalie() = default;

void CGoalie::OnInitReply()
{
    homeFlag = world.game.side == 'l' ? kLeftHomeFlag : kRightHomeFlag;
    catchPhase = 0;
    Move(kHomeX, kHomeY);
}

void CGoalie::OnBeforeKickOff() { Move(kHomeX, kHomeY); }

void CGoalie::OnKickOff(char side)
{
    if (side == world.game.side)
        active = true;
}

void CGoalie::OnGoal(char)
{
    Move(kHomeX, kHomeY);
    active = false;
}

void CGoalie::OnPlayOn() { active = true; }

void CGoalie::OnSee()
{
    if (catchPhase == 0)
        Guard();
    else
        RunPhase();
}

void CGoalie::Guard()
{
    const SeenBall& ball = world.ball;
    if (!ball.seen) {
        Turn(kSearchTurn);
        return;
    }
    if (!active)
        return;
    if (OutsideCone(ball.direction, kBallCone)) {
        Turn(ball.direction + kTurnLead * ball.directionChange);
        return;
    }
    if (ball.distance <= 0.0 || ball.distance >= kRunOutRange)
        return;
    if (ball.distance < kCatchRange) {
        Catch(ball.direction);
        catchPhase = 1;
        return;
    }
    if (TeammateNearerThanBall(world)) {
        catchPhase = 4; // leave the ball and go home
        return;
    }
    Dash(kChasePower);
}

void CGoalie::RunPhase()
{
    // homeFlag is always a table index once the init reply came; guard it
    // anyway so that no value can read outside the flags.
    const bool homeKnown = homeFlag >= 0 && homeFlag < kFlagCount;
    const SeenFlag home = homeKnown ? world.flags[static_cast<std::size_t>(homeFlag)] : SeenFlag{};
    switch (catchPhase) {
    case 1: // to the other lateral half
        Move(kAsideX, selfY < 0.0 ? kAsideY : -kAsideY);
        catchPhase = 2;
        break;
    case 2: // turn until the opponent goal is in view
        if (OpponentGoal(world).seen)
            catchPhase = 3;
        else
            Turn(kSearchTurn);
        break;
    case 3:
        Kick(kClearPower, 0.0);
        catchPhase = 4;
        break;
    case 4: // face the flag behind the own goal
        if (home.seen) {
            Turn(home.direction);
            catchPhase = 5;
        } else {
            Turn(kSearchTurn);
        }
        break;
    case 5: // dash until the flag is seen within the home band
        if (home.distance > kHomeBandFar || home.distance < kHomeBandNear)
            Dash(kReturnPower);
        else
            catchPhase = 0;
        break;
    default: break;
    }
}
