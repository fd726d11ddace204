// SPDX-License-Identifier: MIT
#pragma once

// How many of the program's dialog windows are open: the main window comes back from the
// tray only while none is.

#include <QtGlobal>

extern qint16 OpenDialogs;

// Counts a dialog window in OpenDialogs from its creation to its destruction; a dialog
// holds one as a member.
class OpenDialogCounter {
public:
    OpenDialogCounter() { ++OpenDialogs; }
    ~OpenDialogCounter() { --OpenDialogs; }
    OpenDialogCounter(const OpenDialogCounter&) = delete;
    OpenDialogCounter& operator=(const OpenDialogCounter&) = delete;
};
