// SPDX-License-Identifier: MIT
#include "core/timers.h"

#include "core/tick.h"
#include "core/waiting.h"

#include <QTimer>

QTimer* tmrTimer = nullptr;
QTimer* tmrComMonitor = nullptr;

void EnableTimer(QTimer* timer, int intervalMs)
{
    if (timer)
        timer->start(intervalMs);
}

void DisableTimer(QTimer* timer)
{
    if (timer)
        timer->stop();
}

// The monitor stops and its watch is dropped before the tick that runs at once, so a connection
// just found is counted without waiting a full second.
void HandOverToTick()
{
    EnableTimer(tmrTimer, TickIntervalMs);
    DisableTimer(tmrComMonitor);
    StopWaiting();
    AccountingTick();
}

void HandBackToMonitor()
{
    // The tick stops before the monitor starts, so the two timers never run together.
    DisableTimer(tmrTimer);
    StartMonitor();
}
