/*
 * Owns the agent and its log files and runs the start-up, in which the settings are parsed first
 * because they decide which files are opened and whether the agent connects or replays.
 */
#include "CCoachSession.h"

CCoachSession::CCoachSession(GameState& game) : game_(game) {}

CCoachSession::~CCoachSession() { Close(); }

CCoachAgent& CCoachSession::NewAgent()
{
    // Without this, make_unique would build the new agent while the old one still existed.
    agent_.reset();
    agent_ = std::make_unique<CCoachAgent>(this, game_);
    return *agent_;
}

void CCoachSession::Close()
{
    // Goes before the files, since the agent reads and writes them through this session.
    agent_.reset();
    replayReader.Close();
    actionLog.Close();
    messageLog.Close();
}

void CCoachSession::StartAgent(int argCount, const char* const* argValues)
{
    CCoachAgent& agent = agent_ ? *agent_ : NewAgent();
    ignored_.clear();
    agent.params.ParseArguments(argCount, argValues, &ignored_);
    if (agent.do_act_log)
        actionLog.OpenForWrite(agent.act_file_name);
    if (agent.off_coach) {
        // Off-line: the message log is the input and is never written.
        replayReader.OpenForRead(agent.mat_file_name);
        agent.ReplayFile();
        return;
    }
    if (agent.do_mat_log)
        messageLog.OpenForWrite(agent.mat_file_name);
    agent.ConnectConfigured();
}

void CCoachSession::ShowSpeedStats()
{
    if (!agent_)
        return;
    for (const std::string& line : agent_->SpeedStatsLines())
        ShowMessage(line);
}
