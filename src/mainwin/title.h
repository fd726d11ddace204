#pragma once

// The title text shown as the main window's caption and the tray icon's tip, and the
// flag that, with OpenDialogs, decides whether the main window may come back from the tray.

#include "core/commandline.h"
#include "dialogs/opendialogs.h"

#include <QString>

class QWidget;
class QIcon;

extern QString TitleText;
extern qint16 InTray;

// The text RefreshTitle would set now.
QString CurrentTitleText();
// Rebuilds TitleText and sets it as the tray tip, and as the main window's caption while
// the window is shown (a hidden window takes it as it shows).
void RefreshTitle();
// The window whose caption RefreshTitle sets, and the icon it gives the tray; may be null.
void SetTitleWindow(QWidget* window);
const QIcon& ProgramIcon();

void ResetTitleGlobals();
