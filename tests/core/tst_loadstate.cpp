// SPDX-License-Identifier: MIT
// LoadState: the first start, the calendar rollover of the stored day and month, and
// the repairs of the port, the tip counter and the window's place.

#include "blackbox/blackboxlog.h"
#include "support/model_fixture.h"
#include "support/recordingview.h"

#include <QTest>

namespace {

const QByteArray LastMonthsLog = "- 02-27-2026   20:00:00   20:30:00   30 min 0 sec.\r\n";

void PutLog(const QString& name, const QByteArray& bytes)
{
    QFile log(LogFilePath(name));
    if (log.open(QIODevice::WriteOnly))
        log.write(bytes);
}

QByteArray LogBytes(const QString& name)
{
    QFile log(LogFilePath(name));
    return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray("<missing>");
}

// A stored record with every value the load may move set apart from its neighbours.
StateRecord Stored(const QString& dayDate, qint16 monthNumber)
{
    StateRecord r = SetUpRecord();
    r.DayTime = 600;
    r.DayDate = dayDate;
    r.MonthNumber = monthNumber;
    r.SessionWarned = r.DayWarned = r.MonthWarned = 1;
    r.LastDayTime = 11;
    r.LastMonthTime = 22;
    return r;
}

} // namespace

class TstLoadState : public QObject {
    Q_OBJECT

private slots:
    void init();

    void firstStartMakesANewRecord();
    void calendar_data();
    void calendar();
    void rotationCutShortByACrash_data();
    void rotationCutShortByACrash();
    void repairs_data();
    void repairs();
    void windowPlace_data();
    void windowPlace();
};

void TstLoadState::init()
{
    ResetModelGlobals();
}

void TstLoadState::firstStartMakesANewRecord()
{
    QVERIFY(!RecordFileExists());
    QVERIFY(LoadState());

    StateRecord expected;
    expected.BlackBox = expected.EraseMonthly = QStringLiteral("ON");
    expected.MonthNumber = 3;
    expected.DayDate = QStringLiteral("03-15-2026");
    expected.WindowLeft = (1024 * 15 - 3660) / 2;
    expected.WindowTop = (768 * 15 - 2070) / 2;
    expected.ComPort = QStringLiteral("COM1");
    expected.SessionLimit = expected.DayLimit = expected.MonthLimit = -1;
    expected.TipTimer = 1;
    QCOMPARE(State, expected);
    QVERIFY(RecordFileExists());
    QCOMPARE(RecordFileBytes(), QByteArray());
    QVERIFY(fake::ShownBoxes().isEmpty()); // a new record never rotates the black box

    // The first-run setup saves and loads again: the second load finds nothing to do.
    State.AskOnConnect = QStringLiteral("ON");
    SaveState();
    const StateRecord saved = State;
    QVERIFY(!LoadState());
    QCOMPARE(State, saved);
}

void TstLoadState::calendar_data()
{
    QTest::addColumn<QString>("dayDate");
    QTest::addColumn<qint16>("monthNumber");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<bool>("newDay");
    QTest::addColumn<bool>("newMonth");
    const QDate march15(2026, 3, 15);
    QTest::newRow("same day") << "03-15-2026" << qint16(3) << march15 << false << false;
    QTest::newRow("yesterday") << "03-14-2026" << qint16(3) << march15 << true << false;
    QTest::newRow("last month") << "02-28-2026" << qint16(2) << QDate(2026, 3, 1) << true << true;
    // Months compare with their year: a record left alone for a year turns its month.
    QTest::newRow("same month a year later") << "03-15-2025" << qint16(3) << march15 << true << true;
    QTest::newRow("January after December")
        << "12-31-2025" << qint16(12) << QDate(2026, 1, 1) << true << true;
    QTest::newRow("unreadable day") << "garbage" << qint16(3) << march15 << true << false;
    // A clock set back (or one that was wrong until now) turns nothing.
    QTest::newRow("clock set back a day") << "03-16-2026" << qint16(3) << march15 << false << false;
    QTest::newRow("clock set back a month") << "04-02-2026" << qint16(4) << march15 << false << false;
    QTest::newRow("clock set back a year") << "03-15-2027" << qint16(3) << march15 << false << false;
    // A month number no calendar has is repaired from the counting day.
    QTest::newRow("month 13, day this month") << "03-14-2026" << qint16(13) << march15 << true << false;
    QTest::newRow("month -2, day last month") << "02-28-2026" << qint16(-2) << march15 << true << true;
}

