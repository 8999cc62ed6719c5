#pragma once
// The body model: movement, dash, turn, kick, catch and stamina.

#include "Bodies.h"
#include "Rng.h"
#include "ServerParams.h"

namespace sim {

class Physics {
public:
    Physics(const ServerParams& sp, Rng& rng) : sp_(sp), rng_(rng) {}

    // Sets the player's acceleration and pays the stamina (applied at the step).
    void Dash(PlayerBody& p, double power, double dir) const;
    static double DashDirectionRate(double dir);
    void Turn(PlayerBody& p, double moment) const;
    void TurnNeck(PlayerBody& p, double moment) const;
    // True when the ball was kickable (the kick counted).
    bool Kick(PlayerBody& p, BallBody& ball, double power, double dir) const;
    bool Kickable(const PlayerBody& p, const BallBody& ball) const;
    // Whether the ball lies in the catch rectangle and the catch succeeds.
    bool CatchSucceeds(const PlayerBody& p, const BallBody& ball, double dir) const;
    // Chance that a tackle misses the ball (1 when it is out of reach).
    double TackleFailProbability(const PlayerBody& p, const BallBody& ball) const;
    // Tries a tackle; true when it reached the ball (which is then pushed).
    bool Tackle(const PlayerBody& p, BallBody& ball, double arg, bool argIsDirection) const;
    static int TackleCycles();

    // One cycle of movement (acceleration, speed cap, noise, decay).
    void MovePlayer(PlayerBody& p) const;
    void MoveBall(BallBody& ball) const;
    // One cycle of stamina recovery.
    void RecoverStamina(PlayerBody& p) const;
    void ResetStamina(PlayerBody& p) const;

private:
    void MoveObject(Vector2& pos, Vector2& vel, Vector2& acc, double accMax, double speedMax, double rand,
                    double decay) const;
    Vector2 Noise(double maxLength) const;

    const ServerParams& sp_;
    Rng& rng_;
};

} // namespace sim
