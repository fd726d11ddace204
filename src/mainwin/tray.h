#pragma once

// Clicks on the notification-area icon: a left click brings the hidden main window back,
// a right click pops up the File menu with Quit.

#include <QtGlobal>

// Mouse message of the most recent notification of the icon.
extern qint32 TrayMessage;
// True while a notification is being handled; a notification that arrives meanwhile
// (through the pop-up menu's own event loop) is only recorded.
extern qint16 TrayBusy;

// Notification handler of the icon, given to TrayAdd.
void TrayNotify(qint32 mouseMessage);

void ResetTrayGlobals();
