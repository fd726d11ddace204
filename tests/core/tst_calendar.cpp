// SPDX-License-Identifier: MIT
// The counting day and month following the calendar: forward turns, a clock set back,
// a clock that jumped ahead and was put right, a machine that started in 1970. The data
// counters turn as the time counters do.

#include "core/calendar.h"
#include "data/datacounts.h"
#include "support/model_fixture.h"

#include <QTest>

#include <algorithm>

namespace {

// A record counting on 03-15-2026 with every total set apart from its neighbours.
void CountingOnMarch15()
{
    State = SetUpRecord();
    State.DayTime = 600;
    State.MonthTime = 7200;
    State.LastDayTime = 11;
    State.LastMonthTime = 22;
    DayBase = State.DayTime;
    MonthBase = State.MonthTime;
}

// Data counted beside the time, a byte for each second, so that every turn of the time
// counters can be checked on the data counters too.
void CountingDataAsTime()
{
    Options.data.count = true;
    Data.dayDate = QDate(2026, 3, 15);
    Data.month = QDate(2026, 3, 1);
    Data.day.received = State.DayTime;
    Data.monthTotal.received = State.MonthTime;
    Data.lastDay.received = State.LastDayTime;
    Data.lastMonth.received = State.LastMonthTime;
}

// What counting between two looks at the calendar adds.
void Count(qint32 seconds)
{
    CountBytes({seconds, 0});
    State.DayTime += seconds;
    State.MonthTime += seconds;
    DayBase = State.DayTime;
    MonthBase = State.MonthTime;
}

// Each rotation of the black box asks first.
qsizetype RotationsAsked()
{
    const QList<fake::ShownBox> boxes = fake::ShownBoxes();
    return std::count_if(boxes.cbegin(), boxes.cend(),
                         [](const fake::ShownBox& box) { return box.text.startsWith("A new month"); });
}

} // namespace

class TstCalendar : public QObject {
    Q_OBJECT

private slots:
    void init() { ResetModelGlobals(); }

    void clockMoves_data();
    void clockMoves();
    void billingDay_data();
    void billingDay();
};

void TstCalendar::clockMoves_data()
{
    QTest::addColumn<QList<QDate>>("days"); // the calendar at each look, 100 s counted after each
    QTest::addColumn<qint32>("dayTime");
    QTest::addColumn<qint32>("lastDayTime");
    QTest::addColumn<qint32>("monthTime");
    QTest::addColumn<qint32>("lastMonthTime");
    QTest::addColumn<int>("rotations");
    const QDate march15(2026, 3, 15);

    QTest::newRow("same day") << QList<QDate>{march15} << 700 << 11 << 7300 << 22 << 0;
    QTest::newRow("next day") << QList<QDate>{march15.addDays(1)} << 100 << 600 << 7300 << 22 << 0;
    QTest::newRow("next month") << QList<QDate>{QDate(2026, 4, 1)} << 100 << 600 << 100 << 7200 << 1;
    QTest::newRow("a year unused") << QList<QDate>{QDate(2027, 3, 15)} << 100 << 600 << 100 << 7200 << 1;
    QTest::newRow("set back a day") << QList<QDate>{march15.addDays(-1)} << 700 << 11 << 7300 << 22 << 0;
    QTest::newRow("set back a month") << QList<QDate>{QDate(2026, 2, 20)} << 700 << 11 << 7300 << 22 << 0;
    // The day that was set back is counted with the day it had reached, which ends once.
    QTest::newRow("set back, then past the day it had reached")
        << QList<QDate>{march15.addDays(-1), march15, march15.addDays(1)} << 100 << 800 << 7500 << 22 << 0;
    QTest::newRow("started in 1970, then got the time")
        << QList<QDate>{QDate(1970, 1, 1), march15} << 800 << 11 << 7400 << 22 << 0;
    // A jump ahead that is put right gives the totals back: they end their day once.
    QTest::newRow("jumped ahead, put right") << QList<QDate>{march15.addDays(5), march15} << 800 << 11 << 7400
                                             << 22 << 0;
    QTest::newRow("jumped ahead, put right, then midnight")
        << QList<QDate>{march15.addDays(5), march15, march15.addDays(1)} << 100 << 800 << 7500 << 22 << 0;
    QTest::newRow("jumped a month ahead, put right")
        << QList<QDate>{QDate(2026, 4, 20), march15} << 800 << 11 << 7400 << 22 << 1;
}