void TstLoadState::calendar()
{
    QFETCH(QString, dayDate);
    QFETCH(qint16, monthNumber);
    QFETCH(QDate, today);
    QFETCH(bool, newDay);
    QFETCH(bool, newMonth);
    fake::SetNow(QDateTime(today, QTime(9, 30)));
    PutRecordFile(WriteRecord(Stored(dayDate, monthNumber)));
    PutLog(CurrentLogName, LastMonthsLog);
    fake::QueueAnswer(platform::IDNO);
    RecordingView view;

    QVERIFY(!LoadState());

    QCOMPARE(State.DayDate, DateText(today));
    QCOMPARE(State.DayTime, newDay ? 0 : 600);
    QCOMPARE(State.LastDayTime, newDay ? 600 : 11);
    QCOMPARE(State.DayWarned, qint16(newDay ? 0 : 1));
    QCOMPARE(view.Shown(Counter::Session), newDay ? 0 : RecordingView::NotShown);
    QCOMPARE(view.Shown(Counter::Day), newDay ? 0 : RecordingView::NotShown);

    QCOMPARE(State.MonthNumber, qint16(today.month()));
    QCOMPARE(State.MonthTime, newMonth ? 0 : 7200);
    QCOMPARE(State.LastMonthTime, newMonth ? 7200 : 22);
    QCOMPARE(State.MonthWarned, qint16(newMonth ? 0 : 1));
    QCOMPARE(view.Shown(Counter::Month), newMonth ? 0 : RecordingView::NotShown);
    // The month's log moves to the old one (EraseMonthly is ON) after the question.
    QCOMPARE(fake::ShownBoxes().size(), newMonth ? 1 : 0);
    QCOMPARE(LogBytes(OldLogName), newMonth ? LastMonthsLog : QByteArray("<missing>"));
    QCOMPARE(LogBytes(CurrentLogName), newMonth ? QByteArray() : LastMonthsLog);

    QCOMPARE(State.SessionWarned, qint16(0));
    QCOMPARE(DayBase, State.DayTime);
    QCOMPARE(MonthBase, State.MonthTime);
    // A turn (or a day moved back) is saved at once, so that a crash cannot make the next
    // start turn it again.
    if (State.DayDate != dayDate)
        QCOMPARE(RecordFileBytes(), WriteRecord(State));
    else
        QCOMPARE(RecordFileBytes(), WriteRecord(Stored(dayDate, monthNumber)));
}

void TstLoadState::rotationCutShortByACrash_data()
{
    QTest::addColumn<QString>("dayDate");
    QTest::addColumn<qint16>("monthNumber");
    QTest::addColumn<qint32>("lastMonthTime");
    // The log was set aside, the record not yet saved: the turn is made again, without
    // asking again and without touching the log set aside.
    QTest::newRow("before the record was saved") << "03-31-2026" << qint16(3) << 7200;
    // The record says the new month: only the old log is still to be replaced.
    QTest::newRow("after the record was saved") << "04-01-2026" << qint16(4) << 22;
}

