// SPDX-License-Identifier: MIT
#pragma once

// Which early warnings have been given, kept in Orvane.plan beside ORV.DAT (never inside it)
// so that a restart does not give them again. Text, a line each:
//
//   Orvane plan 1
//   fired time day 2026-12-14 3600 1900 50 80      the shares given this counting day
//   fired data month 2026-12 1000000000 912000000 90
//   projected time 2026-12                          the month's projection was told
//
// A `fired` line names its measure, its counter (day or month: a session ends with the
// program), the period it was given in, the limit it was measured against, the counter when
// it was given and the shares. A line that cannot be read is skipped.

#include "core/counterview.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>

// The early warnings given for one counter in its present period.
struct ThresholdMark {
    // The counting day (2026-12-14) or month (2026-12) they were given in; empty for none.
    QString period;
    qint64 limit = -1;
    // The counter when last looked at: one that went back began a new period.
    qint64 seen = 0;
    // The shares given, ascending.
    QList<int> fired;

    bool operator==(const ThresholdMark&) const = default;
};

struct PlanState {
    // By measure, then Counter's order.
    std::array<std::array<ThresholdMark, 3>, 2> marks{};
    // The month (2026-12) whose projection past its limit was told, by measure.
    std::array<QString, 2> projectedMonth{};

    bool operator==(const PlanState&) const = default;
};

// Only the day's and month's marks that gave a warning, and the projections told.
QByteArray FormatPlanState(const PlanState& state);
// False when the bytes are not a plan file (the state is then left empty).
bool ParsePlanState(const QByteArray& bytes, PlanState& state);
