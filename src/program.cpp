#include "commands.h"
#include "core/commandline.h"
#include "mainwin/frmOrvane.h"
#include "mainwin/sessionend.h"
#include "platform/platform.h"
#include "status/statusserver.h"

#include <QApplication>

// The program proper, loaded by the small `orvane` executable (launcher.cpp) when it is to
// run as the tray program.

extern "C" __attribute__((visibility("default"))) int OrvaneProgramMain(int argc, char* argv[])
{
    if (const int exitCode = AnswerEarlyCommand(argc, argv); exitCode >= 0)
        return exitCode;

    // Before Qt can open the session bus: its accessibility bridge does so as the first window
    // is made, and would wait there for good on a bus that never answers.
    platform::CheckSessionBus();
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Windows"));
    QApplication::setApplicationName(QStringLiteral("Orvane"));
    QApplication::setApplicationVersion(Version());
    // Lets the desktop match the windows and notifications to the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("orvane"));
    // The program lives in the notification area; its windows come and go.
    QApplication::setQuitOnLastWindowClosed(false);

    frmOrvane window;
    // From the first moment, so that a signal during the start-up dialogs is not lost.
    WatchForSessionEnd(&window);
    switch (window.Form_Load(QApplication::arguments().mid(1))) {
    case LoadResult::Running:
        // `orvane --status` is answered from now on, by this copy only. Started here, by the
        // program itself, so that windows made in tests never listen in the user's runtime folder.
        StartStatusServer();
        break;
    case LoadResult::OtherCopy:
    case LoadResult::Ended:
        return 0;
    case LoadResult::NoWinsock:
        return 1;
    }
    return QApplication::exec();
}
