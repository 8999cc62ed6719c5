/*
 * Takes one decision per see message, switched by returnPhase: 0 chases the ball through Defend,
 * anything else walks home through ReturnHome. Defend starts a walk by setting returnPhase to 1,
 * and ReturnHome sets it back to 0 on arrival or when the trip has run its length. GoTo does the
 * walking with its own gotoPhase, which ReturnHome must set to 1 first. Side() supplies the
 * numbers in which the twins differ.
 */
#include "CDefender.h"

#include "Angles.h"
#include "RoleRules.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kHomeX = -30.0;
constexpr double kSearchTurn = 90.0;
constexpr double kBallCone = 11.0;
constexpr double kTurnLead = 3.0;
constexpr double kNearRadius = 25.0;
constexpr double kFarRadius = 40.0;
constexpr double kKickReach = 1.0;
constexpr double kClearPower = 100.0;
constexpr double kChasePower = 100.0;
constexpr int kTripLength = 9;
constexpr float kArrival = 2.0f;
constexpr int kGiveUpDashes = 100;

} // namespace

CDefender::~CDefender() = default;

void CDefender::OnInitReply()
{
    returnPhase = 0;
    returnSteps = 0;
    gotoPhase = 0;
    gotoDashes = 0;
    Move(kHomeX, Side().startY);
}

void CDefender::OnBeforeKickOff() { Move(kHomeX, Side().startY); }

// Chasing stops until OnPlayOn; while inactive, Defend still turns to look for a ball that is out
// of view.
void CDefender::OnGoal(char side)
{
    goalSide = side;
    Move(kHomeX, Side().startY);
    active = false;
}

void CDefender::OnPlayOn() { active = true; }

void CDefender::OnSee()
{
    if (returnPhase == 0)
        Defend();
    else
        ReturnHome();
}

double CDefender::HomeTargetY(double b) const
{
    const double* target = Side().targetY;
    if (b < -15.0)
        return target[0];
    if (b >= -15.0 && b < -5.0)
        return target[1];
    if (b > 15.0)
        return target[4];
    if (b > 5.0 && b <= 15.0)
        return target[3];
    return target[2];
}

void CDefender::Defend()
{
    const SeenBall& ball = world.ball;
    if (!ball.seen) {
        Turn(kSearchTurn);
        return;
    }
    if (!active)
        return;
    if (ballX > 0.0)
        returnPhase = 1; // ball in the opponent half: go home after this step
    // The lead turns toward where the ball is heading: direction 20 with a change of 2 gives a
    // turn of 26.
    if (OutsideCone(ball.direction, kBallCone)) {
        Turn(ball.direction + kTurnLead * ball.directionChange);
        return;
    }
    // With farSign 1, a ball at y 10 gives radius 25 and one at -10 gives 40; exactly 0 counts as
    // the near half.
    double radius = ballY * Side().farSign > 0.0 ? kNearRadius : kFarRadius;
    if (ball.distance <= 0.0 || ball.distance >= radius)
        return;
    if (ball.distance < kKickReach) {
        Kick(kClearPower, -bodyDirection); // toward absolute direction 0, along +x
        returnPhase = 1;
        Dash(kChasePower);
        return;
    }
    if (TeammateNearerThanBall(world)) {
        returnPhase = 1;
        return;
    }
    Dash(kChasePower);
}

void CDefender::ReturnHome()
{
    // This step sends no command; it only arms GoTo so that the walk begins with a turn.
    if (returnPhase == 1) {
        gotoPhase = 1;
        returnPhase = 2;
        return;
    }
    if (returnPhase != 2)
        return;
    if (GoTo(static_cast<float>(kHomeX), static_cast<float>(HomeTargetY(ballY)))) {
        returnPhase = 0;
        returnSteps = 0;
    }
    ++returnSteps;
    // Ends the trip even short of home, so that the defender looks at the ball again. gotoDashes
    // is kept, so the dash limit in GoTo can build up over several trips.
    if (returnSteps % kTripLength == 0) {
        returnPhase = 0;
        returnSteps = 0;
    }
}

bool CDefender::GoTo(float x, float y)
{
    double dx = x - selfX;
    double dy = y - selfY;
    float d = static_cast<float>(std::sqrt(dx * dx + dy * dy));
    // Leaving here below 2 also keeps d from being zero in the division further down.
    if (d < kArrival || gotoDashes > kGiveUpDashes) {
        gotoPhase = 0;
        gotoDashes = 0;
        return true;
    }
    if (gotoPhase == 2) {
        Dash(kChasePower);
        ++gotoDashes;
        // Two dashes follow each turn, then the direction is worked out anew.
        if (gotoDashes % 2 == 0)
            gotoPhase = 1;
        return false;
    }
    if (gotoPhase == 1) {
        // d is rounded to single precision and may come out a hair below
        // |dy|: keep the sine's argument within its domain.
        double ratio = std::min(1.0, std::fabs(dy) / static_cast<double>(d));
        double s = std::asin(ratio) * RAD2DEG;
        // The arcsine gives only the angle from the x axis, so the signs of dx and dy choose the
        // quadrant: dx -10 and dy 10 give s = 45 and a = 135.
        double a;
        if (dx >= 0.0)
            a = dy >= 0.0 ? s : -s;
        else
            a = dy <= 0.0 ? s - 180.0 : 180.0 - s;
        double r = a - bodyDirection;
        // Takes the shorter way round: a = 135 with the body at -170 gives 305, which becomes -55.
        if (r > 180.0)
            r -= 360.0;
        else if (r < -180.0)
            r += 360.0;
        Turn(r);
        gotoPhase = 2;
        return false;
    }
    return false;
}
