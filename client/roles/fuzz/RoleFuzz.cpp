// Feeds arbitrary bytes to the five roles as a run of server messages (one
// per line, the first byte picks the role), after a start that makes every
// role active: nothing a server could send may crash a player, read out of
// bounds or hit undefined behaviour in its localisation or its decisions,
// and no command it sends may carry a number outside the server's ranges
// (no "nan", no "inf", no endless digits).

#include "CPlayerMonitor.h"
#include "RoleFactory.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

class CommandCheck : public CPlayerMonitor {
public:
    void OnCommand(const CPlayer&, const std::string& text, bool) override
    {
        // The longest number a command can carry is "-180.000000"; a kick
        // or a move carries two.
        if (text.find("nan") != std::string::npos || text.find("inf") != std::string::npos ||
            (text.compare(0, 6, "(init ") != 0 && text.size() > 40))
            __builtin_trap();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    auto player = CreateRolePlayer(data[0] % 5);
    CommandCheck check;
    player->AddMonitor(&check);
    player->world.game.teamName = "fuzz";
    player->ProcessMessage(data[0] & 0x80 ? "(init r 1 play_on)" : "(init l 1 before_kick_off)");
    player->ProcessMessage("(sense_body 0 (view_mode high normal) (stamina 8000 1) (speed 0) (head_angle 0)"
                           " (kick 0) (dash 0) (turn 0) (say 0) (turn_neck 0))");
    player->ProcessMessage("(hear 0 referee play_on)");
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        player->ProcessMessage(text.substr(start, end - start));
        start = end + 1;
    }
    player->RemoveMonitor(&check);
    return 0;
}
