// SPDX-License-Identifier: MIT
#pragma once

// Windows are laid out in twips (1/1440 inch) and converted through the screen's twips
// per pixel. A window's given size is its client area; the window manager adds its frame.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QWidget;

int TwipsToPixelsX(int twips);
int TwipsToPixelsY(int twips);
int PixelsToTwipsX(int pixels);
int PixelsToTwipsY(int pixels);
QRect TwipsRect(int left, int top, int width, int height);
// Places a control in twips within its parent.
void PlaceTwips(QWidget* control, int left, int top, int width, int height);
// Moves a control up and to the left by as much as it reaches past its parent's client
// area, so that it is drawn whole; a control that fits stays where it is.
void KeepWithinParent(QWidget* control);

// "MS Sans Serif" and "Arial" map to the desktop's sans-serif family; sizes in points.
QFont UiFont(const QString& family, double points, bool bold);

namespace Colours {
inline const QColor LightGrey{192, 192, 192};
inline const QColor Grey{128, 128, 128};
inline const QColor Navy{0, 0, 128};
inline const QColor DarkBlue{0, 0, 192};
inline const QColor Blue{0, 0, 255};
} // namespace Colours

// Foreground and background colours of a widget through its palette. The text colour is
// that of the enabled widget; disabled, its text is grey, etched in white, as the classic
// Windows look draws it.
void SetColours(QWidget* widget, const QColor& text, const QColor& background);

// A dialog window: caption, fixed client size in twips, no control box, no minimise or
// maximise box. Its colours are its look's (display/classiclook.h).
void SetUpDialogWindow(QWidget* window, const QString& caption, int widthTwips, int heightTwips);
// Left edge at half the screen's width less half the window's, top likewise.
void CentreOnScreen(QWidget* window);
