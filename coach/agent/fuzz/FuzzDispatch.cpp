// HandleMessage on arbitrary bytes: each line of the input is one datagram
// to the same agent, so that state built by earlier messages (side, team
// names, player types, play mode) is exercised by later ones.
#include "CCoachAgent.h"
#include "FuzzHost.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    GameState game;
    NullHost host;
    CCoachAgent agent(&host, game);
    agent.init_change_player_type = true;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    while (!input.empty()) {
        std::size_t end = input.find('\n');
        std::string_view line = input.substr(0, end);
        agent.HandleMessage(line);
        if (end == std::string_view::npos)
            break;
        input.remove_prefix(end + 1);
    }
    return 0;
}
