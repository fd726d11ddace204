// SPDX-License-Identifier: MIT
#pragma once

// The History window's two charts from the usage read back from the logs and data files: a
// bar for every day or month of the span, the ones without any use included, so that a gap
// in use shows as a gap and the bars keep their places from one day to the next. Each bar
// holds both time and bytes: switching what is shown needs no read.

#include "history/usage.h"
#include "historywin/usagechart.h"

constexpr int ChartDays = 31;
constexpr int ChartMonths = 12;

// The first day the charts cover, ending with `today`: the months chart's is the first day
// of the counting month that begins on the billing day, eleven months before today's.
QDate FirstChartDay(const QDate& today);
QDate FirstChartMonth(const QDate& today, int billingDay);

// A limit below 0 is no limit. The charts show time until told otherwise. The months are
// counting months, as `usage` was read on `billingDay`.
ChartModel DaysChart(const UsageTotals& usage, const QDate& today, qint64 limitSeconds,
                     qint64 limitBytes = -1);
ChartModel MonthsChart(const UsageTotals& usage, const QDate& today, int billingDay, qint64 limitSeconds,
                       qint64 limitBytes = -1);
