// The cost of one display tick of the client's window while the player
// plays: the cycle, both message lists and the whole statistics area
// change on every tick, as they do during a match. Run on the offscreen
// platform unless QT_QPA_PLATFORM says otherwise.
//
// A match has 6000 cycles and the timer ticks every 100 ms, so the lists
// grow by about 6000 entries each; the iteration count is fixed to that.

#include "CPlayer.h"
#include "CScriptedServer.h"
#include "ClientDlg.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

QApplication& App()
{
    static int argc = 1;
    static char name[] = "client_dialog_bench";
    static char* argv[] = {name, nullptr};
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (std::getenv("XDG_RUNTIME_DIR") == nullptr) {
        static std::string dir = QDir::tempPath().toStdString() + "/client-dialog-bench-XXXXXX";
        if (mkdtemp(dir.data()) != nullptr)
            setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    }
    static QApplication app(argc, argv);
    return app;
}

// A dialog whose player is connected to a scripted server, statistics open.
struct PlayingDialog {
    CScriptedServer server;
    std::unique_ptr<CClientDlg> dialog;

    explicit PlayingDialog(bool statsShown)
    {
        StartupChoice choice;
        choice.settings.host = "127.0.0.1";
        choice.settings.port = std::to_string(server.Port());
        choice.settings.statsShown = statsShown;
        server.Script("(init", {"(init l 2 before_kick_off)"});
        dialog = std::make_unique<CClientDlg>(choice);
        dialog->show();
        dialog->findChild<QPushButton*>(QStringLiteral("startButton"))->click();
        SpinUntil([&] { return dialog->Runner().ConnectedShown(); }, 5000);
    }
};

void Change(CPlayer& player, int tick)
{
    player.world.game.seeTime = tick;
    player.lastSent = "(dash " + std::to_string(tick % 100) + ".000000)";
    player.refereeText = (tick % 50 == 0) ? "play_on" : "EMPTY";
    player.world.body.stamina = 4000 - tick % 3000;
    player.world.body.speed = (tick % 60) / 100.0;
    player.bodyDirection = tick % 360 - 180.5;
    player.selfX = (tick % 100) - 50.25;
    player.selfY = (tick % 60) - 30.75;
    player.ballX = (tick % 90) - 45.0;
    player.ballY = (tick % 40) - 20.0;
    player.world.ball.distance = tick % 70;
    player.world.ball.direction = tick % 90 - 45;
    player.world.goals[0].side = 'l';
    player.world.goals[0].distance = tick % 110;
    player.world.goals[1].side = 'r';
    player.world.goals[1].direction = tick % 80 - 40;
    player.dashCount = tick;
    player.world.body.dashCount = tick - tick % 7;
    player.turnCount = tick / 3;
    player.kickCount = tick / 11;
}

void BM_DisplayTick(benchmark::State& state)
{
    App();
    PlayingDialog playing(state.range(0) != 0);
    CClientDlg& dialog = *playing.dialog;
    CPlayer& player = dialog.Runner().Selected();
    int tick = 0;
    for (auto _ : state) {
        Change(player, ++tick);
        dialog.OnTimer();
        // Paint what changed, as the event loop would before the next tick.
        QCoreApplication::processEvents();
    }
    state.SetLabel(state.range(0) != 0 ? "statistics open, lists growing" : "statistics closed, lists growing");
}
BENCHMARK(BM_DisplayTick)->Arg(1)->Arg(0)->Iterations(6000)->Unit(benchmark::kMicrosecond);

} // namespace
