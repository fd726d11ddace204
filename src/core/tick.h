#pragma once

// The accounting tick: once a second while a connection is watched, detection first,
// then the counting of the session, day and month.

#include <QtGlobal>

class QTimer;

// The system's tick count in whole seconds (half to even), from a 64-bit monotonic
// clock, so that it never stops or wraps while the machine runs.
qint32 TickSeconds();

constexpr int TickIntervalMs = 1000;
constexpr int MonitorIntervalMs = 10000;
// A periodic save every this many ticks with a connection present.
constexpr qint16 TicksPerSave = 160;

// The two timers of the main window: the one-second accounting tick and the ten-second
// port monitor. The main window owns them and sets these pointers; tests set their own.
extern QTimer* tmrTimer;
extern QTimer* tmrComMonitor;

// Handler of tmrTimer: detection, then the accounting of the connection. It runs while
// the program's message boxes are open too, so a connection that starts or ends meanwhile
// is seen at once; the question whether to time a new connection waits for the user
// without holding it.
void AccountingTick();
// True while a tick runs.
bool TickRunning();

// Enabling a timer restarts its interval; a timer not set yet is skipped.
void EnableTimer(QTimer* timer, int intervalMs);
void DisableTimer(QTimer* timer);

// Forgets the timers (the pointers go back to null) and the early warnings given.
void ResetTickGlobals();
