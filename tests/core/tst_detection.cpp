// SPDX-License-Identifier: MIT
// Finding and following a connection: the port monitor, the lookup that confirms it,
// the port test that follows it, /C, and the start of the lookup service; a network
// interface or the metered connection in the port's place.

#include "core/detection.h"
#include "core/waiting.h"
#include "support/model_fixture.h"

#include <QTest>

namespace {

const QString Port = QStringLiteral("COM1");

platform::MSG Message(quint32 number, quintptr window = MainWindowHandle)
{
    platform::MSG msg;
    msg.hwnd = window;
    msg.message = number;
    return msg;
}

void NextTick()
{
    fake::AdvanceMs(1000);
    AccountingTick();
}

void Loaded()
{
    State = SetUpRecord();
    State.ComPort = Port;
    MonthBase = State.MonthTime;
    DayBase = State.DayTime;
}

// Every source answers "connected" except the one under test, so a mode that asks the
// wrong one, or looks the host name up, shows.
void NetworkFixture()
{
    fake::SetPortBusy(Port, 1);
    fake::SetInterfaceConnected(QStringLiteral("ppp0"), 1);
    fake::SetInterfaceConnected(QStringLiteral("eth1"), 0);
    fake::SetInterfaceConnected(QString(), 1);
    fake::SetLookupMode(fake::LookupMode::ReplyAtOnce);
}

void Choose(Detection detection, const QString& interfaceName)
{
    Options.detection = detection;
    Options.interfaceName = interfaceName;
}

void Following()
{
    Connected = 1;
    UseCommMonitoring = 1;
    NewConnection = 0;
    tmrTimer->start(TickIntervalMs);
}

} // namespace

class TstDetection : public QObject {
    Q_OBJECT

private slots:
    void init();

    void monitor_data();
    void monitor();
    void probing_data();
    void probing();
    void pendingLookupIsCancelledAndReplaced();
    void lateReplyHasNoEffect();
    void otherMessagesAreIgnored();
    void lookupHandleIsKeptOnlyWhenItFits_data();
    void lookupHandleIsKeptOnlyWhenItFits();
    void following_data();
    void following();
    void pendingLookupWhileFollowingFallsBackToProbing();
    void connectOverrideCountsEveryMoment();
    void handlersLookWhileABoxIsOpen();
    void startWinsock_data();
    void startWinsock();
    void networkMonitor_data();
    void networkMonitor();
    void networkFollowing_data();
    void networkFollowing();
    void networkConnectionIsTimedAndLogged_data();
    void networkConnectionIsTimedAndLogged();
};

void TstDetection::init()
{
    ResetModelGlobals();
    Loaded();
}

void TstDetection::monitor_data()
{
    QTest::addColumn<qint16>("portAnswer");
    QTest::addColumn<bool>("connectOverride");
    QTest::addColumn<bool>("handsOver");
    QTest::newRow("port free") << qint16(0) << false << false;
    QTest::newRow("port busy") << qint16(1) << false << true;
    QTest::newRow("2 is not busy for the monitor") << qint16(2) << false << false;
    QTest::newRow("/C, port free") << qint16(0) << true << true;
}

void TstDetection::monitor()
{
    QFETCH(qint16, portAnswer);
    QFETCH(bool, connectOverride);
    QFETCH(bool, handsOver);
    MainWindowTimers timers;
    timers.monitor.start(MonitorIntervalMs);
    fake::SetPortBusy(Port, portAnswer);
    ConnectOverride = connectOverride ? 1 : 0;

    MonitorPort();

    QCOMPARE(timers.tick.isActive(), handsOver);
    QCOMPARE(timers.monitor.isActive(), !handsOver);
    if (handsOver)
        QCOMPARE(timers.tick.interval(), TickIntervalMs);
    QCOMPARE(fake::PortTests(), connectOverride ? 0 : 1);
    // Handing over runs the tick at once: it probes (or, with /C, counts).
    QCOMPARE(fake::LookupsStarted(), handsOver && !connectOverride ? 1 : 0);
    QCOMPARE(SessionTime, handsOver ? 5 : 0);
}

