// Feeds arbitrary datagrams to the server core: init ports, then the
// channels of connected players (versions 5 and 18), a coach and a monitor,
// with cycles in between; the text log writes every command, and every
// player gets the fullstate of whatever state the datagrams made.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "../tests/FakeTransport.h"
#include "SimServer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    sim::Settings settings;
    settings.server.game_logging = false;
    settings.player.player_types = 3;
    settings.server.fullstate_l = true;
    settings.server.fullstate_r = true;
    FakeTransport transport;
    sim::SimServer server(settings, transport, 1);
    const sim::Endpoint a{0x7f000001u, 40001}, b{0x7f000001u, 40002}, c{0x7f000001u, 40003};
    const sim::Endpoint d{0x7f000001u, 40004}, e{0x7f000001u, 40005};
    sim::TextLogWriter textLog;
    std::string error;
    if (textLog.Open("/dev/null", error))
        server.SetTextLog(&textLog);
    server.OnInitDatagram(sim::InitPort::Player, a, "(init Reds (version 5) (goalie))");
    server.OnInitDatagram(sim::InitPort::Player, b, "(init Blues (version 5))");
    server.OnInitDatagram(sim::InitPort::Coach, c, "(init Reds (version 7))");
    server.OnInitDatagram(sim::InitPort::Player, d, "(init Blues (version 18))");
    server.OnInitDatagram(sim::InitPort::Player, e, "(dispinit version 5)");
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // Split at newlines: each piece goes to a different door, in turn (the
    // seeds corpus/v18-captured-*.txt put datagrams the field's base team
    // sent in the captures at the 5th door, that of the version 18 player).
    std::size_t start = 0;
    int piece = 0;
    while (start <= input.size()) {
        const std::size_t end = std::min(input.find('\n', start), input.size());
        const std::string_view text = input.substr(start, end - start);
        switch (piece++ % 7) {
        case 0: server.OnInitDatagram(sim::InitPort::Player, {0x7f000001u, 50000}, text); break;
        case 1: server.OnChannelDatagram(1, a, text); break;
        case 2: server.OnChannelDatagram(3, c, text); break;
        case 3: server.OnInitDatagram(sim::InitPort::Coach, {0x7f000001u, 50001}, text); break;
        case 4: server.OnChannelDatagram(4, d, text); break;
        case 5: server.OnChannelDatagram(5, e, text); break;
        default: server.OnInitDatagram(sim::InitPort::Player, b, text); break;
        }
        server.RunNextEvent();
        start = end + 1;
    }
    return 0;
}
