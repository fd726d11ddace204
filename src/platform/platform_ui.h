// SPDX-License-Identifier: MIT
#pragma once

// The part of the platform that only the windows use: window order, help, and the
// notification area. The model never includes it, so it needs no window library.

#include "platform/platform.h"

#include <QIcon>

#include <functional>

class QMenu;
class QWidget;

namespace platform {

// ---- Windows ----------------------------------------------------------------------------

void SetTopmost(QWidget* window, bool topmost);

constexpr int HELP_CONTENTS = 3;
// Marks a window that keeps the program's classic look whatever the desktop's palette
// (the help window); the windows' layer gives it that look.
inline constexpr char ClassicLookProperty[] = "orvaneClassicLook";
void WinHelp(QWidget* window, const QString& file, int command, int data);

// ---- Notification area ------------------------------------------------------------------

constexpr qint32 WM_LBUTTONDOWN = 513;
constexpr qint32 WM_RBUTTONDOWN = 516;

// Receives the mouse message of each notification of the icon (513, 516). The icon's menu
// is the notification area's to show (see TraySetMenu): 516 only tells of the right click.
using TrayHandler = std::function<void(qint32 mouseMessage)>;

void TrayAdd(const QIcon& icon, const QString& tip, TrayHandler handler);
// The menu the icon offers, kept for the icon added now or later. A tray on the session bus
// shows it itself (the menu is exported over the bus, and chosen items run there); an
// XEmbed tray pops it up at the pointer on the right press. Null takes it away.
void TraySetMenu(QMenu* menu);
void TrayModify(const QIcon& icon, const QString& tip);
void TrayDelete();
// False when the desktop has no notification area to show the icon in.
bool TrayAvailable();

} // namespace platform
