#pragma once

#include <QtGlobal>

class QTimer;

// The system's tick count in whole seconds (half to even).
qint32 TickSeconds();

// The two timers of the main window: the one-second accounting tick and the ten-second
// port monitor. The main window owns them and sets these pointers; tests set their own.
extern QTimer* tmrTimer;
extern QTimer* tmrComMonitor;

// Handler of tmrTimer: detection, then the accounting of the connection.
void AccountingTick();
