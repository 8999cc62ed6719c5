// Cost of the server's own work per cycle with ten players and two coaches:
// the step (physics, referee, sense_body, see_global, game log line) and a
// visual tick (ten see messages); the argument is the number of monitors
// watching (a show each per cycle), 0 for the figure without.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "../tests/FakeTransport.h"
#include "GameLogWriter.h"
#include "SimServer.h"

namespace {

struct Setup {
    explicit Setup(int monitors) : server(Settings(), transport, 3)
    {
        const char* teams[] = {"Reds", "Blues"};
        int port = 41000;
        for (const char* team : teams) {
            for (int i = 0; i < 5; ++i) {
                std::string init = std::string("(init ") + team + " (version 5)" + (i == 0 ? " (goalie))" : ")");
                server.OnInitDatagram(sim::InitPort::Player, {0x7f000001u, static_cast<std::uint16_t>(port++)}, init);
            }
        }
        for (const char* team : teams) {
            const int ch = transport.nextChannel;
            const sim::Endpoint peer{0x7f000001u, static_cast<std::uint16_t>(port++)};
            server.OnInitDatagram(sim::InitPort::Coach, peer, std::string("(init ") + team + " (version 7))");
            server.OnChannelDatagram(ch, peer, "(eye on)");
        }
        for (int i = 0; i < monitors; ++i) {
            server.OnInitDatagram(sim::InitPort::Player, {0x7f000001u, static_cast<std::uint16_t>(port++)},
                                  "(dispinit version " + std::to_string(i % 2 == 0 ? 5 : 4) + ")");
        }
        std::string error;
        log.Open("/dev/null", error);
        server.SetLog(&log);
        server.GetMatch().KickOff('l');
        for (int u = 1; u <= 5; ++u) {
            server.GetMatch().Player('l', u).pos = {-10.0 * u, 5.0 * u - 15};
            server.GetMatch().Player('r', u).pos = {10.0 * u, 15 - 5.0 * u};
        }
    }
    static sim::Settings Settings()
    {
        sim::Settings s;
        s.server.game_logging = true;
        return s;
    }
    void Clear()
    {
        for (auto& [ch, v] : transport.sent)
            v.clear();
    }
    FakeTransport transport;
    sim::SimServer server;
    sim::GameLogWriter log;
};

void BM_Cycle(benchmark::State& state)
{
    Setup s(static_cast<int>(state.range(0)));
    long events = 0;
    for (auto _ : state) {
        // One cycle: its step and the visual ticks until the next step.
        const long steps = s.server.GetMatch().Steps();
        while (s.server.GetMatch().Steps() == steps) {
            s.server.RunNextEvent();
            ++events;
        }
        s.Clear();
    }
    state.counters["events/cycle"] = benchmark::Counter(static_cast<double>(events) / state.iterations());
}
BENCHMARK(BM_Cycle)->Arg(0)->Arg(8)->Unit(benchmark::kMicrosecond);

} // namespace
