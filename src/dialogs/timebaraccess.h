// SPDX-License-Identifier: MIT
#pragma once

// What a screen reader reads of a time bar: its counter and unit in the window's own words
// ("Session hours"), and the number the bar stands for, which runs against Qt's position.

#include <QString>

#include <cstddef>

class QScrollBar;

// Bar `index` (0 hours, 1 minutes, 2 seconds) of the row whose bars are named barsName
// ("vsbSession", "vsbJour", "vsbMois").
void MakeReadable(QScrollBar* bar, const QString& barsName, size_t index);
