#pragma once

// The History window's two charts from the usage read back from the logs: a bar for
// every day or month of the span, the ones without any connection included, so that a
// gap in use shows as a gap and the bars keep their places from one day to the next.

#include "history/usage.h"
#include "historywin/usagechart.h"

constexpr int ChartDays = 31;
constexpr int ChartMonths = 12;

// First and last day the charts cover, ending with `today`.
QDate FirstChartDay(const QDate& today);
QDate FirstChartMonth(const QDate& today);

// `limitSeconds` below 0 is no limit.
ChartModel DaysChart(const UsageTotals& usage, const QDate& today, qint64 limitSeconds);
ChartModel MonthsChart(const UsageTotals& usage, const QDate& today, qint64 limitSeconds);
