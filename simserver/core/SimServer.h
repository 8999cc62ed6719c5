#pragma once
// The server without its sockets: sessions of players and coaches, the
// dispatch of their datagrams, the cycle and visual schedule, and every
// message sent. The network layer feeds datagrams in and runs the events.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CoachCommand.h"
#include "CoachParamSerializer.h"
#include "GameLogWriter.h"
#include "Match.h"
#include "MonitorHub.h"
#include "PlayerCommand.h"
#include "PlayerSerializer.h"
#include "Rng.h"
#include "Settings.h"
#include "SynchTurn.h"
#include "TextLogWriter.h"
#include "Transport.h"

namespace sim {

struct PlayerStats {
    long received = 0; // commands received (a datagram that failed to parse counts once)
    long executed = 0; // commands that took effect
};

class SimServer final : public IMatchEvents {
public:
    SimServer(const Settings& settings, ITransport& transport, std::uint64_t seed);
    ~SimServer() override;

    void SetLog(GameLogWriter* log);
    void SetTextLog(TextLogWriter* log) { text_ = log; }
    int MonitorCount() const { return monitors_.Count(); }
    // Called with each line of progress the server reports.
    void SetReporter(std::function<void(const std::string&)> reporter) { report_ = std::move(reporter); }

    void OnInitDatagram(InitPort port, Endpoint from, std::string_view data);
    void OnChannelDatagram(int channel, Endpoint from, std::string_view data);

    // The schedule in simulated milliseconds: a cycle step every
    // simulator_step, a visual tick every send_step / 4 on the recv_step grid.
    long NextEventMs() const;
    void RunNextEvent();
    // Whether the next event is a cycle step (not a visual tick).
    bool NextIsStep() const;
    // Fast mode: whether a player that got a see has not answered yet.
    bool AwaitingAnswers() const;
    // Fast mode runs cycles as fast as the players answer only once the
    // match has kicked off and a player is connected.
    bool FastPacing() const;
    bool Finished() const { return match_.Finished(); }

    // Whether the first cycle may run: once server::start_clients clients
    // (players and online coaches) have connected; at once when it is 0. In
    // synch mode a client that connects while the first cycle is held gets
    // (think) after its init messages, and the first cycle also waits for
    // its (done): what it sends in answer to them runs before that cycle.
    bool Started();
    // Synch mode (server::synch_mode): a cycle's events, the step and the
    // visual ticks up to the next step; then (think) to every player and
    // every online coach with (eye on); the turn ends when all have
    // answered (done) or the wait ran out, and what they sent during it runs
    // in a fixed order. Outside synch mode datagrams run as they come.
    bool SynchMode() const { return settings_.server.synch_mode; }
    void RunCycle();
    void SendThink();
    bool AwaitingDone() const { return turn_.Waiting(); }
    void EndTurn();

    const Match& GetMatch() const { return match_; }
    Match& GetMatch() { return match_; }
    const Settings& GetSettings() const { return settings_; }
    PlayerStats Stats(char side, int unum) const;
    bool IsConnected(char side, int unum) const;
    // A one-line summary of every player: commands received and executed.
    std::string Summary() const;

    // IMatchEvents
    void OnReferee(const std::string& text) override;
    void OnTypeChanged(char side, int unum, int type) override;

private:
    struct HeardMessage {
        char side; // the speaker's
        int unum;
        int dir; // relative to the listener's body when said
        std::string text;
    };
    struct PlayerSession {
        bool active = false;
        int channel = -1;
        Endpoint peer;
        char side = 'l';
        int unum = 0;
        double version = 5.0;
        const PlayerSerializer* out = &PlayerSerializer::ForVersion(5.0);
        int clangMin = 0;
        int clangMax = 0;
        bool synchSee = false;
        long joinedStep = 0;   // the step count when it connected
        long lastSeeStep = -1; // synchronous see: the step of the last one
        long nextSeeStep = 0;  // and of the next one
        bool gaussianSee = false;
        int compression = 0; // zlib level of what is sent, 0: plain text
        bool hearOwn = true;
        bool hearOpp = true;
        bool partialOwn = false;
        bool partialOpp = false;
        std::vector<HeardMessage> heard; // said this cycle, delivered at the next
        long heardTeamStep = -1;
        long heardOppStep = -1;
        bool awaiting = false;
        int missed = 0;
        PlayerStats stats;
    };
    struct CoachSession {
        bool active = false;
        int channel = -1;
        Endpoint peer;
        char side = 'l';
        double version = 7.0;
        bool eye = false;
        int freeformLeft = 0;
    };
    struct Freeform {
        long deliverStep;
        char side;
        std::string text;
    };

    void PlayerInit(Endpoint from, std::string_view text);
    void PlayerReconnect(Endpoint from, std::string_view text);
    void CoachInit(Endpoint from, std::string_view text);
    void PlayerCommands(PlayerSession& s, std::string_view text);
    void RunPlayerCommands(PlayerSession& s, std::string_view text);
    void Execute(PlayerSession& s, const PlayerCommand& c);
    void PlayerSay(PlayerSession& s, const std::string& message);
    // Protocol features of the version bands (SimServerProtocol.cpp).
    void SendInitMessages(PlayerSession& s, bool reconnect);
    void DeliverHeard(PlayerSession& s);
    std::string SeeFor(const PlayerSession& s, const PlayerBody& p);
    // Synchronous see comes every 1, 2 or 3 steps (narrow, normal, wide),
    // the first one that many steps after the connection; after a
    // change_view the next one comes that many steps after the last one,
    // at the next step at the earliest, and after (synch_see) at the next.
    static int SynchSeeEvery(const PlayerBody& p);
    bool ExecuteProtocol(PlayerSession& s, const PlayerCommand& c);
    std::string ClangInfo(const PlayerSession& s) const;
    void CoachCommands(CoachSession& s, std::string_view text);
    void RunCoachCommands(CoachSession& s, std::string_view text);
    void ThinkWhileHeld(int channel);
    void SendTo(PlayerSession& s, const std::string& text);
    void SendTo(CoachSession& s, const std::string& text);
    void Step();
    void VisualTick();
    void DeliverFreeforms();
    void Report(const std::string& line);
    PlayerSession* SessionFor(char side, int unum);
    PlayerSession* PlayerByChannel(int channel);
    CoachSession* CoachByChannel(int channel);
    std::string Scoreline() const;
    void LogCommand(std::string_view who, std::string_view text);
    void LogPlayerCommand(const PlayerSession& s, std::string_view text);
    long StoppedStep() const;

    Settings settings_;
    ITransport& transport_;
    Rng rng_;
    Match match_;
    GameLogWriter* log_ = nullptr;
    TextLogWriter* text_ = nullptr;
    MonitorHub monitors_;
    long stoppedSteps_ = 0;   // cycles the clock has stood at this time
    int stepTimeBefore_ = -1; // during a step: the time it started at
    std::function<void(const std::string&)> report_;
    std::vector<std::unique_ptr<PlayerSession>> players_;
    std::vector<std::unique_ptr<CoachSession>> coaches_;
    std::array<std::array<bool, 11>, 2> slotUsed_{};
    std::deque<Freeform> freeforms_;
    long nextStepMs_ = 0;
    long tickIndex_ = 1;
    SynchTurn turn_;
    bool started_ = false;
};

} // namespace sim
