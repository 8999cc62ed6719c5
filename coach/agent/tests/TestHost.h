#pragma once
// Surroundings for driving the coach agent in tests: everything the agent
// shows, logs and sends is recorded; replay lines come from a list.

#include "CCoachAgent.h"
#include "CCoachHost.h"

#include <cstring>
#include <string>
#include <vector>

struct RecordingHost : CCoachHost {
    std::vector<std::string> console;
    std::vector<std::string> messageLog;
    std::vector<std::string> actionLog;
    std::vector<std::string> replay;
    std::size_t replayNext = 0;
    int watchdogStarts = 0;
    int traffic = 0;

    void ShowMessage(const std::string& text) override { console.push_back(text); }
    void WriteMessageLog(std::string_view line) override { messageLog.emplace_back(line); }
    void WriteActionLog(std::string_view line) override { actionLog.emplace_back(line); }
    long ReadReplayLine(char* buffer, std::size_t capacity) override
    {
        if (replayNext >= replay.size())
            return -1;
        std::string line = replay[replayNext++].substr(0, capacity - 1);
        std::memcpy(buffer, line.c_str(), line.size() + 1);
        return static_cast<long>(line.size());
    }
    void StartWatchdog() override { ++watchdogStarts; }
    void NoteTraffic() override { ++traffic; }
};

// An agent whose datagrams are recorded instead of sent.
struct TestAgent : CCoachAgent {
    explicit TestAgent(CCoachHost* host, GameState& game) : CCoachAgent(host, game) {}
    std::vector<std::string> sent;
    void SendText(const std::string& text) override { sent.push_back(text); }
};

// A fresh game state, host and agent for one test.
struct AgentFixture {
    GameState game;
    RecordingHost host;
    TestAgent agent{&host, game};

    void Feed(const std::string& message) { agent.HandleMessage(message); }
};