void TstCalendar::clockMoves()
{
    QFETCH(QList<QDate>, days);
    QFETCH(qint32, dayTime);
    QFETCH(qint32, lastDayTime);
    QFETCH(qint32, monthTime);
    QFETCH(qint32, lastMonthTime);
    QFETCH(int, rotations);
    CountingOnMarch15();
    CountingDataAsTime();

    for (const QDate& day : days) {
        TurnCalendar(day);
        Count(100);
    }

    QCOMPARE(Data.dayDate, days.last());
    QCOMPARE(Data.day.received, qint64(dayTime));
    QCOMPARE(Data.lastDay.received, qint64(lastDayTime));
    QCOMPARE(Data.monthTotal.received, qint64(monthTime));
    QCOMPARE(Data.lastMonth.received, qint64(lastMonthTime));
    QCOMPARE(State.DayDate, DateText(days.last()));
    QCOMPARE(State.MonthNumber, qint16(days.last().month()));
    QCOMPARE(State.DayTime, dayTime);
    QCOMPARE(State.LastDayTime, lastDayTime);
    QCOMPARE(State.MonthTime, monthTime);
    QCOMPARE(State.LastMonthTime, lastMonthTime);
    QCOMPARE(RotationsAsked(), rotations);
}

void TstCalendar::billingDay_data()
{
    QTest::addColumn<int>("billingDay");
    QTest::addColumn<QDate>("storedDay");
    QTest::addColumn<qint16>("storedMonth");
    QTest::addColumn<QList<QDate>>("days");
    QTest::addColumn<qint16>("monthNumber");
    QTest::addColumn<qint32>("lastMonthTime");
    QTest::addColumn<int>("rotations");
    const QDate march15(2026, 3, 15);

    QTest::newRow("the day before the billing day") << 15 << march15 << qint16(3)
                                                    << QList<QDate>{QDate(2026, 4, 14)} << qint16(3) << 22 << 0;
    QTest::newRow("the billing day") << 15 << march15 << qint16(3) << QList<QDate>{QDate(2026, 4, 15)}
                                     << qint16(4) << 7200 << 1;
    QTest::newRow("a month that began in the year before")
        << 28 << QDate(2026, 12, 28) << qint16(12) << QList<QDate>{QDate(2027, 1, 27), QDate(2027, 1, 28)}
        << qint16(1) << 7300 << 1;
    QTest::newRow("the 1st before the billing day is still the last month")
        << 20 << march15 << qint16(2) << QList<QDate>{QDate(2026, 4, 1), QDate(2026, 4, 19)} << qint16(3)
        << 7200 << 1;
    // A billing day moved later lengthens the month under way; one moved earlier ends it.
    QTest::newRow("moved later") << 20 << march15 << qint16(3) << QList<QDate>{QDate(2026, 3, 16)} << qint16(2)
                                 << 22 << 0;
    QTest::newRow("moved later, then reached") << 20 << march15 << qint16(3)
                                               << QList<QDate>{QDate(2026, 3, 16), QDate(2026, 3, 20)}
                                               << qint16(3) << 7300 << 1;
    QTest::newRow("moved earlier") << 10 << march15 << qint16(2) << QList<QDate>{march15} << qint16(3) << 7200
                                   << 1;
}

// The month counter, LastMonthTime and the black box turn on the billing day.
void TstCalendar::billingDay()
{
    QFETCH(int, billingDay);
    QFETCH(QDate, storedDay);
    QFETCH(qint16, storedMonth);
    QFETCH(QList<QDate>, days);
    QFETCH(qint16, monthNumber);
    QFETCH(qint32, lastMonthTime);
    QFETCH(int, rotations);
    CountingOnMarch15();
    State.DayDate = DateText(storedDay);
    State.MonthNumber = storedMonth;
    Options.billingDay = billingDay;

    for (const QDate& day : days) {
        TurnCalendar(day);
        Count(100);
    }

    QCOMPARE(State.MonthNumber, monthNumber);
    QCOMPARE(State.LastMonthTime, lastMonthTime);
    QCOMPARE(RotationsAsked(), rotations);
}

QTEST_MAIN(TstCalendar)
#include "tst_calendar.moc"
