// Placeholder: replaced by the connection detection.
#include "core/detection.h"
bool StartWinsock() { return true; }
void MonitorPort() {}
void DetectConnection() {}
void HandOverToTick() {}
void HandBackToMonitor() {}
