// Placeholder: replaced by the accounting tick.
#include "core/tick.h"
QTimer* tmrTimer = nullptr;
QTimer* tmrComMonitor = nullptr;
qint32 TickSeconds() { return 0; }
void AccountingTick() {}
