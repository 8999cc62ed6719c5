#pragma once
// Drives the player of a client: owns one player object of each role, made
// at start-up and kept for the runner's life, and runs the selected one
// through Start, Stop and Restart. It knows nothing of windows: a window or
// the terminal shows what it reports through its listener, and calls Tick
// from a 100-millisecond timer. The timer never makes the player act.
//
// While running it also watches the server (on the ticks): a refusal of the
// init or reconnect (an error reply before the handshake reply) closes the
// transport and offers Start or Restart again; no answer at all within the
// server wait after a start, and silence of that long once connected, are
// reported. Each is told to the listener's `ended` once, so that a terminal
// can end the program; a window only shows the status.

#include "CClientSettings.h"
#include "CPlayer.h"
#include "CPlayerMonitor.h"

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

class CClientRunner {
public:
    // The run state; its text is what the start button reads.
    enum class RunState { Idle, Running, Stopped };

    // What ended the wait for the server (see above).
    enum class End { Refused, NoAnswer, Silent };
    using Clock = std::chrono::steady_clock;

    struct Listener {
        std::function<void(const std::string& status)> status; // status line changed
        std::function<void(const std::string& title)> title;   // window title changed
        std::function<void(int cycle)> cycle;                  // cycle shown changed
        std::function<void(End end)> ended;                    // the server refused, or is silent
    };

    // How long the server may stay silent, in seconds; 0 waits for ever.
    double serverWaitSeconds = 5.0;
    // The clock of the watch; tests give their own.
    std::function<Clock::time_point()> now = [] { return Clock::now(); };

    CClientRunner();
    ~CClientRunner();

    CClientSettings settings;

    void SetListener(Listener listener) { listener_ = std::move(listener); }

    // The start button: Start, Stop or Restart by the run state.
    void PressStart();
    // One tick of the display timer.
    void Tick();

    RunState State() const { return state_; }
    static const char* ButtonText(RunState state);
    const std::string& Status() const { return status_; }
    const std::string& Title() const { return title_; }
    int Cycle() const { return cycle_; }
    bool ConnectedShown() const { return connectedShown_; }
    // Why the last Start or Restart could not connect; empty otherwise.
    const std::string& FailureReason() const { return failureReason_; }

    // Synch mode for every role: each (think) is answered with (done).
    void SetSynchMode(bool on);

    CPlayer& Player(int roleIndex);
    CPlayer& Selected() { return Player(settings.roleIndex); }

private:
    void Start();
    void Stop();
    void Restart();
    void SetStatus(const std::string& status);
    void SetTitle(const std::string& title);
    std::string ExplainFailure() const;
    void BeginWatch();
    void Watch(CPlayer& player);
    void Refuse(std::string reply);
    void Report(End end, const std::string& text);

    // Learns of every message the players handle: when, and a refusal.
    class MessageWatch : public CPlayerMonitor {
    public:
        explicit MessageWatch(CClientRunner& runner) : runner_(runner) {}
        void OnCommand(const CPlayer&, const std::string&, bool) override {}
        void OnMessage(const CPlayer& player, const std::string& text) override;

    private:
        CClientRunner& runner_;
    };

    std::array<std::unique_ptr<CPlayer>, 5> players_;
    Listener listener_;
    RunState state_ = RunState::Idle;
    std::string status_ = "Ready";
    std::string title_ = "Soccer Client";
    std::string failureReason_;
    int cycle_ = 0;
    bool connectedShown_ = false;

    MessageWatch watch_{*this};
    Clock::time_point startedAt_{};
    Clock::time_point lastMessage_{};
    bool answered_ = false; // any message since the last Start or Restart
    std::string refusal_;   // an error reply before the handshake reply
    bool noAnswerReported_ = false;
    bool silenceReported_ = false;
    std::string statusBeforeSilence_;
};
