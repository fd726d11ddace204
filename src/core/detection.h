// SPDX-License-Identifier: MIT
#pragma once

// Finding a connection: the port monitor, the detection steps at the start of each tick,
// and the start of the name-lookup service.

#include <QtGlobal>

// The main window as the lookup replies address it; replies for any other window are
// not the tick's business.
constexpr quintptr MainWindowHandle = 1;

// Starts the lookup service and reads the host name; on failure shows its message and
// returns false (the program must then end).
bool StartWinsock();

// Handler of tmrComMonitor: tests the source chosen in the Options (the serial port, a
// network interface, the metered connection), also while a message box is open. Returns
// at once while a tick runs.
void MonitorPort();

// Steps D1 to D3, the first stage of every tick; nothing when every moment counts as
// connected (ConnectOverride). An interface or a metered connection is followed by its own
// test alone, with no name lookup.
void DetectConnection();
