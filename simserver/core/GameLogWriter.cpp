#include "GameLogWriter.h"

#include <cerrno>
#include <cstring>

#include "CoachParamSerializer.h"
#include "Numbers.h"
#include "PlayerState.h"

namespace sim {

namespace {

std::string Num(double v) { return FormatNumber(Quantize(v, 0.0001)); }

std::string TeamOrNull(const Match& m, char side) { return m.HasTeam(side) ? m.TeamName(side) : "null"; }

const char* WidthDegrees(ViewWidth w) {
    switch (w) {
        case ViewWidth::Narrow: return "45";
        case ViewWidth::Wide: return "180";
        default: return "90";
    }
}

}  // namespace

GameLogWriter::~GameLogWriter() { Close(); }

bool GameLogWriter::Open(const std::string& path, std::string& error) {
    Close();
    file_ = std::fopen(path.c_str(), "w");
    if (file_ == nullptr) {
        error = std::strerror(errno);
        return false;
    }
    path_ = path;
    lastMode_ = -1;
    lastTeam_.clear();
    return true;
}

void GameLogWriter::WriteHeader(const Settings& settings, const std::vector<HeteroType>& types) {
    if (file_ == nullptr) return;
    const CoachParamSerializerV8 named;
    std::fprintf(file_, "ULG5\n%s\n%s\n", named.ServerParam(settings.server).c_str(),
                 named.PlayerParam(settings.player).c_str());
    for (std::size_t i = 0; i < types.size(); ++i) {
        std::fprintf(file_, "%s\n", named.PlayerType(static_cast<int>(i), types[i]).c_str());
    }
}

void GameLogWriter::WriteCycle(const Match& m) {
    if (file_ == nullptr) return;
    const int mode = static_cast<int>(m.Mode());
    if (mode != lastMode_) {
        std::fprintf(file_, "(playmode %d %s)\n", m.Time(), std::string(PlayModeText(m.Mode())).c_str());
        lastMode_ = mode;
    }
    const std::string team = TeamOrNull(m, 'l') + " " + TeamOrNull(m, 'r') + " " + std::to_string(m.Score('l')) +
                             " " + std::to_string(m.Score('r'));
    if (team != lastTeam_) {
        std::fprintf(file_, "(team %d %s)\n", m.Time(), team.c_str());
        lastTeam_ = team;
    }
    const std::string show = ShowLine(m);
    std::fputs(show.c_str(), file_);
    std::fputc('\n', file_);
}

void GameLogWriter::WriteMessage(int time, const std::string& text) {
    if (file_ == nullptr) return;
    std::fprintf(file_, "(msg %d 1 \"%s\")\n", time, text.c_str());
}

std::string GameLogWriter::ShowLine(const Match& m) {
    const BallBody& b = m.Ball();
    std::string s = "(show " + std::to_string(m.Time()) + " ((b) " + Num(b.pos.x) + " " + Num(b.pos.y) + " " +
                    Num(b.vel.x) + " " + Num(b.vel.y) + ")";
    for (char side : {'l', 'r'}) {
        for (int unum = 1; unum <= 11; ++unum) {
            const PlayerBody& p = m.Player(side, unum);
            if (!p.onField) continue;
            const CommandCounts& c = p.counts;
            s += std::string(" ((") + side + " " + std::to_string(unum) + ") " + std::to_string(p.typeId) +
                 " " + PlayerStateText(p) + " " + Num(p.pos.x) + " " + Num(p.pos.y) + " " + Num(p.vel.x) + " " +
                 Num(p.vel.y) + " " + Num(NormalizeAngle(p.body)) + " " + Num(p.neck) + " (v " +
                 (p.highQuality ? "h " : "l ") + WidthDegrees(p.viewWidth) + ") (s " + FormatNumber(p.stamina) +
                 " " + FormatNumber(p.effort) + " " + FormatNumber(p.recovery) + " " + FormatNumber(p.capacity) +
                 ") (c " + std::to_string(c.kick) + " " + std::to_string(c.dash) + " " + std::to_string(c.turn) +
                 " " + std::to_string(c.catchBall) + " " + std::to_string(c.move) + " " +
                 std::to_string(c.turnNeck) + " " + std::to_string(c.changeView) + " " + std::to_string(c.say) +
                 " 0 0 0))";
        }
    }
    s += ')';
    return s;
}

void GameLogWriter::Close(const std::string& finalPath) {
    if (file_ == nullptr) return;
    std::fclose(file_);
    file_ = nullptr;
    if (!finalPath.empty() && finalPath != path_ && std::rename(path_.c_str(), finalPath.c_str()) == 0) {
        path_ = finalPath;
    }
}

}  // namespace sim
