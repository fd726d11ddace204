// SPDX-License-Identifier: MIT
// How the monitor waits while no connection is timed: on the chosen source's events where
// the platform has them, its look brought forward by each (one look for a burst, a gap that
// stretches while looks come to nothing), a slow look now and then; on the ten-second period
// where there are none.

#include "core/detection.h"
#include "core/waiting.h"
#include "support/model_fixture.h"
#include "support/recordingview.h"

#include <QRegularExpression>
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
    void aConnectionCountsFromTheEventThatRevealedIt_data();
    void aConnectionCountsFromTheEventThatRevealedIt();
    void aSourceChosenAnewIsWatchedAtTheNextLook();
    void aSourceThatCanNeverConnectIsToldOnce_data();
    void aSourceThatCanNeverConnectIsToldOnce();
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
    // Nothing to watch, and nothing to look at more often than now and then.
    QTest::newRow("no interface chosen")
        << Detection::Interface << QString() << true << QString() << SafetyLookMs;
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
    QCOMPARE(WaitingOnEvents(), !watched.isEmpty());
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

void TstWaiting::aConnectionCountsFromTheEventThatRevealedIt_data()
{
    QTest::addColumn<bool>("event");
    QTest::addColumn<int>("lookAfterMs");
    QTest::addColumn<int>("firstSession");
    QTest::newRow("looked at as the event settles") << true << SettleMs << 1;
    QTest::newRow("looked at after the gap") << true << 2600 << 4;
    // An event is as good as the monitor's period: never more than it would have added.
    QTest::newRow("an event long before") << true << 9000 << 5;
    QTest::newRow("the monitor's own look") << false << 0 << 5;
}

// The port's open wakes the monitor within a fraction of a second: the session counts from
// that open, not four seconds before it, and the line's start, end and length agree.
void TstWaiting::aConnectionCountsFromTheEventThatRevealedIt()
{
    QFETCH(bool, event);
    QFETCH(int, lookAfterMs);
    QFETCH(int, firstSession);
    MainWindowTimers timers;
    State.AskOnConnect = QStringLiteral("OFF");
    Waiting();
    fake::SetPortBusy(Port, 1);
    if (event)
        QVERIFY(fake::MoveSource());
    fake::AdvanceMs(lookAfterMs);

    LookNow();
    QCOMPARE(SessionTime, firstSession);
    for (int second = 1; second < 20; ++second) {
        fake::AdvanceMs(1000);
        AccountingTick();
    }
    fake::SetPortBusy(Port, 0);
    fake::AdvanceMs(1000);
    AccountingTick();

    QFile log(LogFilePath(CurrentLogName));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString line = QString::fromLatin1(log.readAll()).trimmed();
    static const QRegularExpression form(QStringLiteral(
        R"(^- \d\d-\d\d-\d{4}   (\d\d:\d\d:\d\d)   (\d\d:\d\d:\d\d)   (\d+) min (\d+) sec\.$)"));
    const QRegularExpressionMatch parts = form.match(line);
    QVERIFY2(parts.hasMatch(), qPrintable(line));
    const int between = QTime::fromString(parts.captured(1)).secsTo(QTime::fromString(parts.captured(2)));
    const int length = parts.captured(3).toInt() * 60 + parts.captured(4).toInt();
    QCOMPARE(length, 19 + firstSession);
    QVERIFY2(qAbs(between - length) <= 1, qPrintable(line));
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

void TstWaiting::aSourceThatCanNeverConnectIsToldOnce_data()
{
    QTest::addColumn<Detection>("detection");
    QTest::addColumn<QString>("interfaceName");
    QTest::addColumn<bool>("portPresent");
    QTest::addColumn<QString>("told");
    QTest::newRow("a port with no modem")
        << Detection::SerialPort << QString() << false
        << "Orvane watches the serial port COM1 (/dev/ttyS0), but this computer has no modem there, so no "
           "connection can be counted.";
    QTest::newRow("no interface chosen")
        << Detection::Interface << QString() << true
        << "Orvane is to watch a network interface, but none is chosen, so no connection can be counted.";
    QTest::newRow("a port with its modem") << Detection::SerialPort << QString() << true << QString();
    // An interface that is not there yet may be made at dial time (ppp0).
    QTest::newRow("an interface not there yet") << Detection::Interface << "ppp0" << true << QString();
    QTest::newRow("metered") << Detection::Metered << QString() << false << QString();
}

// A newcomer who keeps a modem they do not have would see nothing counted, ever, and not know
// why: it is told once, however often the monitor takes the source up again.
void TstWaiting::aSourceThatCanNeverConnectIsToldOnce()
{
    QFETCH(Detection, detection);
    QFETCH(QString, interfaceName);
    QFETCH(bool, portPresent);
    QFETCH(QString, told);
    RecordingView view;
    MainWindowTimers timers;
    Choose(detection, interfaceName);
    fake::SetPortDevicePresent(1, portPresent);
    Waiting();
    HandBackToMonitor();
    LookNow();
    HandBackToMonitor();

    QCOMPARE(view.neverConnects, told.isEmpty() ? QStringList() : QStringList{told});
    // A modem plugged in later is still followed.
    QCOMPARE(fake::Watched().isEmpty(), detection == Detection::Interface && interfaceName.isEmpty());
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
