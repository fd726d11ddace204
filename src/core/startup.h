#pragma once

// Start-up and quit of the program, as the main window's load and quit-request handlers
// run them.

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
