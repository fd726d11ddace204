// SPDX-License-Identifier: MIT
#pragma once

// The hours, minutes and seconds bars of a dialog row, with a two-digit label beside each.
// A bar's number is its maximum less its value: Qt's vertical bar has its minimum at the
// top, so the top end stands for the largest number, the up arrow raises the number by 1
// and a click in the trough above the thumb raises it by 5.

#include <QString>

#include <array>

class QLabel;
class QScrollBar;
class QWidget;

using TimeBars = std::array<QScrollBar*, 3>;
using TimeLabels = std::array<QLabel*, 3>;

// Places of one row in twips; index 0 hours, 1 minutes, 2 seconds.
struct TimeRowPlaces {
    std::array<int, 3> barLefts;
    int barsTop;
    std::array<int, 3> labelLefts;
    int labelsTop;
};

// Builds a row's bars ("<barsName>(i)") and labels ("<labelsName>(i)") in parent: every bar
// disabled at number 0, every label "00" and following its bar through drags, keys and
// clicks.
void BuildTimeRow(QWidget* parent, const QString& barsName, const QString& labelsName, int hoursMaximum,
                  const TimeRowPlaces& places, TimeBars& bars, TimeLabels& labels);

int BarNumber(const QScrollBar* bar);
QString TwoDigits(int number);

void EnableBars(const TimeBars& bars, bool enabled);

// Sets the bars to the digit row's text of seconds. A count whose hours the hours bar
// cannot reach (a day of 24 hours or more, only ever read from a damaged record, or a
// month past 99:59:59) shows as the largest time the row can hold.
void ShowSecondsOnBars(const TimeBars& bars, qint32 seconds);
// 3600 × hours + 60 × minutes + seconds, as the bars stand.
qint32 BarsSeconds(const TimeBars& bars);
