#include "GameLogWriter.h"

#include <cerrno>
#include <cstring>

#include "NamedParamSerializer.h"

namespace sim {

GameLogWriter::GameLogWriter() : spelling_(MonitorSerializer::ForVersion(5)) {}

GameLogWriter::~GameLogWriter() { Close(); }

bool GameLogWriter::Open(const std::string& path, std::string& error)
{
    Close();
    file_ = std::fopen(path.c_str(), "w");
    if (file_ == nullptr) {
        error = std::strerror(errno);
        return false;
    }
    // A cycle's lines are a few kilobytes: written in large blocks, not a
    // system call every few lines.
    std::setvbuf(file_, nullptr, _IOFBF, 1 << 20);
    path_ = path;
    lastMode_.clear();
    lastTeam_.clear();
    return true;
}

void GameLogWriter::WriteHeader(const Settings& settings, const std::vector<HeteroType>& types)
{
    if (file_ == nullptr)
        return;
    const int version = settings.server.game_log_version == 5 ? 5 : 6;
    spelling_ = MonitorSerializer::ForVersion(version == 6 ? 5 : 4);
    const NamedParamSerializer named = NamedParamSerializer::MonitorForm();
    std::fprintf(file_, "ULG%d\n%s\n%s\n", version, named.ServerParam(settings.server).c_str(),
                 named.PlayerParam(settings.player).c_str());
    for (std::size_t i = 0; i < types.size(); ++i) {
        std::fprintf(file_, "%s\n", named.PlayerType(static_cast<int>(i), types[i]).c_str());
    }
    std::fflush(file_);
}

void GameLogWriter::WriteCycle(const ShowFrame& f)
{
    if (file_ == nullptr || f.mode == "before_kick_off")
        return;
    if (f.mode != lastMode_) {
        std::fprintf(file_, "(playmode %d %.*s)\n", f.time, static_cast<int>(f.mode.size()), f.mode.data());
        lastMode_ = f.mode;
    }
    const std::string team = f.teamL + " " + f.teamR + " " + std::to_string(f.scoreL) + " " + std::to_string(f.scoreR);
    if (team != lastTeam_) {
        std::fprintf(file_, "(team %d %s)\n", f.time, team.c_str());
        lastTeam_ = team;
    }
    const std::string show = spelling_->LogShow(f);
    std::fwrite(show.data(), 1, show.size(), file_);
    std::fputc('\n', file_);
}

void GameLogWriter::Flush()
{
    if (file_ != nullptr)
        std::fflush(file_);
}

std::string GameLogWriter::ShowLine(const Match& match) { return MonitorSerializerV5().LogShow(ShowFrame::Of(match)); }

void GameLogWriter::WriteMessage(int time, const std::string& text)
{
    if (file_ == nullptr)
        return;
    std::fprintf(file_, "(msg %d 1 \"%s\")\n", time, text.c_str());
}

void GameLogWriter::Close(const std::string& finalPath)
{
    if (file_ == nullptr)
        return;
    std::fclose(file_);
    file_ = nullptr;
    if (!finalPath.empty() && finalPath != path_ && std::rename(path_.c_str(), finalPath.c_str()) == 0) {
        path_ = finalPath;
    }
}

} // namespace sim
