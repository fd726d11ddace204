#pragma once

// The title text shown as the main window's caption and the tray icon's tip, and the
// shared flags that decide whether the main window may come back from the tray.

#include <QString>

class QWidget;
class QIcon;

inline const QString ProductName = QStringLiteral("Orvane 2.02");

extern QString TitleText;
extern qint16 InTray;
extern qint16 OpenDialogs;

// The text RefreshTitle would set now.
QString CurrentTitleText();
// Rebuilds TitleText and sets it as the tray tip, and as the main window's caption while
// the window is shown (a hidden window takes it as it shows).
void RefreshTitle();
// The window whose caption RefreshTitle sets, and the icon it gives the tray; may be null.
void SetTitleWindow(QWidget* window);
const QIcon& ProgramIcon();

// Counts a dialog window in OpenDialogs from its creation to its destruction; a dialog
// holds one as a member.
class OpenDialogCounter {
public:
    OpenDialogCounter() { ++OpenDialogs; }
    ~OpenDialogCounter() { --OpenDialogs; }
    OpenDialogCounter(const OpenDialogCounter&) = delete;
    OpenDialogCounter& operator=(const OpenDialogCounter&) = delete;
};

void ResetTitleGlobals();
