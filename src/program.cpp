// SPDX-License-Identifier: MIT
#include "commands.h"
#include "core/commandline.h"
#include "core/language.h"
#include "mainwin/frmOrvane.h"
#include "mainwin/sessionend.h"
#include "mainwin/tray.h"
#include "platform/platform.h"
#include "status/statusserver.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// The program proper, loaded by the small `orvane` executable (launcher.cpp) when it is to
// run as the tray program.

namespace {

bool Set(const char* variable)
{
    const char* value = std::getenv(variable);
    return value && *value;
}

// Nothing for Qt to show the icon and the windows on: no X display, no Wayland compositor and
// no platform chosen by hand (QT_QPA_PLATFORM, -platform). Qt would abort, telling the user
// to reinstall; the missing piece is named instead.
bool NoDisplay(int argc, char* argv[])
{
    if (Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("QT_QPA_PLATFORM"))
        return false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strncmp(argv[i], "-platform=", 10) == 0 ||
            std::strcmp(argv[i], "--platform") == 0 || std::strncmp(argv[i], "--platform=", 11) == 0)
            return false;
    }
    return true;
}

} // namespace

extern "C" __attribute__((visibility("default"))) int OrvaneProgramMain(int argc, char* argv[])
{
    if (const int exitCode = AnswerEarlyCommand(argc, argv); exitCode >= 0)
        return exitCode;
    if (NoDisplay(argc, argv)) {
        std::fputs("orvane: no display to run on: neither DISPLAY (X11) nor WAYLAND_DISPLAY is set.\n"
                   "Start Orvane from your desktop session, or see `orvane --help` for the commands that\n"
                   "need no display (--status, --report).\n",
                   stderr);
        return 2;
    }

    // Before Qt can open the session bus: its accessibility bridge does so as the first window
    // is made, and would wait there for good on a bus that never answers.
    platform::CheckSessionBus();
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Windows"));
    QApplication::setApplicationName(QStringLiteral("Orvane"));
    QApplication::setApplicationVersion(Version());
    InstallTranslations(platform::TranslationsFolder());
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
        OnShowRequest(ShowMainWindow);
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
