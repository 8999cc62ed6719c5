// Off-line replay of a full match (6000 cycles of see_global with 22 players
// and the hear messages) through the whole agent, as `coach -off_coach on`
// runs it without a display.
#include "CCoachSession.h"
#include "MatchLog.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

struct CountingSession : CCoachSession {
    explicit CountingSession(GameState& game) : CCoachSession(game) {}
    long lines = 0;
    void ShowMessage(const std::string&) override { ++lines; }
};

const std::string& MatchLogPath()
{
    static const std::string path = [] {
        std::string name = "/tmp/coach_bench_match_" + std::to_string(::getpid()) + ".log";
        std::FILE* out = std::fopen(name.c_str(), "w");
        WriteMatchLog(out, MatchLogOptions{});
        std::fclose(out);
        return name;
    }();
    return path;
}

void BM_ReplayFullMatch(benchmark::State& state)
{
    const std::string& path = MatchLogPath();
    long console = 0;
    for (auto _ : state) {
        GameState game;
        CountingSession session(game);
        CCoachAgent& agent = session.NewAgent();
        agent.off_coach = true;
        session.replayReader.OpenForRead(path);
        agent.ReplayFile();
        console = session.lines;
        benchmark::DoNotOptimize(game.time);
    }
    state.counters["console_lines"] = static_cast<double>(console);
    state.counters["cycles_per_s"] =
        benchmark::Counter(6000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReplayFullMatch)->Unit(benchmark::kMillisecond);

} // namespace
