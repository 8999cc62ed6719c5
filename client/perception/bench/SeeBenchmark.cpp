// The see path of a player: parsing a typical version 5 see message of 25
// objects and localising from it, as the player does for every visual
// message. Also counts heap allocations in the steady state, which should
// be none: the token lists keep their capacity and every token fits the
// string's inline buffer.
#include "CMessageParser.h"
#include "CWorldModel.h"
#include "SelfEstimate.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> gAllocations{0};

// 25 objects: 15 flags, a goal, the ball, 7 players, a line.
constexpr const char* kTypicalSee =
    "(see 345 ((flag c) 11.1 -36 -0.222 -0.9) ((flag c t) 39.6 -51) ((flag r t) 73.7 -41)"
    " ((flag r b) 68.7 14) ((flag g r b) 62.8 -8) ((goal r) 62.8 -14) ((flag g r t) 63.4 -20)"
    " ((flag p r b) 50.4 6) ((flag p r c) 46.1 -16) ((flag p r t) 51.9 -38)"
    " ((flag t r 20) 51.9 -45) ((flag t r 30) 58 -40) ((flag b r 20) 45.2 38)"
    " ((flag b r 30) 52.5 31) ((flag r 0) 67.4 -14) ((flag r t 10) 68 -22)"
    " ((ball) 11 -36 0.22 0.2) ((player Mine 7) 14.9 1 -0.298 -0.2 0 30)"
    " ((player Mine 9) 18.2 -20 0.182 0.4 -45 -45) ((player Opp 4) 16.4 12 0 0.3 170 -170)"
    " ((player Opp 2 goalie) 19.7 -30 -0.2 0 90 90) ((player Opp) 27.1 -27) ((player Opp) 33.1 8)"
    " ((player) 40.4 -11) ((line r) 63.4 80))";

void BM_ParseAndLocalise(benchmark::State& state)
{
    CWorldModel world;
    world.game.teamName = "Mine";
    world.game.side = 'l';
    world.body.headAngle = -20;
    CMessageParser parser(&world);
    SelfEstimate estimate;
    parser.Parse(kTypicalSee); // warm the buffers
    const long before = gAllocations.load();
    for (auto _ : state) {
        const char kind = parser.Parse(kTypicalSee);
        estimate = Localise(world, estimate);
        benchmark::DoNotOptimize(kind);
        benchmark::DoNotOptimize(estimate);
    }
    state.counters["allocs_per_see"] =
        benchmark::Counter(static_cast<double>(gAllocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ParseAndLocalise)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ParseOnly(benchmark::State& state)
{
    CWorldModel world;
    CMessageParser parser(&world);
    for (auto _ : state)
        benchmark::DoNotOptimize(parser.Parse(kTypicalSee));
}
BENCHMARK(BM_ParseOnly);

void BM_LocaliseOnly(benchmark::State& state)
{
    CWorldModel world;
    world.game.side = 'l';
    CMessageParser parser(&world);
    parser.Parse(kTypicalSee);
    SelfEstimate estimate;
    for (auto _ : state) {
        estimate = Localise(world, estimate);
        benchmark::DoNotOptimize(estimate);
    }
}
BENCHMARK(BM_LocaliseOnly);

} // namespace

// Counting replacements of the global allocation functions. GCC takes the
// malloc/free pair for a mismatch with the default operator new.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size)
{
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
