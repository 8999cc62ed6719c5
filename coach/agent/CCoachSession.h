#pragma once
// The owner of one coach agent and its three log files: what a document of
// the coach program holds, without any window. It writes the logs for the
// agent and starts it from the program's arguments; the console and the
// watchdog are left to the program that derives from it (a terminal or a
// window).

#include "CCoachAgent.h"
#include "CCoachHost.h"
#include "CLogFile.h"

#include <memory>
#include <string>
#include <vector>

class CCoachSession : public CCoachHost {
public:
    // How long the server may take to answer the init, in milliseconds.
    static constexpr int kAnswerWaitMs = 5000;

    explicit CCoachSession(GameState& game = GameState::Process());
    ~CCoachSession() override;
    CCoachSession(const CCoachSession&) = delete;
    CCoachSession& operator=(const CCoachSession&) = delete;

    // Makes a new agent bound to this session (the earlier one, if any, is
    // destroyed and so closes its socket).
    CCoachAgent& NewAgent();
    CCoachAgent* Agent() { return agent_.get(); }
    // Destroys the agent (no bye is sent) and closes the logs.
    void Close();

    // The program's arguments, the program name excluded: reads settings,
    // opens the logs, then either connects or replays the message log.
    void StartAgent(int argCount, const char* const* argValues);
    // Arguments that named no setting in the last StartAgent.
    const std::vector<std::string>& IgnoredArguments() const { return ignored_; }

    void WriteMessageLog(std::string_view line) override { messageLog.WriteLine(line); }
    void WriteActionLog(std::string_view line) override { actionLog.WriteLine(line); }
    long ReadReplayLine(char* buffer, std::size_t capacity) override { return replayReader.ReadLine(buffer, capacity); }
    void ShowMessage(const std::string&) override {}
    void StartWatchdog() override {}
    void NoteTraffic() override {}
    // A line at the end of the console (the console's own remarks, such as
    // "try connecting"); a terminal has only one end.
    virtual void AppendLine(const std::string& text) { ShowMessage(text); }
    // The speed statistics, one console line per player, player 1 first.
    virtual void ShowSpeedStats();

    CLogFile messageLog;
    CLogFile actionLog;
    CLogFile replayReader;

private:
    GameState& game_;
    std::unique_ptr<CCoachAgent> agent_;
    std::vector<std::string> ignored_;
};
