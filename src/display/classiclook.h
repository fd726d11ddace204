// SPDX-License-Identifier: MIT
#pragma once

// The look of a window. The program's original windows are drawn as they were designed,
// light grey faces, white fields, black text and a dark blue selection, on every desktop:
// their fixed colours (navy captions, green digits, grey outlines) are only readable on
// that ground, and a dark desktop palette would reach the fields and lists they hold and
// leave the rest light. The windows added later (History, Options, the disconnect
// countdown, the tray menu) follow the desktop's palette instead, whole.
//
// A window's look reaches everything it holds and opens: children made later, its menus and
// pop-ups (windows of their own, to which Qt passes no palette), and a message box shown
// while it is the active window. The desktop's palette changing while the program runs
// changes nothing in the classic windows.

class QPalette;
class QWidget;

QPalette ClassicPalette();

void KeepClassicLook(QWidget* window);
// For a window whose parent has the classic look but which is the desktop's.
void FollowDesktopLook(QWidget* window);
