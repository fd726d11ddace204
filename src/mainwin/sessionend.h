// SPDX-License-Identifier: MIT
#pragma once

// The ways the program is told to end without asking the user: the termination signals
// (SIGTERM, SIGHUP, SIGINT) and the desktop session ending. Each runs the quit of a
// session ending on the main window: no question, a last line, a save, the icon removed.

class frmOrvane;

void WatchForSessionEnd(frmOrvane* window);
