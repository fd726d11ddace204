// SPDX-License-Identifier: MIT
#pragma once

// Early warnings at several shares of each limit, each given once per period of its counter,
// for the time and the data counters alike. The day's and month's are kept in Orvane.plan as
// they are given, so a restart in the same period does not give them again; the session's
// live with the session. A counter that went back (a new period, a reset) or a limit that
// moved arms them all again. The limits' own warned flags are not touched here.

#include "core/counterview.h"

#include <QDate>
#include <QString>

#include <array>

// Looks at one counter after it counted: the view hears of the highest share newly passed,
// only before the limit itself is reached. `limit` negative: none.
void PassThresholds(Measure measure, Counter counter, qint64 used, qint64 limit);
// A new connection is a new period for the session's warnings.
void ArmSessionThresholds(Measure measure);
// When the user asked for it (Options' projection notice): tells the view, once per counting
// month, that the month at its pace so far would end past its limit.
void WatchMonthProjection(Measure measure, qint64 used, qint64 limit);

// True when a warning of a present period was given against the present limits, the
// session's only while `timing`: what a status bar shows as a warning.
bool EarlyWarningGiven(bool timing);

// The names Orvane.plan gives the periods: 2026-12-14 for a counting day, and 2026-12 for
// the counting month it is in under `billingDay`.
QString DayPeriod(const QDate& countingDay);
QString MonthPeriod(const QDate& countingDay, int billingDay);
// The same question as EarlyWarningGiven asked of a data folder that no copy runs on: whether
// Orvane.plan holds a warning of the day or month `countingDay` is in, given against the
// limits there are (Measure's order, then Counter's; negative: none).
bool SavedEarlyWarningGiven(const QString& dataFolder, const QDate& countingDay, int billingDay,
                         const std::array<std::array<qint64, 3>, 2>& limits);

// <data folder>/Orvane.plan
QString PlanFilePath();
// Reads the warnings given in the present periods; after the record's load and turns.
void LoadPlanState();

void ResetPlanGlobals();