void TstDetection::probing_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("error");
    QTest::addColumn<qint16>("connected");
    QTest::newRow("reply at once") << int(fake::LookupMode::ReplyAtOnce) << 0 << qint16(1);
    QTest::newRow("error reply") << int(fake::LookupMode::ReplyAtOnce) << 11001 << qint16(0);
    QTest::newRow("no reply yet") << int(fake::LookupMode::Pending) << 0 << qint16(0);
    QTest::newRow("lookup cannot start") << int(fake::LookupMode::Fail) << 0 << qint16(0);
}

// The port is busy; the monitor's tick probes. Only a good reply confirms the
// connection, in that same tick; otherwise each tick probes again without testing the
// port.
void TstDetection::probing()
{
    QFETCH(int, mode);
    QFETCH(int, error);
    QFETCH(qint16, connected);
    MainWindowTimers timers;
    fake::SetPortBusy(Port, 1);
    fake::SetLookupMode(fake::LookupMode(mode), error);

    MonitorPort();
    QCOMPARE(Connected, connected);
    QCOMPARE(UseCommMonitoring, connected);
    QCOMPARE(SessionTime, connected ? 5 : 0);
    QCOMPARE(fake::QueuedMessages(), 0);

    NextTick();
    NextTick();
    QVERIFY(timers.tick.isActive());
    if (connected) {
        QCOMPARE(fake::LookupsStarted(), 1);
        QCOMPARE(fake::PortTests(), 3);
        QCOMPARE(SessionTime, 7);
    } else {
        const bool starts = fake::LookupMode(mode) != fake::LookupMode::Fail;
        QCOMPARE(fake::LookupsStarted(), starts ? 3 : 0);
        QCOMPARE(fake::PortTests(), 1);
        QCOMPARE(Connected, qint16(0));
        QCOMPARE(SessionTime, 0);
    }
}

void TstDetection::pendingLookupIsCancelledAndReplaced()
{
    MainWindowTimers timers;
    fake::SetPortBusy(Port, 1);
    fake::SetLookupMode(fake::LookupMode::Pending);
    fake::SetNextLookupHandle(40);

    MonitorPort();
    QCOMPARE(LookupHandle, qint16(40));
    NextTick();
    QCOMPARE(fake::LookupsCancelled(), 1);
    QCOMPARE(LookupHandle, qint16(41));

    // The replacement answers while the tick waits: confirmed.
    fake::SetLookupMode(fake::LookupMode::ReplyAtOnce);
    NextTick();
    QCOMPARE(fake::LookupsCancelled(), 2);
    QCOMPARE(Connected, qint16(1));
    QCOMPARE(SessionTime, 5);
}

// A reply that comes between two ticks was not waiting when the tick looked: it neither
// confirms the connection nor counts as pending.
void TstDetection::lateReplyHasNoEffect()
{
    MainWindowTimers timers;
    fake::SetPortBusy(Port, 1);
    fake::SetLookupMode(fake::LookupMode::Pending);

    MonitorPort();
    fake::CompleteLookup(0);
    QCOMPARE(fake::QueuedMessages(), 1);
    NextTick();

    QCOMPARE(Connected, qint16(0));
    QCOMPARE(fake::LookupsCancelled(), 0);
    QCOMPARE(fake::LookupsStarted(), 2);
    QCOMPARE(fake::QueuedMessages(), 0);
    QCOMPARE(SessionTime, 0);
}

void TstDetection::otherMessagesAreIgnored()
{
    MainWindowTimers timers;
    fake::SetPortBusy(Port, 1);
    fake::SetLookupMode(fake::LookupMode::Pending);
    fake::PostMessage(Message(platform::WM_LOOKUP_FIRST));
    fake::PostMessage(Message(platform::WM_LOOKUP_LAST));
    fake::PostMessage(Message(platform::WM_LOOKUP_REPLY, MainWindowHandle + 1));

    MonitorPort();

    QCOMPARE(Connected, qint16(0));
    QCOMPARE(SessionTime, 0);
    // Ours are taken out of the queue; another window's reply is left alone.
    QCOMPARE(fake::QueuedMessages(), 1);
    platform::MSG left;
    QVERIFY(platform::PeekMessage(left, MainWindowHandle + 1, 0, 0xFFFF));
}

