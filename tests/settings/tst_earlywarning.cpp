// SPDX-License-Identifier: MIT
// The early warnings at shares of each limit: when they come, that each comes once per
// period of its counter and before the limit's own warning, what arms them again, that a
// restart in the same period does not give them again; and the month's pace told once.

#include "core/detection.h"
#include "plan/thresholds.h"
#include "settings/settings.h"
#include "support/model_fixture.h"
#include "support/recordingview.h"

#include <QFile>
#include <QTest>

#include <memory>

namespace {

constexpr qint64 BootMs = 3600 * 1000;

void NextTick()
{
    fake::AdvanceMs(1000);
    AccountingTick();
}

qint32& LimitOf(Counter counter)
{
    switch (counter) {
    case Counter::Session:
        return State.SessionLimit;
    case Counter::Day:
        return State.DayLimit;
    case Counter::Month:
        break;
    }
    return State.MonthLimit;
}

// A set-up record with every counter at zero, timing a connection on COM1 from the next tick.
void TimingFromZero()
{
    State = SetUpRecord();
    State.ComPort = QStringLiteral("COM1");
    State.DayTime = State.MonthTime = 0;
    DayBase = MonthBase = 0;
    fake::SetPortBusy(QStringLiteral("COM1"), 1);
    MonitorPort();
}

} // namespace

Q_DECLARE_METATYPE(Counter)

class TstEarlyWarning : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void comesOnceBeforeTheLimit_data();
    void comesOnceBeforeTheLimit();
    void armedAgainByANewPeriod_data();
    void armedAgainByANewPeriod();
    void shortSessionsEachWarned();
    void severalShares_data();
    void severalShares();
    void firedWhileItsPeriodLasts_data();
    void firedWhileItsPeriodLasts();
    void monthsPaceToldOnce_data();
    void monthsPaceToldOnce();

private:
    std::unique_ptr<RecordingView> view;
    std::unique_ptr<MainWindowTimers> timers;
};

void TstEarlyWarning::init()
{
    ResetModelGlobals();
    ResetSettingsGlobals();
    fake::SetTickMs(BootMs);
    timers = std::make_unique<MainWindowTimers>();
    view = std::make_unique<RecordingView>();
}

void TstEarlyWarning::cleanup()
{
    view.reset();
    timers.reset();
    ResetSettingsGlobals();
}

void TstEarlyWarning::comesOnceBeforeTheLimit_data()
{
    QTest::addColumn<Counter>("counter");
    QTest::addColumn<qint32>("limit");
    QTest::addColumn<int>("percent");
    QTest::addColumn<qint32>("warnedAt"); // the counter when it came; -1: never

    QTest::newRow("session at 90%") << Counter::Session << 100 << 90 << 90;
    QTest::newRow("day at 90%") << Counter::Day << 100 << 90 << 90;
    QTest::newRow("month at 90%") << Counter::Month << 100 << 90 << 90;
    QTest::newRow("a share of a second is waited for") << Counter::Session << 61 << 90 << 55;
    QTest::newRow("lowest share") << Counter::Day << 40 << 50 << 20;
    QTest::newRow("highest share") << Counter::Month << 200 << 99 << 198;
    // The first timed tick reads 6 s: the connection was up a while before it was seen.
    QTest::newRow("past the share at the first tick") << Counter::Session << 10 << 50 << 6;
    QTest::newRow("off") << Counter::Session << 100 << 0 << -1;
    QTest::newRow("no limit") << Counter::Day << -1 << 90 << -1;
    QTest::newRow("share and limit at one tick") << Counter::Month << 6 << 99 << -1;
}

// Ticks up to the limit's own warning: the early one comes once, at its share, before it.
void TstEarlyWarning::comesOnceBeforeTheLimit()
{
    QFETCH(Counter, counter);
    QFETCH(qint32, limit);
    QFETCH(int, percent);
    QFETCH(qint32, warnedAt);
    Options.earlyWarnings = percent == 0 ? QList<int>{} : QList<int>{percent};
    TimingFromZero();
    LimitOf(counter) = limit;

    qint32 cameAt = -1;
    for (int i = 0; i < 300 && view->limits.isEmpty(); ++i) {
        NextTick();
        if (cameAt < 0 && !view->earlyWarnings.isEmpty()) {
            cameAt = view->Shown(counter);
            QVERIFY(view->limits.isEmpty());
        }
    }
    QCOMPARE(cameAt, warnedAt);
    QCOMPARE(view->earlyWarnings.size(), warnedAt < 0 ? 0 : 1);
    if (warnedAt >= 0)
        QCOMPARE(view->earlyWarnings.first(), counter);
    if (limit >= 0)
        QCOMPARE(view->LimitsReached(), QList<Counter>{counter});
}

