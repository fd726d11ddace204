// SPDX-License-Identifier: MIT
#pragma once

// Start-up and quit of the program, as the main window's load and quit-request handlers
// run them.

#include <QString>
#include <QStringList>

struct CommandLine {
    bool connectOverride = false; // /C
    bool debug = false;           // /DEBUG
};

// Looks for /C and /DEBUG anywhere in the upper-cased arguments (not the program path).
CommandLine ParseCommandLine(const QStringList& arguments);

// Why the main window is asked to close.
enum class QuitReason {
    CloseBox,      // the user closed the window: put it into the tray
    ProgramQuit,   // the Quit menu item
    SessionEnding, // the desktop session ends, or a termination signal: no question
};

// The confirmed quit's part in the connection: cancels the lookup and stops the lookup
// service, writes the last black box line of a timed connection (its length counts the
// time since the request came, `requestMs` of the tick clock, when the session stood at
// `sessionAtRequest`) and keeps the session's length as the last one.
void EndTimingOnQuit(qint64 requestMs, qint32 sessionAtRequest);