void TstDetection::lookupHandleIsKeptOnlyWhenItFits_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<qint32>("handle");
    QTest::addColumn<qint16>("kept");
    const int pending = int(fake::LookupMode::Pending);
    QTest::newRow("small") << pending << 1 << qint16(1);
    QTest::newRow("largest that fits") << pending << 32767 << qint16(32767);
    QTest::newRow("one too large") << pending << 32768 << qint16(5);
    QTest::newRow("far too large") << pending << 70000 << qint16(5);
    QTest::newRow("failed start") << int(fake::LookupMode::Fail) << 9 << qint16(5);
}

void TstDetection::lookupHandleIsKeptOnlyWhenItFits()
{
    QFETCH(int, mode);
    QFETCH(qint32, handle);
    QFETCH(qint16, kept);
    MainWindowTimers timers;
    fake::SetPortBusy(Port, 1);
    fake::SetLookupMode(fake::LookupMode(mode));
    fake::SetNextLookupHandle(handle);
    LookupHandle = 5;

    MonitorPort();
    QCOMPARE(LookupHandle, kept);
}

void TstDetection::following_data()
{
    QTest::addColumn<qint16>("portAnswer");
    QTest::addColumn<bool>("present");
    QTest::newRow("port busy") << qint16(1) << true;
    QTest::newRow("2 keeps a followed connection") << qint16(2) << true;
    QTest::newRow("port free") << qint16(0) << false;
}

void TstDetection::following()
{
    QFETCH(qint16, portAnswer);
    QFETCH(bool, present);
    MainWindowTimers timers;
    Following();
    fake::SetPortBusy(Port, portAnswer);

    NextTick();

    QCOMPARE(Connected, qint16(present ? 1 : 0));
    QCOMPARE(UseCommMonitoring, qint16(present ? 1 : 0));
    QCOMPARE(fake::PortTests(), 1);
    QCOMPARE(fake::LookupsStarted(), 0);
    QCOMPARE(timers.tick.isActive(), present);
    QCOMPARE(timers.monitor.isActive(), !present);
    QCOMPARE(NewConnection, qint16(present ? 0 : 1));
    if (!present)
        QCOMPARE(timers.monitor.interval(), MonitorIntervalMs);
}

void TstDetection::pendingLookupWhileFollowingFallsBackToProbing()
{
    MainWindowTimers timers;
    fake::SetPortBusy(Port, 1);
    fake::SetLookupMode(fake::LookupMode::Pending);
    LookupHandle = static_cast<qint16>(platform::GetHbyN(MainWindowHandle, platform::WM_LOOKUP_REPLY, "x"));
    Following();

    NextTick();

    QCOMPARE(fake::LookupsCancelled(), 1);
    QCOMPARE(Connected, qint16(0));
    QCOMPARE(UseCommMonitoring, qint16(0));
    QCOMPARE(fake::PortTests(), 0);
    QCOMPARE(fake::LookupsStarted(), 2);
    QVERIFY(timers.tick.isActive());
}

// With /C the monitor hands over at once and the tick never looks anything up, never
// tests the port and never ends the connection.
void TstDetection::connectOverrideCountsEveryMoment()
{
    MainWindowTimers timers;
    ConnectOverride = 1;
    timers.monitor.start(MonitorIntervalMs);

    MonitorPort();
    for (int i = 0; i < 20; ++i)
        NextTick();

    QCOMPARE(SessionTime, 25);
    QCOMPARE(InConnection, qint16(1));
    QVERIFY(timers.tick.isActive());
    QVERIFY(!timers.monitor.isActive());
    QCOMPARE(fake::LookupsStarted(), 0);
    QCOMPARE(fake::PortTests(), 0);
    QCOMPARE(fake::LookupsCancelled(), 0);
}