void TstEarlyWarning::armedAgainByANewPeriod_data()
{
    QTest::addColumn<Counter>("counter");
    QTest::addColumn<QString>("period");
    QTest::addColumn<bool>("restart"); // the marks read back from Orvane.plan meanwhile
    QTest::addColumn<int>("warnings");

    QTest::newRow("same session") << Counter::Session << "none" << false << 1;
    QTest::newRow("new connection") << Counter::Session << "connection" << false << 2;
    QTest::newRow("session reset") << Counter::Session << "reset" << false << 2;
    QTest::newRow("session limit raised") << Counter::Session << "raise" << false << 2;
    QTest::newRow("same day") << Counter::Day << "none" << false << 1;
    QTest::newRow("day across a new connection") << Counter::Day << "connection" << false << 1;
    QTest::newRow("day's turn") << Counter::Day << "midnight" << false << 2;
    QTest::newRow("day limit raised") << Counter::Day << "raise" << false << 2;
    QTest::newRow("month across the day's turn") << Counter::Month << "midnight" << false << 1;
    QTest::newRow("month's turn") << Counter::Month << "month" << false << 2;
    QTest::newRow("month limit raised") << Counter::Month << "raise" << false << 2;
    // A restart in the same period gives nothing again; one in a new period does.
    QTest::newRow("day, restarted") << Counter::Day << "none" << true << 1;
    QTest::newRow("month, restarted") << Counter::Month << "none" << true << 1;
    QTest::newRow("day, restarted at its turn") << Counter::Day << "midnight" << true << 2;
    QTest::newRow("month, restarted at the day's turn") << Counter::Month << "midnight" << true << 1;
    QTest::newRow("month, restarted at its turn") << Counter::Month << "month" << true << 2;
    QTest::newRow("day, restarted with its limit raised") << Counter::Day << "raise" << true << 2;
    QTest::newRow("day, restarted without its file") << Counter::Day << "file lost" << true << 2;
    QTest::newRow("day, restarted on a file not ours") << Counter::Day << "file not ours" << true << 2;
}

// A warning at 20 s of a 40 s limit; then the period's event, and the counter taken on to
// 30 s (50 s under the raised limit), short of the limit.
void TstEarlyWarning::armedAgainByANewPeriod()
{
    QFETCH(Counter, counter);
    QFETCH(QString, period);
    QFETCH(bool, restart);
    QFETCH(int, warnings);
    Options.earlyWarnings = {50};
    fake::SetNow(QDateTime(QDate(2026, 3, 15), QTime(23, 58, 0)));
    TimingFromZero();
    LimitOf(counter) = 40;
    for (int i = 0; i < 20; ++i)
        NextTick();
    QCOMPARE(view->earlyWarnings.size(), 1);
    // The day's and month's are kept as they are given; a session's ends with the program.
    QCOMPARE(ProgramFileBytes(QStringLiteral("Orvane.plan")).contains("fired time"),
             counter != Counter::Session);

    if (restart)
        ResetPlanGlobals();
    if (period == QLatin1String("connection")) {
        fake::SetPortBusy(QStringLiteral("COM1"), 0);
        NextTick();
        QCOMPARE(view->connectionsEnded.size(), 1);
        fake::SetPortBusy(QStringLiteral("COM1"), 1);
        MonitorPort();
    } else if (period == QLatin1String("reset")) {
        SessionTime = 0;
        SessionStart = TickSeconds();
    } else if (period == QLatin1String("raise")) {
        LimitOf(counter) = 60;
    } else if (period == QLatin1String("midnight")) {
        fake::SetNow(QDateTime(QDate(2026, 3, 15), QTime(23, 59, 59)));
    } else if (period == QLatin1String("month")) {
        fake::QueueAnswer(platform::IDNO); // the new month's question
        fake::SetNow(QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59)));
    } else if (period == QLatin1String("file lost")) {
        QVERIFY(QFile::remove(ProgramFile(QStringLiteral("Orvane.plan"))));
    } else if (period == QLatin1String("file not ours")) {
        PutProgramFile(QStringLiteral("Orvane.plan"), "\x7f\x45LF not a plan\n");
    }
    if (restart)
        LoadPlanState();
    const qint32 upTo = period == QLatin1String("raise") ? 50 : 30;
    do
        NextTick();
    while (view->Shown(counter) < upTo);
    QVERIFY(view->limits.isEmpty());
    QCOMPARE(view->earlyWarnings.size(), warnings);
    // A file that could not be read is no news for the user: at worst a warning comes twice.
    QVERIFY(fake::Notices().isEmpty());
}

// Connections that each end after their first count: every session reads the same 5 s, so
// the counter never goes back, and each new one is still a new period.
void TstEarlyWarning::shortSessionsEachWarned()
{
    Options.earlyWarnings = {50};
    State = SetUpRecord();
    State.ComPort = QStringLiteral("COM1");
    State.SessionLimit = 10;
    for (int connection = 1; connection <= 3; ++connection) {
        fake::SetPortBusy(QStringLiteral("COM1"), 1);
        MonitorPort(); // counts at once
        QCOMPARE(view->Shown(Counter::Session), 5);
        QCOMPARE(view->earlyWarnings.size(), connection);
        fake::SetPortBusy(QStringLiteral("COM1"), 0);
        NextTick();
    }
}

