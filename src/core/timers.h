// SPDX-License-Identifier: MIT
#pragma once

// The main window's two timers: the one-second accounting tick and the ten-second port
// monitor. Once start-up is over exactly one of them runs: the monitor hands over to the
// tick when it finds a connection, and the tick hands back when the connection is gone.
// The main window owns the timers and sets these pointers; tests set their own.

class QTimer;

constexpr int TickIntervalMs = 1000;
constexpr int MonitorIntervalMs = 10000;

extern QTimer* tmrTimer;
extern QTimer* tmrComMonitor;

// Enabling a timer restarts its interval; a timer not set yet is skipped.
void EnableTimer(QTimer* timer, int intervalMs);
void DisableTimer(QTimer* timer);

// Enables the tick and disables the monitor, then runs the tick at once.
void HandOverToTick();
// Disables the tick and enables the monitor, which waits on the chosen source's events
// where it can (waiting.h).
void HandBackToMonitor();
