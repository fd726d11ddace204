// SPDX-License-Identifier: MIT
#include "mainwin/tray.h"

#include "mainwin/frmOrvane.h"
#include "mainwin/menubar.h"
#include "mainwin/title.h"
#include "platform/platform_ui.h"

#include <QApplication>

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

void ShowMainWindow()
{
    if (!MainForm)
        return;
    // A dialog holds the program's attention as it does for a click on the icon: it is the
    // window brought to the front.
    if (OpenDialogs != 0) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window != MainForm && window->isVisible() && window->isWindow() &&
                window->inherits("QDialog")) {
                window->raise();
                window->activateWindow();
            }
        }
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->raise();
            modal->activateWindow();
        }
        return;
    }
    if (!MainForm->isVisible()) {
        BringBackMainWindow();
        return;
    }
    if (MainForm->isMinimized())
        MainForm->showNormal();
    MainForm->raise();
    MainForm->activateWindow();
}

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
