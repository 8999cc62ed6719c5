// Any bytes as a game log, as a show message and as a monitor's datagram:
// no crash, no undefined behaviour, and the log's indexes stay consistent.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "GameLogReader.h"
#include "MonitorSession.h"
#include "ShowParser.h"
#include "Trails.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fv::GameLog log;
    std::string error;
    if (fv::GameLogReader::ReadText(text, log, error)) {
        for (std::size_t i = 1; i < log.frames.size(); ++i) {
            if (log.frames[i].time < log.frames[i - 1].time)
                std::abort();
        }
        for (int g : log.goalFrames) {
            if (g < 0 || g >= log.FrameCount())
                std::abort();
        }
        if (!log.Empty())
            fv::CollectTrails(log, log.frames.front().time, log.frames.back().time, 0);
    }
    fv::MatchState state;
    fv::ShowParseInfo info;
    fv::ParseShow(text, state, info, error);
    fv::MonitorSession session;
    session.Start(0);
    session.OnDatagram(text, 1000, 10);
    session.OnDatagram(text, 1000, 20);
    return 0;
}
