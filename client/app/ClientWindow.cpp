#include "ClientWindow.h"

#include "CQuitOnSignal.h"
#include "CSeeTrace.h"
#include "ClientDlg.h"

#include <QApplication>

#include <fstream>
#include <iostream>
#include <memory>

int RunWindow(int& argc, char** argv, const ClientLaunch& launch)
{
    // Help and a bad command line are answered on the terminal, as by client.
    if (launch.options.help || !launch.options.error.empty()) {
        std::cout << launch.message;
        std::cerr << launch.error;
        return launch.exitCode;
    }
    QApplication app(argc, argv);

    std::ofstream traceFile;
    std::unique_ptr<CSeeTrace> trace;
    if (!launch.options.traceFile.empty()) {
        traceFile.open(launch.options.traceFile, std::ios::trunc);
        if (!traceFile) {
            std::cerr << "client: cannot write the trace file " << launch.options.traceFile << "\n";
            return 1;
        }
        trace = std::make_unique<CSeeTrace>(traceFile);
    }

    CClientDlg dialog(launch.choice);
    if (trace)
        dialog.AddPlayerMonitor(trace.get());
    // The process lives as long as the dialog: closing it (or Escape) is the
    // last window closing, which ends the loop. The application's own loop,
    // not the dialog's, so that SIGINT and SIGTERM end it too.
    CQuitOnSignal quit(app);
    dialog.show();
    app.exec();
    if (trace)
        dialog.RemovePlayerMonitor(trace.get());
    return 0;
}
