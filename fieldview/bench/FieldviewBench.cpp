// fieldview's figures: opening and indexing a whole match's log, and one
// frame's paint at 1000 x 700. Each comes with a reference run on the same
// data (reading the file and finding its lines; filling the image), so the
// figure can be read as a ratio on a busy machine.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "FieldPainter.h"
#include "GameLogReader.h"
#include "SyntheticMatch.h"

using namespace fv;

namespace {

const std::string& LogPath()
{
    static const std::string path = [] {
        std::ifstream in(std::string(FIELDVIEW_TEST_DATA) + "/real-server-v6.rcg");
        std::ostringstream head;
        head << in.rdbuf();
        const std::string p =
            (std::filesystem::temp_directory_path() / ("fieldview-bench-" + std::to_string(::getpid()) + ".rcg"))
                .string();
        fvbench::WriteSyntheticMatch(head.str(), p);
        std::atexit([] { std::remove(LogPath().c_str()); });
        return p;
    }();
    return path;
}

void Gui()
{
    static int argc = 1;
    static char name[] = "fieldview_bench";
    static char* argv[] = {name, nullptr};
    if (QGuiApplication::instance() == nullptr) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QGuiApplication app(argc, argv);
    }
}

void BM_OpenAndIndex(benchmark::State& state)
{
    const std::string& path = LogPath();
    for (auto _ : state) {
        GameLog log;
        std::string error;
        if (!GameLogReader::ReadFile(path, log, error))
            state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(log.frames.data());
        state.counters["frames"] = log.FrameCount();
    }
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
}
BENCHMARK(BM_OpenAndIndex)->Unit(benchmark::kMillisecond);

// Reference: the same file read into memory and split into lines.
void BM_ReadLinesReference(benchmark::State& state)
{
    const std::string& path = LogPath();
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        std::string text(std::filesystem::file_size(path), '\0');
        const std::size_t got = std::fread(text.data(), 1, text.size(), f);
        std::fclose(f);
        std::size_t lines = 0;
        for (const char* p = text.data(); (p = static_cast<const char*>(std::memchr(p, '\n', text.data() + got - p)));
             ++p)
            ++lines;
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_ReadLinesReference)->Unit(benchmark::kMillisecond);

const MatchState& MidMatchFrame()
{
    static const MatchState frame = [] {
        GameLog log;
        std::string error;
        GameLogReader::ReadFile(LogPath(), log, error);
        return log.frames[static_cast<std::size_t>(log.FrameCount() / 2)];
    }();
    return frame;
}

void BM_PaintFrame(benchmark::State& state)
{
    Gui();
    const MatchState& frame = MidMatchFrame();
    QImage image(1000, 700, QImage::Format_RGB32);
    const SceneLayout layout = SceneLayout::For(1000, 700);
    const FieldPainter painter;
    for (auto _ : state) {
        QPainter p(&image);
        painter.Paint(p, layout, &frame);
        p.end();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PaintFrame)->Unit(benchmark::kMicrosecond);

// Reference: the same image only filled with the field's colour.
void BM_FillReference(benchmark::State& state)
{
    Gui();
    QImage image(1000, 700, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&image);
        p.fillRect(image.rect(), QColor(0x2e, 0x7d, 0x32));
        p.end();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FillReference)->Unit(benchmark::kMicrosecond);

} // namespace