void TstEarlyWarning::severalShares_data()
{
    QTest::addColumn<QList<int>>("shares");
    QTest::addColumn<qint32>("limit");
    QTest::addColumn<QList<int>>("given"); // the share each warning came at
    QTest::addColumn<QList<qint32>>("at"); // the session counter when each came

    QTest::newRow("each in turn") << QList<int>{50, 80, 90} << 100 << QList<int>{50, 80, 90}
                                  << QList<qint32>{50, 80, 90};
    // The first timed tick reads 6 s: two shares passed at once come as one, the higher.
    QTest::newRow("two passed at once")
        << QList<int>{20, 50, 90} << 10 << QList<int>{50, 90} << QList<qint32>{6, 9};
    QTest::newRow("one share") << QList<int>{75} << 40 << QList<int>{75} << QList<qint32>{30};
}

void TstEarlyWarning::severalShares()
{
    QFETCH(QList<int>, shares);
    QFETCH(qint32, limit);
    QFETCH(QList<int>, given);
    QFETCH(QList<qint32>, at);
    Options.earlyWarnings = shares;
    TimingFromZero();
    State.SessionLimit = limit;

    QList<qint32> cameAt;
    for (int i = 0; i < 300 && view->limits.isEmpty(); ++i) {
        const qsizetype before = view->earlyWarnings.size();
        NextTick();
        if (view->earlyWarnings.size() > before)
            cameAt.append(view->Shown(Counter::Session));
    }
    QCOMPARE(view->earlyPercents, given);
    QCOMPARE(cameAt, at);
    QCOMPARE(view->LimitsReached(), QList<Counter>{Counter::Session});
}

void TstEarlyWarning::firedWhileItsPeriodLasts_data()
{
    QTest::addColumn<Counter>("counter");
    QTest::addColumn<QString>("then");
    QTest::addColumn<bool>("fired"); // what a status bar is told

    QTest::newRow("session, timing") << Counter::Session << "nothing" << true;
    QTest::newRow("session, ended") << Counter::Session << "connection ends" << false;
    QTest::newRow("day, ended connection") << Counter::Day << "connection ends" << true;
    QTest::newRow("day, the next day") << Counter::Day << "next day" << false;
    QTest::newRow("day, its limit raised") << Counter::Day << "raise" << false;
    QTest::newRow("month, the next day") << Counter::Month << "next day" << true;
}

// Whether a warning of the present period was given, as the status tells it: a period that
// ended, or a limit that moved, takes it back before any counting looks at it again.
void TstEarlyWarning::firedWhileItsPeriodLasts()
{
    QFETCH(Counter, counter);
    QFETCH(QString, then);
    QFETCH(bool, fired);
    Options.earlyWarnings = {50};
    fake::SetNow(QDateTime(QDate(2026, 3, 15), QTime(23, 59, 0)));
    TimingFromZero();
    LimitOf(counter) = 40;
    for (int i = 0; i < 20; ++i)
        NextTick();
    QVERIFY(EarlyWarningGiven(true));

    const bool timing = then == QLatin1String("nothing");
    if (!timing) {
        fake::SetPortBusy(QStringLiteral("COM1"), 0);
        NextTick();
    }
    if (then == QLatin1String("next day")) {
        fake::SetNow(QDateTime(QDate(2026, 3, 16), QTime(0, 0, 5)));
        NextTick();
    } else if (then == QLatin1String("raise")) {
        LimitOf(counter) = 60;
    }
    QCOMPARE(EarlyWarningGiven(timing), fired);
}

void TstEarlyWarning::monthsPaceToldOnce_data()
{
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("restart");
    QTest::addColumn<QList<qint64>>("told");

    // On March 15th, 15 days of 31 gone: a month at 31 s is on course for 64 s, past 62.
    QTest::newRow("asked for") << true << false << QList<qint64>{64};
    QTest::newRow("not asked for") << false << false << QList<qint64>{};
    QTest::newRow("asked for, told before a restart") << true << true << QList<qint64>{64};
}

void TstEarlyWarning::monthsPaceToldOnce()
{
    QFETCH(bool, asked);
    QFETCH(bool, restart);
    QFETCH(QList<qint64>, told);
    Options.projectionNotice = asked;
    fake::SetNow(QDateTime(QDate(2026, 3, 15), QTime(12, 0, 0)));
    TimingFromZero();
    State.MonthLimit = 62;
    while (view->Shown(Counter::Month) < 40)
        NextTick();
    if (restart) {
        ResetPlanGlobals();
        LoadPlanState();
    }
    while (view->limits.isEmpty())
        NextTick();

    QList<qint64> projections;
    for (const RecordingView::Projection& projection : std::as_const(view->projections)) {
        QCOMPARE(projection.measure, Measure::Time);
        projections.append(projection.projected);
    }
    QCOMPARE(projections, told);
}

QTEST_MAIN(TstEarlyWarning)
#include "tst_earlywarning.moc"
