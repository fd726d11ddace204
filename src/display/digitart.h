// SPDX-License-Identifier: MIT
#pragma once

// The pictures of the digit display: seven-segment digits, bright green on black, and the
// colon between the fields. Painted by the program the first time they are asked for.

#include <QColor>
#include <QImage>
#include <QSize>

inline const QColor DigitGreen{0, 255, 0};
inline const QColor ColonGreen{0, 191, 0};

constexpr QSize DigitPictureSize{13, 23};
constexpr QSize ColonPictureSize{7, 25};

// The picture of one digit, 0 to 9; any other value gives an empty picture. Images rather
// than pixmaps, so that they may outlive the application object.
const QImage& DigitImage(int digit);
const QImage& ColonImage();
