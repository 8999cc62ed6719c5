#include "ClientWindow.h"

#include "CMessageRecord.h"
#include "CQuitOnSignal.h"
#include "CSeeTrace.h"
#include "ClientDlg.h"

#include <QApplication>

#include <iostream>

int RunWindow(int& argc, char** argv, const ClientLaunch& launch)
{
    // Help and a bad command line are answered on the terminal, as by client.
    if (launch.options.help || !launch.options.error.empty()) {
        std::cout << launch.message;
        std::cerr << launch.error;
        return launch.exitCode;
    }
    QApplication app(argc, argv);
    // From here on SIGINT and SIGTERM end the application's own loop: the
    // dialog may connect while it is built, and a signal that comes before
    // the loop runs waits in the notifier's pipe.
    CQuitOnSignal quit(app);

    CSeeTraceFile trace;
    if (!launch.options.traceFile.empty() && !trace.Open(launch.options.traceFile, std::cerr))
        return 1;
    CMessageRecordFile record;
    if (!launch.options.recordFile.empty() && !record.Open(launch.options.recordFile, std::cerr))
        return 1;

    CClientDlg dialog(launch.choice);
    dialog.SetServerWait(launch.options.serverWaitSeconds);
    dialog.Runner().SetSynchMode(launch.options.synch);
    if (trace.Trace())
        dialog.AddPlayerMonitor(trace.Trace());
    if (record.Record())
        dialog.AddPlayerMonitor(record.Record());
    // The process lives as long as the dialog: closing it (or Escape) is the
    // last window closing, which ends the loop. The application's own loop,
    // not the dialog's, so that SIGINT and SIGTERM end it too.
    dialog.show();
    app.exec();
    if (trace.Trace())
        dialog.RemovePlayerMonitor(trace.Trace());
    if (record.Record())
        dialog.RemovePlayerMonitor(record.Record());
    return 0;
}
