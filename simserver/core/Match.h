#pragma once
// The state of one match and the referee: bodies, clock, play mode, score.
// Commands arrive through the Cmd* operations; Step() runs one cycle.

#include <array>
#include <string>
#include <vector>

#include "Bodies.h"
#include "HeteroType.h"
#include "Physics.h"
#include "PlayMode.h"
#include "Referee.h"
#include "Rng.h"
#include "SetPieceTaker.h"
#include "Settings.h"

namespace sim {

class IMatchEvents {
public:
    virtual ~IMatchEvents() = default;
    // A referee text, heard by everybody at the current time.
    virtual void OnReferee(const std::string& text) = 0;
    // A player got a new type (first kick-off assignment or substitution).
    virtual void OnTypeChanged(char side, int unum, int type) = 0;
};

enum class MoveResult { Moved, MovedToOpponentField, Ignored, TooManyMoves };

enum class SubstituteResult {
    Ok,
    NotWhilePlayOn,
    NotAfterFullTime,
    NoSubsLeft,
    OutOfRange,
    NoSuchPlayer,
    MaxOfThatType,
};

enum class BallStatus { InField, GoalL, GoalR, OutOfField };

class Match {
public:
    Match(const Settings& settings, Rng& rng, IMatchEvents& events);

    const ServerParams& Params() const { return settings_.server; }
    const std::vector<HeteroType>& Types() const { return types_; }
    const Physics& Phys() const { return physics_; }

    static int SideIndex(char side) { return side == 'l' ? 0 : 1; }
    PlayerBody& Player(char side, int unum) { return players_[SideIndex(side)][unum - 1]; }
    const PlayerBody& Player(char side, int unum) const { return players_[SideIndex(side)][unum - 1]; }
    BallBody& Ball() { return ball_; }
    const BallBody& Ball() const { return ball_; }

    int Time() const { return time_; }
    long Steps() const { return steps_; }
    long ModeSteps() const { return modeSteps_; }
    PlayMode Mode() const { return mode_; }
    int Score(char side) const { return score_[SideIndex(side)]; }
    const std::string& TeamName(char side) const { return teamNames_[SideIndex(side)]; }
    bool HasTeam(char side) const { return !teamNames_[SideIndex(side)].empty(); }
    void SetTeamName(char side, const std::string& name) { teamNames_[SideIndex(side)] = name; }
    bool Finished() const { return finished_; }
    bool KickedOff() const { return kickedOff_; }
    int ConnectedCount() const;
    // Whether the ball is held by a goalie.
    bool BallHeld() const { return holderUnum_ > 0; }
    BallStatus CheckBall() const;

    // Puts a newly connected player at its starting place outside the pitch.
    void Enter(char side, int unum, bool goalie);
    void Leave(char side, int unum);

    // Commands. Each returns whether it was executed (for the counters).
    bool CmdDash(PlayerBody& p, double power, double dir);
    bool CmdTurn(PlayerBody& p, double moment);
    bool CmdTurnNeck(PlayerBody& p, double moment);
    bool CmdKick(PlayerBody& p, double power, double dir);
    bool CmdCatch(PlayerBody& p, double dir);
    MoveResult CmdMove(PlayerBody& p, double x, double y);
    // A tackle: `arg` is the direction (relative to the body) when
    // `argIsDirection`, else the power. The player stays frozen for
    // tackle_cycles; the ball goes when the tackle succeeds.
    bool CmdTackle(PlayerBody& p, double arg, bool argIsDirection);
    // Arm and attention: small effects shown in sense_body and see.
    bool CmdPointTo(PlayerBody& p, double dist, double dir);
    void CmdPointOff(PlayerBody& p);
    SubstituteResult Substitute(char side, int unum, int type);

    // Starts a kick-off (auto mode does this by itself).
    void KickOff(char side);
    // The kick-off a monitor's start asks for: the first one, or that of
    // the next half, when the match waits in before_kick_off.
    bool StartWhenWaiting();
    // One cycle.
    void Step();

    // Referee helpers, public for tests that set up scenes.
    void ChangeMode(PlayMode mode);
    void SetTime(int t) { time_ = t; }
    void SetLastTouch(char side, int unum)
    {
        lastTouchSide_ = side;
        lastKickerUnum_ = unum;
    }

private:
    friend class Referee;

    bool TakeBodySlot(PlayerBody& p);
    // Whether the play mode lets p touch the ball (no stoppage, not the
    // other side's set piece or goal kick), whoever holds it.
    bool ModeLetsPlay(const PlayerBody& p) const;
    // Whether p may touch the ball now: the mode lets it and no goalie holds it.
    bool MayPlayBall(const PlayerBody& p) const;
    void MoveAll();
    void ResolveCollisions();
    void ClampPlayers();
    void AssignTypesAtFirstKickOff();
    void HoldBall();
    // A touch of the ball by p; true when the referee called a free kick fault for it.
    bool FreeKickFaultOnTouch(const PlayerBody& p);
    void Announce(const std::string& text) { events_.OnReferee(text); }

    Settings settings_;
    Rng& rng_;
    IMatchEvents& events_;
    Physics physics_;
    std::vector<HeteroType> types_;
    std::array<std::array<PlayerBody, 11>, 2> players_{};
    BallBody ball_;
    std::array<std::string, 2> teamNames_;
    std::array<int, 2> score_{};
    std::array<int, 2> subsUsed_{};
    std::array<bool, 2> everConnected_{};

    int time_ = 0;
    long steps_ = 0;
    PlayMode mode_ = PlayMode::BeforeKickOff;
    long modeSteps_ = 0; // cycles since the last mode change
    bool kickedOff_ = false;
    bool finished_ = false;
    int halvesPlayed_ = 0; // halves completed
    char nextKickOff_ = 'l';
    long waitSteps_ = 0; // auto mode: cycles in before_kick_off / time_over
    long allConnectedSteps_ = -1;

    char lastTouchSide_ = 0;
    int lastKickerUnum_ = 0;
    char holderSide_ = 0;
    int holderUnum_ = 0;
    Vector2 setPieceSpot_;
    PlayMode pendingMode_ = PlayMode::PlayOn;
    long stoppageLeft_ = 0;
    char offsideSide_ = 0; // the side whose candidates are marked
    std::array<bool, 11> offsideCandidate_{};
    Vector2 stuckRef_;
    long stuckSteps_ = 0;
    SetPieceTaker taker_;
    std::vector<const PlayerBody*> ballCollisions_; // players the ball ran into this cycle
    Referee referee_{*this};
};

} // namespace sim
