// SPDX-License-Identifier: MIT
#include "historywin/chartdata.h"

#include <QHash>

namespace {

// Gives one bar per entry of `dates`, in that order. A date with no period in `usage.periods` gets
// a default UsagePeriod, all zeros, so an unused day still has its bar. The lookup is by exact
// date, so month dates must be the counting months' first days, as the periods' `first` are.
ChartModel FillChart(ChartPeriod period, const UsageTotals& usage, const QList<QDate>& dates,
                     qint64 limitSeconds, qint64 limitBytes)
{
    QHash<QDate, UsagePeriod> byDate;
    for (const UsagePeriod& used : usage.periods)
        byDate.insert(used.first, used);

    ChartModel model;
    model.period = period;
    // Any negative limit becomes -1, the one value that means no limit.
    model.limitSeconds = limitSeconds < 0 ? -1 : limitSeconds;
    model.limitBytes = limitBytes < 0 ? -1 : limitBytes;
    for (const QDate& date : dates) {
        const UsagePeriod used = byDate.value(date);
        model.bars.append(ChartBar{date, used.seconds, used.connections, used.received, used.sent});
    }
    return model;
}

} // namespace

QDate FirstChartDay(const QDate& today)
{
    // With ChartDays 31, today 2026-03-31 gives addDays(-30), which is 2026-03-01: 31 days, today
    // included.
    return today.addDays(1 - ChartDays);
}

QDate FirstChartMonth(const QDate& today, int billingDay)
{
    // A billing day is at most the 28th: every month has it.
    return CountingMonthFirst(today, billingDay).addMonths(1 - ChartMonths);
}

ChartModel DaysChart(const UsageTotals& usage, const QDate& today, qint64 limitSeconds, qint64 limitBytes)
{
    QList<QDate> dates;
    for (QDate day = FirstChartDay(today); day <= today; day = day.addDays(1))
        dates.append(day);
    return FillChart(ChartPeriod::Day, usage, dates, limitSeconds, limitBytes);
}

ChartModel MonthsChart(const UsageTotals& usage, const QDate& today, int billingDay, qint64 limitSeconds,
                       qint64 limitBytes)
{
    QList<QDate> dates;
    // Billing day 20, today 2026-03-05: the counting month began 2026-02-20, so the first is
    // 2025-03-20, and the loop gives 12 dates up to 2026-02-20, since 2026-03-20 is past today.
    for (QDate month = FirstChartMonth(today, billingDay); month <= today; month = month.addMonths(1))
        dates.append(month);
    return FillChart(ChartPeriod::Month, usage, dates, limitSeconds, limitBytes);
}
