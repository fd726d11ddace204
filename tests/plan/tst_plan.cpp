// SPDX-License-Identifier: MIT
// What a plan leaves, and the file that keeps which early warnings were given: the billing
// month a day is in, the figures the limits leave, and Orvane.plan read back as written,
// whatever else a file holds.

#include "plan/planfigures.h"
#include "plan/planformat.h"

#include <QTest>

#include <limits>

using Figures = std::array<qint64, 3>;
// Registers the three-entry array with Qt's meta-type system so it can be a QTest column and be
// read with QFETCH.
Q_DECLARE_METATYPE(Figures)

class TstPlan : public QObject {
    Q_OBJECT

private slots:
    void billingMonth_data();
    void billingMonth();
    void figures_data();
    void figures();
    void fileReadAsWritten();
    void fileLinesThatAreNotOurs_data();
    void fileLinesThatAreNotOurs();
};

// In every row gone counts the day itself, so gone + left is length + 1. For example, on
// 2026-12-14 with billing day 15, the month runs from 2026-11-15 to 2026-12-15: 30 days, 30 gone
// and 1 left.
void TstPlan::billingMonth_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<int>("billingDay");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("gone");
    QTest::addColumn<int>("left");

    QTest::newRow("calendar month") << QDate(2026, 12, 14) << 1 << QDate(2026, 12, 1) << 31 << 14 << 18;
    QTest::newRow("its first day") << QDate(2026, 12, 1) << 1 << QDate(2026, 12, 1) << 31 << 1 << 31;
    QTest::newRow("its last day") << QDate(2026, 11, 30) << 1 << QDate(2026, 11, 1) << 30 << 30 << 1;
    QTest::newRow("the day before the billing day")
        << QDate(2026, 12, 14) << 15 << QDate(2026, 11, 15) << 30 << 30 << 1;
    QTest::newRow("the billing day") << QDate(2026, 12, 15) << 15 << QDate(2026, 12, 15) << 31 << 1 << 31;
    QTest::newRow("across the new year") << QDate(2027, 1, 10) << 15 << QDate(2026, 12, 15) << 31 << 27 << 5;
    // Billing day 28 in a leap year: 2028-02-28 to 2028-03-28 is 29 days, and the 29th of February
    // is the second of them.
    QTest::newRow("into a leap February") << QDate(2028, 2, 29) << 28 << QDate(2028, 2, 28) << 29 << 2 << 28;
    QTest::newRow("out of a short one") << QDate(2027, 3, 27) << 28 << QDate(2027, 2, 28) << 28 << 28 << 1;
}

void TstPlan::billingMonth()
{
    QFETCH(QDate, day);
    QFETCH(int, billingDay);
    QFETCH(QDate, first);
    QFETCH(int, length);
    QFETCH(int, gone);
    QFETCH(int, left);

    const BillingMonth month = BillingMonthOf(day, billingDay);
    QCOMPARE(month.first, first);
    QCOMPARE(month.next, first.addMonths(1));
    QCOMPARE(month.length, length);
    QCOMPARE(month.gone, gone);
    QCOMPARE(month.left, left);
}

// Each Figures array holds session, day and month in that order, as the day-only row shows. A
// limit of -1 means none and gives None; perDay and projected belong to the month.
void TstPlan::figures_data()
{
    QTest::addColumn<Figures>("used");
    QTest::addColumn<Figures>("limits");
    QTest::addColumn<Figures>("left");
    QTest::addColumn<qint64>("perDay");
    QTest::addColumn<qint64>("projected");

    constexpr qint64 None = NoPlanFigure;
    constexpr qint64 Most = std::numeric_limits<qint64>::max();
    // On 2026-12-10 in a calendar month: 10 days gone, 22 left, 31 in all.
    QTest::newRow("no limits") << Figures{60, 600, 6000} << Figures{-1, -1, -1} << Figures{None, None, None}
                               << None << None;
    // The month's left is 360000 - 36000 = 324000, and perDay spreads it over the 22 days left:
    // 324000 / 22 = 14727 with the fraction dropped. Projected scales the 36000 used in 10 days to
    // 31, giving 111600.
    QTest::newRow("every limit") << Figures{600, 3600, 36000} << Figures{3600, 7200, 360000}
                                 << Figures{3000, 3600, 324000} << qint64(14727) << qint64(111600);
    // Past a limit, left is held at 0 rather than going negative, and perDay with it, while the
    // projection still grows: 400000 over 10 days is 1240000 for 31.
    QTest::newRow("past them all") << Figures{4000, 8000, 400000} << Figures{3600, 7200, 360000}
                                   << Figures{0, 0, 0} << qint64(0) << qint64(1240000);
    // Without a month limit there is nothing to spread or project, so both month figures are None
    // even though the day has a limit.
    QTest::newRow("a day's limit, no month's")
        << Figures{0, 100, 1000} << Figures{-1, 3600, -1} << Figures{None, 3500, None} << None << None;
    QTest::newRow("a limit of zero") << Figures{0, 0, 0} << Figures{0, 0, 0} << Figures{0, 0, 0} << qint64(0)
                                     << qint64(0);
    // Half the largest value scaled from 10 days to 31 would pass what a qint64 holds, so the
    // projection is held at the largest value instead of wrapping.
    QTest::newRow("bytes held at the largest")
        << Figures{0, 0, Most / 2} << Figures{-1, -1, Most} << Figures{None, None, Most - Most / 2}
        << (Most - Most / 2) / 22 << Most;
}

