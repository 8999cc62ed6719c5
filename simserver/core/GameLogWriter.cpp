/*
 * Writes a match as a text log through one buffered file. The calls run Open, WriteHeader, then
 * WriteCycle for each cycle. WriteHeader also picks the spelling WriteCycle uses, so it has to
 * come first for the show lines to match the version line. While no file is open, the writing
 * methods do nothing.
 */
#include "GameLogWriter.h"

#include "NamedParamSerializer.h"

namespace sim {

GameLogWriter::GameLogWriter() : spelling_(MonitorSerializer::ForVersion(5)) {}

GameLogWriter::~GameLogWriter() = default;

bool GameLogWriter::Open(const std::string& path, std::string& error)
{
    // A cycle's lines are a few kilobytes: written in large blocks, not a
    // system call every few lines.
    if (!file_.Open(path, error, 1 << 20))
        return false;
    // Forgetting the last values makes the first cycle of a new file write its playmode and team
    // lines, even if they equal those of the file before.
    lastMode_.clear();
    lastTeam_.clear();
    return true;
}

void GameLogWriter::WriteHeader(const Settings& settings, const std::vector<HeteroType>& types)
{
    if (!file_.IsOpen())
        return;
    std::FILE* out = file_.Stream();
    // A setting other than 5 is written as version 6, so the version line and the spelling below
    // cannot disagree.
    const int version = settings.server.game_log_version == 5 ? 5 : 6;
    spelling_ = MonitorSerializer::ForVersion(version == 6 ? 5 : 4);
    const NamedParamSerializer named = NamedParamSerializer::MonitorForm();
    std::fprintf(out, "ULG%d\n%s\n%s\n", version, named.ServerParam(settings.server).c_str(),
                 named.PlayerParam(settings.player).c_str());
    for (std::size_t i = 0; i < types.size(); ++i) {
        std::fprintf(out, "%s\n", named.PlayerType(static_cast<int>(i), types[i]).c_str());
    }
    file_.Flush();
}

void GameLogWriter::WriteCycle(const ShowFrame& f)
{
    if (!file_.IsOpen() || f.mode == "before_kick_off")
        return;
    std::FILE* out = file_.Stream();
    if (f.mode != lastMode_) {
        std::fprintf(out, "(playmode %d %.*s)\n", f.time, static_cast<int>(f.mode.size()), f.mode.data());
        lastMode_ = f.mode;
    }
    // The score is part of the compared text, so a goal also brings a new team line.
    const std::string team = f.teamL + " " + f.teamR + " " + std::to_string(f.scoreL) + " " + std::to_string(f.scoreR);
    if (team != lastTeam_) {
        std::fprintf(out, "(team %d %s)\n", f.time, team.c_str());
        lastTeam_ = team;
    }
    const std::string show = spelling_->LogShow(f);
    std::fwrite(show.data(), 1, show.size(), out);
    std::fputc('\n', out);
}

std::string GameLogWriter::ShowLine(const Match& match) { return MonitorSerializerV5().LogShow(ShowFrame::Of(match)); }

void GameLogWriter::WriteMessage(int time, const std::string& text)
{
    if (!file_.IsOpen())
        return;
    std::fprintf(file_.Stream(), "(msg %d 1 \"%s\")\n", time, text.c_str());
}

} // namespace sim
