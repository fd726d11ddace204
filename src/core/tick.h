// SPDX-License-Identifier: MIT
#pragma once

// The accounting tick: once a second while a connection is watched, detection first,
// then the counting of the session, day and month.

#include "core/timers.h"

#include <QtGlobal>

// The system's tick count in whole seconds (half to even), from a 64-bit monotonic
// clock, so that it never stops or wraps while the machine runs.
qint32 TickSeconds();

// A periodic save every this many ticks with a connection present.
constexpr qint16 TicksPerSave = 160;

// Handler of tmrTimer: detection, then the accounting of the connection. It runs while
// the program's message boxes are open too, so a connection that starts or ends meanwhile
// is seen at once; the question whether to time a new connection waits for the user
// without holding it.
void AccountingTick();

// Forgets the timers (the pointers go back to null) and the early warnings given.
void ResetTickGlobals();
