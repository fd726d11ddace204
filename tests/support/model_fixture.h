// SPDX-License-Identifier: MIT
#pragma once

// What every test of the model starts from: each model module's globals back at their start
// values with the fake platform fresh, nobody watching the counting, and the main window's
// two timers for tests that run the tick without the window. No window header: these tests
// link the model alone.

#include "blackbox/blackboxlog.h"
#include "core/calendar.h"
#include "core/counterview.h"
#include "core/problems.h"
#include "core/state.h"
#include "core/tick.h"
#include "data/datacounts.h"
#include "plan/thresholds.h"
#include "platform/fake/fake.h"
#include "settings/settings.h"
#include "support/files.h"
#include "support/records.h"

#include <QCoreApplication>
#include <QTimer>

inline void ResetModelGlobals()
{
    fake::Reset();
    ResetStateGlobals();
    ResetTickGlobals();
    ResetFileProblems();
    ResetCalendarGlobals();
    ResetBlackBoxGlobals();
    ResetSettingsGlobals();
    ResetDataGlobals();
    ResetPlanGlobals();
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
