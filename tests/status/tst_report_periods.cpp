// SPDX-License-Identifier: MIT
// The report's periods by name: the day, the counting month from the billing day and the one
// before it, at the edges of months and years; and the options they exclude.

#include "platform/fake/fake.h"
#include "status/reportcommand.h"
#include "support/files.h"

#include <QTest>

class TstReportPeriods : public QObject {
    Q_OBJECT

private slots:
    void init();

    void periodDates_data();
    void periodDates();
    void optionsThatExcludeEachOther_data();
    void optionsThatExcludeEachOther();
};

void TstReportPeriods::init()
{
    fake::Reset();
}

void TstReportPeriods::periodDates_data()
{
    QTest::addColumn<NamedPeriod>("period");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("billingDay");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");

    const auto day = [](int y, int m, int d) { return QDate(y, m, d); };
    QTest::newRow("today") << NamedPeriod::Today << day(2026, 3, 15) << 15 << day(2026, 3, 15)
                           << day(2026, 3, 15);
    QTest::newRow("month, day 1") << NamedPeriod::Month << day(2026, 2, 10) << 1 << day(2026, 2, 1)
                                  << day(2026, 2, 28);
    QTest::newRow("month, day 1, leap February")
        << NamedPeriod::Month << day(2028, 2, 29) << 1 << day(2028, 2, 1) << day(2028, 2, 29);
    QTest::newRow("month, day 15, before it")
        << NamedPeriod::Month << day(2026, 3, 14) << 15 << day(2026, 2, 15) << day(2026, 3, 14);
    QTest::newRow("month, day 15, on it")
        << NamedPeriod::Month << day(2026, 3, 15) << 15 << day(2026, 3, 15) << day(2026, 4, 14);
    QTest::newRow("month, day 15, early January")
        << NamedPeriod::Month << day(2027, 1, 3) << 15 << day(2026, 12, 15) << day(2027, 1, 14);
    QTest::newRow("month, day 15, late December")
        << NamedPeriod::Month << day(2026, 12, 20) << 15 << day(2026, 12, 15) << day(2027, 1, 14);
    QTest::newRow("month, day 28, 31 December")
        << NamedPeriod::Month << day(2026, 12, 31) << 28 << day(2026, 12, 28) << day(2027, 1, 27);
    QTest::newRow("last month, day 1, January")
        << NamedPeriod::LastMonth << day(2027, 1, 1) << 1 << day(2026, 12, 1) << day(2026, 12, 31);
    QTest::newRow("last month, day 1, March")
        << NamedPeriod::LastMonth << day(2026, 3, 31) << 1 << day(2026, 2, 1) << day(2026, 2, 28);
    QTest::newRow("last month, day 15, before it in January")
        << NamedPeriod::LastMonth << day(2027, 1, 14) << 15 << day(2026, 11, 15) << day(2026, 12, 14);
    QTest::newRow("last month, day 15, after it in January")
        << NamedPeriod::LastMonth << day(2027, 1, 15) << 15 << day(2026, 12, 15) << day(2027, 1, 14);
    QTest::newRow("last month, day 15, December")
        << NamedPeriod::LastMonth << day(2026, 12, 31) << 15 << day(2026, 11, 15) << day(2026, 12, 14);
}

void TstReportPeriods::periodDates()
{
    QFETCH(NamedPeriod, period);
    QFETCH(QDate, today);
    QFETCH(int, billingDay);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    const ReportDates dates = NamedPeriodDates(period, today, billingDay);
    QCOMPARE(dates.from, from);
    QCOMPARE(dates.to, to);
}

void TstReportPeriods::optionsThatExcludeEachOther_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::newRow("--today alone") << QStringList{"--today"} << 0;
    QTest::newRow("--last-month with a format")
        << QStringList{"--last-month", "--format", "csv", "--by", "month"} << 0;
    QTest::newRow("--month with --by month") << QStringList{"--by", "month", "--month"} << 0;
    QTest::newRow("two names") << QStringList{"--today", "--month"} << 2;
    QTest::newRow("the same name twice") << QStringList{"--month", "--month"} << 2;
    QTest::newRow("a name and --from") << QStringList{"--month", "--from", "2026-01-01"} << 2;
    QTest::newRow("--to and a name") << QStringList{"--to=2026-01-01", "--last-month"} << 2;
    QTest::newRow("a name with a value") << QStringList{"--today=yes"} << 2;
}

void TstReportPeriods::optionsThatExcludeEachOther()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QCOMPARE(RunReport(arguments), status);
}

QTEST_MAIN(TstReportPeriods)
#include "tst_report_periods.moc"
