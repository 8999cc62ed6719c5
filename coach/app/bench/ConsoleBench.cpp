// The console's cost per line: putting a line at the top must not grow with
// the number of lines already shown. Each case fills the console with N
// lines first, then measures ShowMessage; a second benchmark shows a whole
// match's worth of lines with the window painting as it would on screen.
#include "CCoachDoc.h"
#include "CCoachView.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

std::string ConsoleLine(int i)
{
    return std::string("t")
        .append(std::to_string(i))
        .append("\tSend:(say (freeform "
                "\"0wPnK4dExXaB3cD4eF5gH6iJ7kL8mN9oP0qR1sT2uV3wX4yZ5aB6cD7eF8gH9iJ0kL1mN2oP3qR4sT5uV6wX7yZ8aB9cD0eF1gH2"
                "\"))");
}

struct Console {
    GameState game;
    CCoachView view;
    CCoachDoc document{game};
    explicit Console(int lines)
    {
        document.Attach(&view, nullptr);
        document.OnNewDocument();
        view.resize(1000, 400);
        view.show();
        for (int i = 0; i < lines; ++i)
            document.ShowMessage(ConsoleLine(i));
        QApplication::processEvents();
    }
};

void BM_ShowMessageOnTop(benchmark::State& state)
{
    Console console(static_cast<int>(state.range(0)));
    int i = 0;
    for (auto _ : state)
        console.document.ShowMessage(ConsoleLine(i++));
    state.counters["lines_before"] = static_cast<double>(state.range(0));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ShowMessageOnTop)->Arg(0)->Arg(1000)->Arg(5000)->Arg(20000)->Arg(50000)->Unit(benchmark::kMicrosecond);

// A match's console: 5000 lines arriving ten at a time (one server message's
// worth), with the window repainting after each message.
void BM_MatchOfLinesWithPainting(benchmark::State& state)
{
    for (auto _ : state) {
        Console console(0);
        for (int i = 0; i < 5000; ++i) {
            console.document.ShowMessage(ConsoleLine(i));
            if (i % 10 == 9) {
                console.view.viewport()->repaint();
                QApplication::processEvents();
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_MatchOfLinesWithPainting)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
