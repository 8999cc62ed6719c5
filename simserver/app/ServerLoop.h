#pragma once
// The network layer and the one-thread event loop: binds the init ports,
// opens a socket per client, waits with ppoll for datagrams or the next
// event of the schedule, in real time or in fast mode.

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CUdpSocket.h"
#include "SimServer.h"
#include "SynchPacer.h"

namespace simapp {

struct TimingFigures {
    long steps = 0;
    double meanMs = 0.0;
    double minMs = 0.0;
    double maxMs = 0.0;
    double worstDeviationMs = 0.0; // largest |interval - simulator_step|
    // Lateness: how long after its due time a cycle's last message was sent.
    double worstLateMs = 0.0;
    // From the first kick-off on (start-up of the clients excluded):
    long playingCycles = 0;
    double worstPlayingDeviationMs = 0.0;
    double lateP50Ms = 0.0;
    double lateP99Ms = 0.0;
    double worstPlayingLateMs = 0.0;
};

class ServerLoop final : public sim::ITransport {
public:
    using Clock = std::chrono::steady_clock;

    explicit ServerLoop(const sim::Settings& settings);
    ~ServerLoop() override;

    // Binds the player and coach ports; false with a message.
    bool Bind(std::string& error);
    sim::SimServer& Server() { return *server_; }
    // Runs until the match ends or Stop() (also from a signal handler).
    void Run();
    static void RequestStop();
    TimingFigures Timing() const;
    // Fast mode: events run because every player had answered, or because
    // the wait for an answer ran out.
    long FastAnswered() const { return fastAnswered_; }
    long FastTimedOut() const { return fastTimedOut_; }
    // Synch mode: turns that ended because the wait for a (done) ran out,
    // and whether the server gave up for too many of them.
    int SynchMisses() const { return synchMisses_; }
    bool SynchGaveUp() const { return synchGaveUp_; }

    std::uint16_t PlayerPort() const { return playerPort_.LocalPort(); }
    std::uint16_t CoachPort() const { return coachPort_.LocalPort(); }

    // ITransport
    int OpenChannel(sim::Endpoint peer) override;
    void CloseChannel(int channel) override;
    void Send(int channel, std::string_view text) override;
    void SendFromInitPort(sim::InitPort port, sim::Endpoint peer, std::string_view text) override;
    bool ChannelFailed(int channel) const override;

private:
    struct Channel {
        CUdpSocket socket;
        sim::Endpoint peer;
        bool failed = false;
        // Synch mode: the datagrams of one turn (text and trailing NUL), sent
        // together once the turn's (think) is out.
        std::vector<std::string> outbox;
    };
    // Sends every channel's kept datagrams, a channel's all in one system
    // call: each client is woken once a turn and answers while the server
    // goes on to the next.
    void FlushOutboxes();
    void ReadSocket(int fd);
    // Waits until a datagram comes or the deadline (none: until a datagram
    // or a signal), then reads every socket that has one.
    void PollAndRead(const Clock::time_point* deadline);
    void RunSynch();
    void NoteStep(Clock::time_point at, double lateMs);

    sim::Settings settings_;
    std::unique_ptr<sim::SimServer> server_;
    CUdpSocket playerPort_;
    CUdpSocket coachPort_;
    std::map<int, Channel> channels_;
    int nextChannel_ = 1;
    long lastStepCount_ = 0;
    Clock::time_point lastStepAt_{};
    bool haveLastStep_ = false;
    long timedSteps_ = 0;
    std::vector<double> lateness_;
    double worstPlayingDev_ = 0.0;
    long fastAnswered_ = 0;
    long fastTimedOut_ = 0;
    bool batching_ = false;
    int synchMisses_ = 0;
    bool synchGaveUp_ = false;
    double sumMs_ = 0.0, minMs_ = 1e9, maxMs_ = 0.0, worstDev_ = 0.0, worstLate_ = 0.0;
};

} // namespace simapp
