#pragma once
// Drives the player of a client: owns one player object of each role, made
// at start-up and kept for the runner's life, and runs the selected one
// through Start, Stop and Restart. It knows nothing of windows: a window or
// the terminal shows what it reports through its listener, and calls Tick
// from a 100-millisecond timer. The timer never makes the player act.

#include "CClientSettings.h"
#include "CPlayer.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

class CClientRunner {
public:
    // The run state; its text is what the start button reads.
    enum class RunState { Idle, Running, Stopped };

    struct Listener {
        std::function<void(const std::string& status)> status;  // status line changed
        std::function<void(const std::string& title)> title;    // window title changed
        std::function<void(int cycle)> cycle;                   // cycle shown changed
    };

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

    CPlayer& Player(int roleIndex);
    CPlayer& Selected() { return Player(settings.roleIndex); }

private:
    void Start();
    void Stop();
    void Restart();
    void SetStatus(const std::string& status);
    void SetTitle(const std::string& title);
    std::string ExplainFailure() const;

    std::array<std::unique_ptr<CPlayer>, 5> players_;
    Listener listener_;
    RunState state_ = RunState::Idle;
    std::string status_ = "Ready";
    std::string title_ = "Soccer Client";
    std::string failureReason_;
    int cycle_ = 0;
    bool connectedShown_ = false;
};
