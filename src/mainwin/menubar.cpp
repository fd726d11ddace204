// SPDX-License-Identifier: MIT
#include "mainwin/menubar.h"

#include "mainwin/frmOrvane.h"

#include <QAction>
#include <QMenu>

// Both stay zero until something sets them, and ResetMenuBarGlobals puts them back to zero.
qint16 NormalHeight = 0;
qint16 NormalWidth = 0;

void ShowMenuBar()
{
    // Does nothing before the main window exists. The same guard is in each function here.
    if (!MainForm)
        return;
    MainForm->mnuFichier->menuAction()->setVisible(true);
    MainForm->mnuAide->menuAction()->setVisible(true);
    // The menus are made visible before LayOutMenuBar runs, and hidden before it runs in the two
    // hide functions.
    MainForm->LayOutMenuBar(true);
}

void HideMenuBar()
{
    if (!MainForm)
        return;
    MainForm->mnuAide->menuAction()->setVisible(false);
    MainForm->mnuFichier->menuAction()->setVisible(false);
    MainForm->LayOutMenuBar(false);
}

void HideMenuBarUnderPointer()
{
    if (!MainForm)
        return;
    MainForm->mnuAide->menuAction()->setVisible(false);
    MainForm->mnuFichier->menuAction()->setVisible(false);
    // Differs from HideMenuBar only by the second argument to LayOutMenuBar.
    MainForm->LayOutMenuBar(false, true);
}

bool MenuBarShown()
{
    // The File menu alone is checked: every function here shows or hides both menus together, so
    // one stands for both.
    return MainForm && MainForm->mnuFichier->menuAction()->isVisible();
}

void ResetMenuBarGlobals()
{
    NormalHeight = 0;
    NormalWidth = 0;
}
