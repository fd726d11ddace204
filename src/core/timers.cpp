// SPDX-License-Identifier: MIT
#include "core/timers.h"

#include "core/tick.h"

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

void HandOverToTick()
{
    EnableTimer(tmrTimer, TickIntervalMs);
    DisableTimer(tmrComMonitor);
    AccountingTick();
}

void HandBackToMonitor()
{
    DisableTimer(tmrTimer);
    EnableTimer(tmrComMonitor, MonitorIntervalMs);
}
