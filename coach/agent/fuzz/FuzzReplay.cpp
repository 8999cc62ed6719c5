// An arbitrary message log replayed off-line through the whole agent.
#include "CCoachSession.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // fmemopen may refuse a size of zero.
    if (size == 0)
        return 0;
    // fmemopen needs a writable buffer and reads from it directly, so the copy is declared before
    // the session and outlives it.
    std::string contents(reinterpret_cast<const char*>(data), size);
    std::FILE* file = fmemopen(contents.data(), contents.size(), "r");
    if (!file)
        return 0;
    GameState game;
    CCoachSession session(game);
    CCoachAgent& agent = session.NewAgent();
    agent.off_coach = true;
    agent.init_change_player_type = true;
    // The stream is handed over here, and this function does not close it itself.
    session.replayReader.Adopt(file);
    agent.ReplayFile();
    session.Close();
    return 0;
}
