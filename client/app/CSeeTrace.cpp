#include "CSeeTrace.h"

#include "CPlayer.h"

#include <cstdio>

CSeeTrace::CSeeTrace(std::ostream& out) : out_(out)
{
    out_ << "# cycle bodyDirection headAngle selfX selfY ballX ballY commands\n";
}

void CSeeTrace::OnCommand(const CPlayer&, const std::string& text, bool)
{
    if (!inSee_)
        return;
    commands_ += ' ';
    commands_ += text;
}

void CSeeTrace::OnSeeLocalised(const CPlayer&)
{
    inSee_ = true;
    commands_.clear();
}

void CSeeTrace::OnSeeDecided(const CPlayer& player)
{
    char numbers[256];
    std::snprintf(numbers, sizeof numbers, "%d %.3f %.3f %.3f %.3f %.3f %.3f", player.world.game.seeTime,
                  player.bodyDirection, player.headAngle, player.selfX, player.selfY, player.ballX, player.ballY);
    // Each line goes out whole at once, so that the trace can be followed
    // while the match runs and nothing is lost when the process is killed.
    out_ << numbers << commands_ << '\n' << std::flush;
    inSee_ = false;
    commands_.clear();
    ++lines_;
}

bool CSeeTraceFile::Open(const std::string& path, std::ostream& err)
{
    file_.open(path, std::ios::trunc);
    if (!file_) {
        err << "client: cannot write the trace file " << path << "\n";
        return false;
    }
    trace_ = std::make_unique<CSeeTrace>(file_);
    return true;
}