void TstPlan::figures()
{
    QFETCH(Figures, used);
    QFETCH(Figures, limits);
    QFETCH(Figures, left);
    QFETCH(qint64, perDay);
    QFETCH(qint64, projected);

    const PlanFigures plan = PlanOf(used, limits, BillingMonthOf(QDate(2026, 12, 10), 1));
    QCOMPARE(plan.left, left);
    QCOMPARE(plan.monthPerDayLeft, perDay);
    QCOMPARE(plan.monthProjected, projected);
}

// Only what a restart needs is written: the session's marks and marks with nothing given
// are left out.
void TstPlan::fileReadAsWritten()
{
    // marks is indexed by counter, [0] time and [1] data, then by session, day and month, as the
    // written lines show. Each mark holds its period, two counts and the shares already fired.
    PlanState state;
    state.marks[0][0] = {QString(), 600, 500, {80}};
    state.marks[0][1] = {QStringLiteral("2026-12-14"), 3600, 1900, {50, 80}};
    state.marks[0][2] = {QStringLiteral("2026-12"), 360000, 100, {}};
    state.marks[1][2] = {QStringLiteral("2026-12"), 1000000000000, 912000000000, {90}};
    state.projectedMonth[1] = QStringLiteral("2026-12");

    // The session's mark and the month time mark with no shares fired are absent from the text,
    // and the heading line comes first.
    const QByteArray text = FormatPlanState(state);
    QCOMPARE(text, QByteArray("Orvane plan 1\n"
                              "fired time day 2026-12-14 3600 1900 50 80\n"
                              "fired data month 2026-12 1000000000000 912000000000 90\n"
                              "projected data 2026-12\n"));
    PlanState read;
    QVERIFY(ParsePlanState(text, read));
    PlanState expected = state;
    expected.marks[0][0] = {};
    expected.marks[0][2] = {};
    QCOMPARE(read, expected);
}

// ours is what ParsePlanState returns, false in these rows only for a missing or wrong heading. A
// line it cannot use is dropped whole and later lines are still read; dayFired is what lands in
// time's day mark.
void TstPlan::fileLinesThatAreNotOurs_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("ours");
    QTest::addColumn<QList<int>>("dayFired"); // time's day counter, once read

    const QByteArray heading("Orvane plan 1\n");
    const QByteArray good("fired time day 2026-12-14 3600 1900 50 80\n");
    QTest::newRow("empty") << QByteArray() << false << QList<int>{};
    QTest::newRow("another heading") << QByteArray("Orvane data 1\n") + good << false << QList<int>{};
    QTest::newRow("good, with CR LF and blank lines")
        << QByteArray("Orvane plan 1\r\n\r\nfired time day 2026-12-14 3600 1900 50 80\r\n") << true
        << QList<int>{50, 80};
    QTest::newRow("shares out of order, one twice")
        << heading + "fired time day 2026-12-14 3600 1900 90 50 90\n"
        << true << QList<int>{50, 90};
    QTest::newRow("no share") << heading + "fired time day 2026-12-14 3600 1900\n" << true << QList<int>{};
    // One share out of range drops the whole line, so even the 50 is not kept.
    QTest::newRow("a share of 100") << heading + "fired time day 2026-12-14 3600 1900 50 100\n"
                                    << true << QList<int>{};
    QTest::newRow("a negative limit") << heading + "fired time day 2026-12-14 -1 0 50\n"
                                      << true << QList<int>{};
    QTest::newRow("a session's") << heading + "fired time session 2026-12-14 3600 1900 50\n"
                                 << true << QList<int>{};
    QTest::newRow("a period with a space in it") << heading + "fired time day 2026-12 14 3600 1900 50\n"
                                                 << true << QList<int>{};
    QTest::newRow("a period that is no date") << heading + "fired time day ../../etc 3600 1900 50\n"
                                              << true << QList<int>{};
    QTest::newRow("a count past 64 bits")
        << heading + "fired time day 2026-12-14 99999999999999999999 1900 50\n"
        << true << QList<int>{};
    // The same fields with 300 spaces before the last share: the whole line is dropped.
    QTest::newRow("a line far too long")
        << heading + "fired time day 2026-12-14 3600 1900 50" + QByteArray(300, ' ') + "80\n"
        << true << QList<int>{};
    QTest::newRow("a later good line still read")
        << heading + "junk\n\x01\x02\n" + good << true << QList<int>{50, 80};
}

// projectedMonth[0] is filled beforehand and is empty after every row, the empty and wrong-heading
// ones included, so parsing clears the state before it reads anything.
void TstPlan::fileLinesThatAreNotOurs()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, ours);
    QFETCH(QList<int>, dayFired);

    PlanState state;
    state.projectedMonth[0] = QStringLiteral("2026-11");
    QCOMPARE(ParsePlanState(bytes, state), ours);
    QCOMPARE(state.marks[0][1].fired, dayFired);
    QVERIFY(state.projectedMonth[0].isEmpty());
}

QTEST_MAIN(TstPlan)
#include "tst_plan.moc"
