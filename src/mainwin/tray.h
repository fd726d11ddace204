// SPDX-License-Identifier: MIT
#pragma once

// Clicks on the notification-area icon: a left click brings the hidden main window back; the
// right click's menu (mnuTray, with Quit) is shown by the tray itself.

#include <QtGlobal>

// Mouse message of the most recent notification of the icon.
extern qint32 TrayMessage;
// True while a notification is being handled; a notification that arrives meanwhile (from
// an event loop run inside the handler) is only recorded.
extern qint16 TrayBusy;

// A second start from the desktop's menu asks for the program: the main window as a left click
// brings it back, or in front when it is shown already; with a dialog open, the dialog.
void ShowMainWindow();

// Notification handler of the icon, given to TrayAdd.
void TrayNotify(qint32 mouseMessage);

void ResetTrayGlobals();
