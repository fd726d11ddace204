#pragma once

// What every test starts from: each module's globals back at their start values with the
// fake platform fresh, the record of a program that was set up before, and the main
// window's two timers for tests that run the tick without the window.

#include "blackbox/blackboxlog.h"
#include "core/calendar.h"
#include "core/counterview.h"
#include "core/problems.h"
#include "core/state.h"
#include "core/tick.h"
#include "dialogs/warnings.h"
#include "display/digits.h"
#include "mainwin/frmOrvane.h"
#include "mainwin/menubar.h"
#include "mainwin/title.h"
#include "mainwin/tray.h"
#include "platform/fake/fake.h"
#include "settings/settings.h"
#include "support/files.h"
#include "support/records.h"

#include <QCoreApplication>
#include <QTimer>

inline void ResetAllGlobals()
{
    fake::Reset();
    ResetStateGlobals();
    ResetTickGlobals();
    ResetTitleGlobals();
    ResetDigitRows();
    ResetMenuBarGlobals();
    ResetTrayGlobals();
    ResetMainWindowGlobals();
    ResetWarnings();
    ResetFileProblems();
    ResetCalendarGlobals();
    ResetBlackBoxGlobals();
    ResetSettingsGlobals();
    SetView(nullptr);
}

// The main window's two timers, stopped, hooked to the globals for one test.
struct MainWindowTimers {
    QTimer tick;
    QTimer monitor;

    MainWindowTimers()
    {
        tmrTimer = &tick;
        tmrComMonitor = &monitor;
    }
    ~MainWindowTimers() { ResetTickGlobals(); }
    MainWindowTimers(const MainWindowTimers&) = delete;
    MainWindowTimers& operator=(const MainWindowTimers&) = delete;
};

// Start-up leaves its first look at the port to the event loop; tests run it here.
inline void RunFirstPortCheck()
{
    QCoreApplication::processEvents();
}
