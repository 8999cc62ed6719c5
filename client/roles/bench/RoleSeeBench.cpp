// The whole see path of each role inside the process: ProcessMessage on a
// typical version 5 see message of 25 objects, the localisation, the role's
// decision and the building of its command (the transport is closed, so
// nothing is sent).

#include "RoleFactory.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

const std::string kSee =
    "(see 12 ((flag c) 11.1 -36 -0.222 -0.9) ((flag c t) 40.4 -61) ((flag r t) 73.7 -41) ((flag r b) 68.7 14)"
    " ((flag g r b) 62.8 -8) ((goal r) 62.8 -14) ((flag g r t) 63.4 -20) ((flag p r b) 52.5 8)"
    " ((flag p r c) 46.1 -16) ((flag p r t) 49.9 -39) ((flag t r 10) 46.1 -65) ((flag t r 20) 52.5 -56)"
    " ((flag t r 30) 59.7 -49) ((flag b r 20) 45.2 38) ((flag b r 30) 53.5 31) ((flag r 0) 67.4 -14)"
    " ((flag r t 10) 69.4 -22) ((flag r t 20) 72.2 -30) ((flag r b 10) 66.7 -5) ((flag r b 20) 67.4 3)"
    " ((ball) 11 -3 0.22 0.2) ((player Mine 7) 14.9 1 -0.298 -0.2 0 30) ((player Opp) 27.1 -27)"
    " ((player) 40.4 -11) ((line r) 63.4 80))";

void SeePath(benchmark::State& state)
{
    auto player = CreateRolePlayer(static_cast<int>(state.range(0)));
    player->world.game.teamName = "perfTeam";
    player->ProcessMessage("(init l 2 before_kick_off)");
    player->ProcessMessage("(sense_body 0 (view_mode high normal) (stamina 8000 1) (speed 0) (head_angle 0)"
                           " (kick 0) (dash 0) (turn 0) (say 0) (turn_neck 0))");
    player->ProcessMessage("(hear 0 referee play_on)");
    for (auto _ : state) {
        player->ProcessMessage(kSee);
        benchmark::DoNotOptimize(player->ballX);
    }
    state.counters["commands"] = benchmark::Counter(player->dashCount + player->turnCount + player->kickCount);
}

BENCHMARK(SeePath)->DenseRange(0, 4)->ArgName("role");

} // namespace
