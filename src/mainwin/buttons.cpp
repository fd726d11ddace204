// SPDX-License-Identifier: MIT
// The main window's buttons: each dialog button hides the window while its dialog is open.

#include "core/waiting.h"
#include "dialogs/frmAboutBox.h"
#include "dialogs/frmAjustement.h"
#include "dialogs/frmBlackBox.h"
#include "dialogs/frmReset.h"
#include "dialogs/frmSetup.h"
#include "dialogs/frmTimeLimit.h"
#include "mainwin/frmDebug.h"
#include "mainwin/frmOrvane.h"
#include "mainwin/title.h"

#include <QPushButton>

template <typename Dialog> void frmOrvane::RunDialogButton(QPushButton* button)
{
    button->setEnabled(false);
    hide();
    {
        Dialog dialog;
        dialog.exec();
    }
    // A quit confirmed while the dialog was open ends the program; the window stays away.
    if (ProgramEnded)
        return;
    show();
    button->setEnabled(true);
    button->setFocus();
}

void frmOrvane::cmdAjuster_Click()
{
    RunDialogButton<frmAjustement>(cmdAjuster);
}

void frmOrvane::cmdSetup_Click()
{
    RunDialogButton<frmSetup>(cmdSetup);
    if (ProgramEnded)
        return;
    RefreshTitle();
    FollowChosenSource();
}

void frmOrvane::cmdReset_Click()
{
    RunDialogButton<frmReset>(cmdReset);
}

void frmOrvane::cmdLimites_Click()
{
    RunDialogButton<frmTimeLimit>(cmdLimites);
}

void frmOrvane::cmdBlackBox_Click()
{
    RunDialogButton<frmBlackBox>(cmdBlackBox);
}

void frmOrvane::cmdAbout_Click()
{
    RunDialogButton<frmAboutBox>(cmdAbout);
}

void frmOrvane::cmdDebug_Click()
{
    if (!debugWindow)
        debugWindow = new frmDebug(this);
    debugWindow->show();
    debugWindow->raise();
    debugWindow->activateWindow();
}