// A connection that starts or ends while the user reads a message box (the quit question,
// a last-time box, an erase question) is seen at once, not when the box closes.
void TstDetection::handlersLookWhileABoxIsOpen()
{
    MainWindowTimers timers;
    Loaded();
    State.AskOnConnect = QStringLiteral("OFF");
    fake::SetLookupMode(fake::LookupMode::ReplyAtOnce);
    fake::SetPortBusy(Port, 1);
    timers.monitor.start(MonitorIntervalMs);
    QDateTime hungUp;
    fake::OnNextBox([&hungUp] {
        MonitorPort();
        for (int second = 0; second < 4; ++second)
            NextTick();
        QCOMPARE(InConnection, qint16(1));
        fake::SetPortBusy(Port, 0);
        NextTick();
        hungUp = platform::Now();
        fake::AdvanceMs(16000); // the box stays open long after
    });

    platform::MessageBox(QStringLiteral("any question"), QStringLiteral("Orvane"), 36);

    QCOMPARE(InConnection, qint16(0));
    QVERIFY(timers.monitor.isActive());
    QVERIFY(!timers.tick.isActive());
    QCOMPARE(ProgramFileBytes(CurrentLogName),
             QByteArray("- 03-15-2026   21:04:06   " + TimeText(hungUp.time()).toLatin1() +
                        "   0 min 9 sec.\r\n"));
}

void TstDetection::startWinsock_data()
{
    QTest::addColumn<int>("startResult");
    QTest::addColumn<int>("nameResult");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("cleanup");
    QTest::newRow("started") << 0 << 0 << QString() << false;
    QTest::newRow("no lookup service") << 10091 << 0 << "Couldn't initialize Winsock 1.1." << false;
    QTest::newRow("no host name") << 0 << -1 << "GetHostName() failure" << true;
}

void TstDetection::startWinsock()
{
    QFETCH(int, startResult);
    QFETCH(int, nameResult);
    QFETCH(QString, message);
    QFETCH(bool, cleanup);
    fake::SetWSAStartupResult(startResult);
    fake::SetGetHostNameResult(nameResult, "dialup-box");

    QCOMPARE(StartWinsock(), message.isEmpty());

    QCOMPARE(fake::WSACleanupCalled(), cleanup);
    if (message.isEmpty()) {
        QVERIFY(fake::ShownBoxes().isEmpty());
        QCOMPARE(QByteArray(HostName), QByteArray("dialup-box"));
        QCOMPARE(WinsockData.wVersion, quint16(257));
        return;
    }
    QCOMPARE(fake::Beeps(), QList<int>{platform::MB_ICONERROR});
    QCOMPARE(fake::ShownBoxes().size(), 1);
    QCOMPARE(fake::ShownBoxes().first().text, message);
    QCOMPARE(fake::ShownBoxes().first().title, QStringLiteral("Error"));
    QCOMPARE(fake::ShownBoxes().first().style, 16);
}

// Row columns shared by the network tables: the chosen source and what it answers.
void AddNetworkColumns()
{
    QTest::addColumn<Detection>("detection");
    QTest::addColumn<QString>("interfaceName");
    QTest::addColumn<qint16>("meteredAnswer");
    QTest::addColumn<bool>("present");
}

void AddNetworkRows()
{
    const QString up = QStringLiteral("ppp0");
    const QString down = QStringLiteral("eth1");
    QTest::newRow("interface up") << Detection::Interface << up << qint16(0) << true;
    QTest::newRow("interface down") << Detection::Interface << down << qint16(0) << false;
    QTest::newRow("unknown interface") << Detection::Interface << "wwan9" << qint16(0) << false;
    QTest::newRow("no interface chosen") << Detection::Interface << QString() << qint16(0) << false;
    QTest::newRow("interface mode, metered up") << Detection::Interface << down << qint16(1) << false;
    QTest::newRow("metered online") << Detection::Metered << down << qint16(1) << true;
    QTest::newRow("metered absent") << Detection::Metered << up << qint16(0) << false;
}

void TstDetection::networkMonitor_data()
{
    AddNetworkColumns();
    AddNetworkRows();
}

