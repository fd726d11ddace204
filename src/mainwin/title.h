// SPDX-License-Identifier: MIT
#pragma once

// The title text shown as the main window's caption and the tray icon's tip (which, while
// data is counted, adds a line with the bytes of the counter it shows), and the flag that,
// with OpenDialogs, decides whether the main window may come back from the tray.

#include "core/commandline.h"
#include "core/counterview.h"
#include "dialogs/opendialogs.h"

#include <QString>

class QWidget;
class QIcon;

extern QString TitleText;
extern qint16 InTray;

// The text RefreshTitle would set now.
QString CurrentTitleText();
// "Session", "Day", "Month".
QString CounterName(Counter counter);
// "Day 45.6 MB of 500 MB": the counter's bytes, and its data limit when it has one.
QString DataTipLine(Counter counter);
// The title text, and below it the shown counter's DataTipLine while data is counted. The
// caption never takes this second line.
QString CurrentTipText();
// Rebuilds TitleText and sets it, with the data line, as the tray tip, and as the main window's caption while
// the window is shown (a hidden window takes it as it shows).
void RefreshTitle();
// The window whose caption RefreshTitle sets, and the icon it gives the tray; may be null.
void SetTitleWindow(QWidget* window);
// Gives the tray a new tip only when the bytes changed its text: the time in it follows
// RefreshTitle, at each tick.
void RefreshTip();
const QIcon& ProgramIcon();

void ResetTitleGlobals();