void TstLoadState::rotationCutShortByACrash()
{
    QFETCH(QString, dayDate);
    QFETCH(qint16, monthNumber);
    QFETCH(qint32, lastMonthTime);
    const QByteArray april = "- 04-01-2026   08:00:00   08:10:00   10 min 0 sec.\r\n";
    fake::SetNow(QDateTime(QDate(2026, 4, 1), QTime(9, 0)));
    PutRecordFile(WriteRecord(Stored(dayDate, monthNumber)));
    PutLog(OldLogName + QStringLiteral(".pending"), LastMonthsLog);
    PutLog(OldLogName, "- 01-31-2026   20:00:00   20:30:00   30 min 0 sec.\r\n");
    PutLog(CurrentLogName, april); // written after the crash, or after the save

    QVERIFY(!LoadState());

    QVERIFY(fake::ShownBoxes().isEmpty());
    QVERIFY(!RotationPending());
    QCOMPARE(LogBytes(OldLogName), LastMonthsLog);
    QCOMPARE(LogBytes(CurrentLogName), april);
    QCOMPARE(State.MonthNumber, qint16(4));
    QCOMPARE(State.LastMonthTime, lastMonthTime);
    QCOMPARE(SavedRecord().MonthNumber, qint16(4));

    // Started again: nothing more to rotate.
    QVERIFY(!LoadState());
    QCOMPARE(LogBytes(OldLogName), LastMonthsLog);
    QVERIFY(fake::ShownBoxes().isEmpty());
}

void TstLoadState::repairs_data()
{
    QTest::addColumn<QString>("comPort");
    QTest::addColumn<qint32>("tipTimer");
    QTest::addColumn<QString>("repairedPort");
    QTest::addColumn<qint32>("repairedTip");
    QTest::newRow("valid") << "COM2" << 2 << "COM2" << 2;
    QTest::newRow("lower case") << "com3" << 3 << "COM3" << 3;
    QTest::newRow("trailing characters") << "COM22" << 4 << "COM2" << 4;
    QTest::newRow("mixed case, longer") << "cOm4:" << 1 << "COM4" << 1;
    QTest::newRow("no such port") << "COM5" << 0 << "COM1" << 1;
    QTest::newRow("printer port") << "LPT1" << 5 << "COM1" << 1;
    QTest::newRow("empty") << "" << -1 << "COM1" << 1;
    QTest::newRow("too short") << "COM" << 2147483647 << "COM1" << 1;
}

void TstLoadState::repairs()
{
    QFETCH(QString, comPort);
    QFETCH(qint32, tipTimer);
    QFETCH(QString, repairedPort);
    QFETCH(qint32, repairedTip);
    StateRecord stored = SetUpRecord();
    stored.ComPort = comPort;
    stored.TipTimer = tipTimer;
    PutRecordFile(WriteRecord(stored));

    QVERIFY(!LoadState());
    QCOMPARE(State.ComPort, repairedPort);
    QCOMPARE(State.TipTimer, repairedTip);
}

void TstLoadState::windowPlace_data()
{
    QTest::addColumn<qint32>("left");
    QTest::addColumn<qint32>("top");
    QTest::addColumn<bool>("centred");
    // The fake screen is 15360 x 11520 twips.
    QTest::newRow("on the screen") << 300 << 600 << false;
    QTest::newRow("top left corner") << 0 << 0 << false;
    QTest::newRow("right and bottom edges") << 15360 << 11520 << false;
    QTest::newRow("left of the screen") << -15 << 600 << true;
    QTest::newRow("above the screen") << 300 << -15 << true;
    QTest::newRow("from a wider screen") << 15361 << 600 << true;
    QTest::newRow("from a taller screen") << 300 << 11521 << true;
}

void TstLoadState::windowPlace()
{
    QFETCH(qint32, left);
    QFETCH(qint32, top);
    QFETCH(bool, centred);
    StateRecord stored = SetUpRecord();
    stored.WindowLeft = left;
    stored.WindowTop = top;
    PutRecordFile(WriteRecord(stored));

    LoadState();
    QCOMPARE(State.WindowLeft, centred ? 5850 : left);
    QCOMPARE(State.WindowTop, centred ? 4725 : top);
}

QTEST_MAIN(TstLoadState)
#include "tst_loadstate.moc"