// The monitor asks the chosen source alone; the tick it hands over to confirms with the
// same test and starts timing at once, with no name lookup and no port test.
void TstDetection::networkMonitor()
{
    QFETCH(Detection, detection);
    QFETCH(QString, interfaceName);
    QFETCH(qint16, meteredAnswer);
    QFETCH(bool, present);
    MainWindowTimers timers;
    timers.monitor.start(MonitorIntervalMs);
    NetworkFixture();
    fake::SetMeteredConnected(meteredAnswer);
    Choose(detection, interfaceName);

    MonitorPort();

    QCOMPARE(timers.tick.isActive(), present);
    QCOMPARE(timers.monitor.isActive(), !present);
    QCOMPARE(Connected, qint16(present ? 1 : 0));
    QCOMPARE(InConnection, qint16(present ? 1 : 0));
    QCOMPARE(SessionTime, present ? 5 : 0);
    const int tests = present ? 2 : 1;
    const bool byInterface = detection == Detection::Interface && !interfaceName.isEmpty();
    QCOMPARE(fake::InterfaceTests(), byInterface ? tests : 0);
    QCOMPARE(fake::MeteredTests(), detection == Detection::Metered ? tests : 0);
    QCOMPARE(fake::PortTests(), 0);
    QCOMPARE(fake::LookupsStarted(), 0);
}

void TstDetection::networkFollowing_data()
{
    AddNetworkColumns();
    AddNetworkRows();
}

// Each tick of a followed connection asks the source once: while it answers 1 the
// connection goes on, at 0 the monitor takes over and the next one is a new connection.
void TstDetection::networkFollowing()
{
    QFETCH(Detection, detection);
    QFETCH(QString, interfaceName);
    QFETCH(qint16, meteredAnswer);
    QFETCH(bool, present);
    MainWindowTimers timers;
    Following();
    NetworkFixture();
    fake::SetMeteredConnected(meteredAnswer);
    Choose(detection, interfaceName);

    NextTick();

    QCOMPARE(Connected, qint16(present ? 1 : 0));
    QCOMPARE(timers.tick.isActive(), present);
    QCOMPARE(timers.monitor.isActive(), !present);
    QCOMPARE(NewConnection, qint16(present ? 0 : 1));
    // With no interface chosen there is nothing to look at more often than now and then.
    if (!present)
        QCOMPARE(timers.monitor.interval(), interfaceName.isEmpty() && detection == Detection::Interface
                                                ? SafetyLookMs
                                                : MonitorIntervalMs);
    QCOMPARE(fake::InterfaceTests() + fake::MeteredTests(), interfaceName.isEmpty() ? 0 : 1);
    QCOMPARE(fake::PortTests(), 0);
    QCOMPARE(fake::LookupsStarted(), 0);
    QCOMPARE(fake::LookupsCancelled(), 0);
}

void TstDetection::networkConnectionIsTimedAndLogged_data()
{
    QTest::addColumn<Detection>("detection");
    QTest::addColumn<bool>("ask");
    QTest::newRow("interface") << Detection::Interface << false;
    QTest::newRow("metered") << Detection::Metered << false;
    QTest::newRow("interface, asked first") << Detection::Interface << true;
}

// A whole connection through a network source: found by the monitor, asked about when
// the user wants that, timed each second, and written to the black box when it goes.
void TstDetection::networkConnectionIsTimedAndLogged()
{
    QFETCH(Detection, detection);
    QFETCH(bool, ask);
    MainWindowTimers timers;
    Choose(detection, QStringLiteral("wwan0"));
    State.AskOnConnect = ask ? QStringLiteral("ON") : QStringLiteral("OFF");
    const auto setUp = [](qint16 answer) {
        fake::SetInterfaceConnected(QStringLiteral("wwan0"), answer);
        fake::SetMeteredConnected(answer);
    };
    setUp(1);

    MonitorPort();
    if (ask)
        fake::AnswerQuestion(platform::IDYES);
    for (int i = 0; i < 10; ++i)
        NextTick();
    QCOMPARE(SessionTime, 15);
    setUp(0);
    NextTick();

    QCOMPARE(InConnection, qint16(0));
    QVERIFY(timers.monitor.isActive());
    QVERIFY(!timers.tick.isActive());
    QCOMPARE(fake::ShownBoxes().size(), ask ? 1 : 0);
    const QByteArray log = ProgramFileBytes(CurrentLogName);
    QCOMPARE(log.count("\r\n"), 1);
    QVERIFY2(log.contains("0 min 15 sec."), log.constData());
    QCOMPARE(fake::LookupsStarted(), 0);
}

QTEST_MAIN(TstDetection)
#include "tst_detection.moc"
