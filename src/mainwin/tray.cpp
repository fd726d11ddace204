#include "mainwin/tray.h"

#include "mainwin/frmOrvane.h"
#include "mainwin/menubar.h"
#include "mainwin/title.h"
#include "platform/platform.h"

#include <QCursor>
#include <QMenu>
#include <QPointer>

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

void PopUpFileMenu()
{
    QMenu* menu = MainForm->mnuFichier;
    // The default item is bold only in this pop-up, not in the window's own menu bar.
    menu->setDefaultAction(MainForm->mnuQuit);
    const QPointer<QMenu> guard(menu);
    menu->exec(QCursor::pos());
    if (guard)
        guard->setDefaultAction(nullptr);
}

} // namespace

void TrayNotify(qint32 mouseMessage)
{
    TrayMessage = mouseMessage;
    if (TrayBusy || !MainForm)
        return;
    TrayBusy = 1;
    if (TrayMessage == platform::WM_LBUTTONDOWN)
        BringBackMainWindow();
    else if (TrayMessage == platform::WM_RBUTTONDOWN)
        PopUpFileMenu();
    TrayBusy = 0;
}

void ResetTrayGlobals()
{
    TrayMessage = 0;
    TrayBusy = 0;
}
