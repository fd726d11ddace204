// SPDX-License-Identifier: MIT
// How the monitor waits while no connection is timed: on the chosen source's events where
// the platform has them, its look brought forward by each (one look for a burst, a gap that
// stretches while looks come to nothing), a slow look now and then; on the ten-second period
// where there are none.

#include "core/detection.h"
#include "core/waiting.h"
#include "support/model_fixture.h"

#include <QTest>

namespace {

const QString Port = QStringLiteral("COM1");

void Loaded()
{
    State = SetUpRecord();
    State.ComPort = Port;
    MonthBase = State.MonthTime;
    DayBase = State.DayTime;
}

void Choose(Detection detection, const QString& interfaceName = {})
{
    Options.detection = detection;
    Options.interfaceName = interfaceName;
}

// Waiting as the program waits once start-up is over, long after any look.
void Waiting()
{
    fake::SetWatchable(true);
    fake::AdvanceMs(600'000);
    StartMonitor();
}

// The monitor's timer fires: its look runs as the timer's handler would run it.
void LookNow()
{
    MonitorPort();
}

} // namespace

class TstWaiting : public QObject {
    Q_OBJECT

private slots:
    void init();

    void theChosenSourceIsWatched_data();
    void theChosenSourceIsWatched();
    void anEventBringsTheLookForward();
    void anOpenedPortIsTimedWithinASecond();
    void burstsFoldAndBusySourcesWaitLonger();
    void theTickDropsTheWatchAndTheMonitorTakesItBack();
    void aSourceChosenAnewIsWatchedAtTheNextLook();
    void aSourceChosenInAWindowIsWatchedAndLookedAtWhenItCloses();
};

void TstWaiting::init()
{
    ResetModelGlobals();
    Loaded();
}

void TstWaiting::theChosenSourceIsWatched_data()
{
    QTest::addColumn<Detection>("detection");
    QTest::addColumn<QString>("interfaceName");
    QTest::addColumn<bool>("watchable");
    QTest::addColumn<QString>("watched");
    QTest::addColumn<int>("period");
    QTest::newRow("port") << Detection::SerialPort << QString() << true << "port COM1" << SafetyLookMs;
    QTest::newRow("interface") << Detection::Interface << "ppp0" << true << "interface ppp0" << SafetyLookMs;
    QTest::newRow("metered") << Detection::Metered << QString() << true << "metered" << SafetyLookMs;
    QTest::newRow("no interface chosen")
        << Detection::Interface << QString() << true << QString() << MonitorIntervalMs;
    QTest::newRow("port, no events") << Detection::SerialPort << QString() << false << QString()
                                     << MonitorIntervalMs;
    QTest::newRow("interface, no events")
        << Detection::Interface << "ppp0" << false << QString() << MonitorIntervalMs;
    QTest::newRow("metered, no events")
        << Detection::Metered << QString() << false << QString() << MonitorIntervalMs;
}

void TstWaiting::theChosenSourceIsWatched()
{
    QFETCH(Detection, detection);
    QFETCH(QString, interfaceName);
    QFETCH(bool, watchable);
    QFETCH(QString, watched);
    QFETCH(int, period);
    MainWindowTimers timers;
    Choose(detection, interfaceName);
    fake::SetWatchable(watchable);

    HandBackToMonitor();

    QCOMPARE(fake::Watched(), watched);
    QCOMPARE(WaitingOnEvents(), period == SafetyLookMs);
    QVERIFY(timers.monitor.isActive());
    QCOMPARE(timers.monitor.interval(), period);
    // A look that finds nothing keeps the period.
    LookNow();
    QCOMPARE(timers.monitor.interval(), period);
    QCOMPARE(fake::MoveSource(), !watched.isEmpty());
}

void TstWaiting::anEventBringsTheLookForward()
{
    MainWindowTimers timers;
    Waiting();
    QCOMPARE(timers.monitor.interval(), SafetyLookMs);

    QVERIFY(fake::MoveSource());

    QVERIFY(timers.monitor.isActive());
    QCOMPARE(timers.monitor.interval(), SettleMs);
    QCOMPARE(fake::PortTests(), 0); // the look is the monitor's, when its timer fires
    LookNow();
    QCOMPARE(fake::PortTests(), 1);
    QCOMPARE(timers.monitor.interval(), SafetyLookMs);
    QVERIFY(!timers.tick.isActive());
}

void TstWaiting::anOpenedPortIsTimedWithinASecond()
{
    MainWindowTimers timers;
    QObject::connect(&timers.monitor, &QTimer::timeout, [] { MonitorPort(); });
    State.AskOnConnect = QStringLiteral("OFF");
    Waiting();
    fake::SetPortBusy(Port, 1);

    QVERIFY(fake::MoveSource());

    QTRY_VERIFY_WITH_TIMEOUT(timers.tick.isActive(), 1000);
    QVERIFY(!timers.monitor.isActive());
    QCOMPARE(InConnection, qint16(1));
    QCOMPARE(fake::Watched(), QString());
}

void TstWaiting::burstsFoldAndBusySourcesWaitLonger()
{
    MainWindowTimers timers;
    Waiting();

    // A burst is one look, and a later event of it does not put that look off.
    QVERIFY(fake::MoveSource());
    fake::AdvanceMs(50);
    QVERIFY(fake::MoveSource());
    QCOMPARE(timers.monitor.interval(), SettleMs);

    // Each look that comes to nothing after the first doubles the gap to the next one, up to
    // the old period.
    for (const int gap : {LookGapMs, 2000, 4000, 8000, MonitorIntervalMs, MonitorIntervalMs}) {
        LookNow();
        QCOMPARE(timers.monitor.interval(), SafetyLookMs);
        fake::AdvanceMs(500);
        QVERIFY(fake::MoveSource());
        QCOMPARE(timers.monitor.interval(), gap - 500);
    }

    // A quiet minute and the next event is looked at soon again, and one more that comes
    // to nothing does not yet stretch the gap.
    LookNow();
    fake::AdvanceMs(60'000);
    QVERIFY(fake::MoveSource());
    QCOMPARE(timers.monitor.interval(), SettleMs);
    LookNow();
    fake::AdvanceMs(500);
    QVERIFY(fake::MoveSource());
    QCOMPARE(timers.monitor.interval(), LookGapMs - 500);
}

void TstWaiting::theTickDropsTheWatchAndTheMonitorTakesItBack()
{
    MainWindowTimers timers;
    State.AskOnConnect = QStringLiteral("OFF");
    Waiting();
    fake::SetPortBusy(Port, 1);
    LookNow();
    QVERIFY(timers.tick.isActive());
    QCOMPARE(fake::Watched(), QString());
    QVERIFY(!fake::MoveSource());

    fake::SetPortBusy(Port, 0);
    fake::AdvanceMs(1000);
    AccountingTick();

    QVERIFY(!timers.tick.isActive());
    QCOMPARE(fake::Watched(), QStringLiteral("port COM1"));
    QCOMPARE(timers.monitor.interval(), SafetyLookMs);
}

void TstWaiting::aSourceChosenAnewIsWatchedAtTheNextLook()
{
    MainWindowTimers timers;
    Waiting();
    const int watches = fake::WatchesStarted();

    LookNow();
    QCOMPARE(fake::WatchesStarted(), watches); // the same source is not watched again
    State.ComPort = QStringLiteral("COM2");
    LookNow();
    QCOMPARE(fake::Watched(), QStringLiteral("port COM2"));
    Choose(Detection::Interface, QStringLiteral("wwan0"));
    LookNow();
    QCOMPARE(fake::Watched(), QStringLiteral("interface wwan0"));

    // A source with no events on a watchable machine: the ten-second period comes back.
    fake::SetWatchable(false);
    Choose(Detection::Metered);
    LookNow();
    QCOMPARE(timers.monitor.interval(), MonitorIntervalMs);
}

void TstWaiting::aSourceChosenInAWindowIsWatchedAndLookedAtWhenItCloses()
{
    MainWindowTimers timers;
    Waiting();
    const int watches = fake::WatchesStarted();

    // Closed with the source as it was: nothing is set up again and the safety look stands.
    FollowChosenSource();
    QCOMPARE(fake::WatchesStarted(), watches);
    QCOMPARE(timers.monitor.interval(), SafetyLookMs);

    Choose(Detection::Interface, QStringLiteral("wwan0"));
    FollowChosenSource();
    QCOMPARE(fake::Watched(), QStringLiteral("interface wwan0"));
    QCOMPARE(timers.monitor.interval(), SettleMs);
    LookNow();
    QCOMPARE(timers.monitor.interval(), SafetyLookMs);
    // That look was no event's: the next event is looked at as soon as ever.
    fake::AdvanceMs(LookGapMs);
    QVERIFY(fake::MoveSource());
    QCOMPARE(timers.monitor.interval(), SettleMs);

    // While a connection is timed the tick follows it; the monitor takes the source up later.
    fake::SetInterfaceConnected(QStringLiteral("wwan0"), 1);
    LookNow();
    QVERIFY(timers.tick.isActive());
    Choose(Detection::Metered);
    FollowChosenSource();
    QCOMPARE(fake::Watched(), QString());
    QVERIFY(!timers.monitor.isActive());
}

QTEST_MAIN(TstWaiting)
#include "tst_waiting.moc"
