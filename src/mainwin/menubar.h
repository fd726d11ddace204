// SPDX-License-Identifier: MIT
#pragma once

// The main window's menu bar (File, Help) stays hidden until the pointer reaches the
// window's top edge; showing it makes the window taller by the bar's height.

#include <QtGlobal>

// Height of the menu bar, in twips.
constexpr int MenuBarHeightTwips = 285;

// The main window's size without a menu bar, in twips; taken at start-up.
extern qint16 NormalHeight;
extern qint16 NormalWidth;

void ShowMenuBar();
void HideMenuBar();
// HideMenuBar for a press on one of the main window's controls: the window keeps its
// bottom edge and its controls their places on the screen (its top edge comes down by the
// bar's height), so the pressed control stays under the pointer and its click lands on it.
void HideMenuBarUnderPointer();
bool MenuBarShown();

void ResetMenuBarGlobals();
