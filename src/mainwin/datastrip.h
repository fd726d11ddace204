// SPDX-License-Identifier: MIT
#pragma once

// The bytes of the three counters, in a strip under the digit rows that shows only while
// data is counted; the window grows by its height to make room for it.

#include <QFrame>

#include <array>

class QLabel;

// How much taller the main window is while the strip shows.
constexpr int DataStripHeightTwips = 840;

class DataStrip : public QFrame {
    Q_OBJECT
public:
    explicit DataStrip(QWidget* parent);

    // "Session:", "Day:", "Month:", as the digit rows name their counters.
    std::array<QLabel*, 3> captions{};
    // lblDataSession, lblDataDay, lblDataMonth: each counter's total, "12.3 MB".
    QLabel* lblDataSession = nullptr;
    QLabel* lblDataDay = nullptr;
    QLabel* lblDataMonth = nullptr;

    // The counts as they stand now.
    void ShowCounts();
};
