// SPDX-License-Identifier: MIT
#include "mainwin/tray.h"

#include "mainwin/frmOrvane.h"
#include "mainwin/menubar.h"
#include "mainwin/title.h"
#include "platform/platform_ui.h"

qint32 TrayMessage = 0;
qint16 TrayBusy = 0;

namespace {

void BringBackMainWindow()
{
    if (MainForm->isVisible() || OpenDialogs != 0)
        return;
    platform::TrayModify(ProgramIcon(), ProductName);
    InTray = 0;
    HideMenuBar();
    RefreshTitle();
    MainForm->show();
    MainForm->raise();
    MainForm->activateWindow();
}

} // namespace

void TrayNotify(qint32 mouseMessage)
{
    TrayMessage = mouseMessage;
    if (TrayBusy || !MainForm)
        return;
    TrayBusy = 1;
    // The right click (516) is the tray's: it shows the icon's menu by itself, and a tray on
    // the session bus waits for this handler to return before it gets its answer.
    if (TrayMessage == platform::WM_LBUTTONDOWN)
        BringBackMainWindow();
    TrayBusy = 0;
}

void ResetTrayGlobals()
{
    TrayMessage = 0;
    TrayBusy = 0;
}
