#pragma once

// Finding a connection: the port monitor, the detection steps at the start of each tick,
// and the start of the name-lookup service.

// Starts the lookup service and reads the host name; on failure shows its message and
// returns false (the program must then end).
bool StartWinsock();

// Handler of tmrComMonitor.
void MonitorPort();

// Steps D1 to D3, the first stage of every tick.
void DetectConnection();

// Enables the tick and disables the monitor, then runs the tick at once.
void HandOverToTick();
// Disables the tick and enables the monitor.
void HandBackToMonitor();
