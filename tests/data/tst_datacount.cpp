// SPDX-License-Identifier: MIT
// Counting data beside the time: which interface's bytes count for each way of detecting a
// connection, what counts (only while timed), the question's bytes, the limits and their
// warnings, the correction, the save with the record, and nothing at all while it is off.

#include "core/detection.h"
#include "core/record.h"
#include "data/datafile.h"
#include "data/datatick.h"
#include "support/databytes_text.h"
#include "support/model_fixture.h"
#include "support/recordingview.h"

#include <QHash>
#include <QTest>

namespace {

constexpr qint64 BootMs = 3600 * 1000;

// The kernel's counters of the fake machine's interfaces.
QHash<QString, DataBytes> Kernel;

void Pass(const QString& name, qint64 received, qint64 sent)
{
    DataBytes& counters = Kernel[name];
    counters += DataBytes{received, sent};
    fake::SetInterfaceBytes(name, quint64(counters.received), quint64(counters.sent));
}

// Traffic on every interface of the machine between two ticks, each its own amount.
void Traffic()
{
    Pass(QStringLiteral("eth0"), 1000, 10);
    Pass(QStringLiteral("ppp0"), 2000, 20);
    Pass(QStringLiteral("wwan0"), 4000, 40);
}

void NextTick()
{
    fake::AdvanceMs(1000);
    AccountingTick();
}

DataSettings Counting(const QString& interfaceName = {})
{
    DataSettings settings;
    settings.count = true;
    settings.interfaceName = interfaceName;
    return settings;
}

// A set-up record on 03-15-2026, every moment a connection (as with /C), data counted.
void ConnectedAndCounting(const DataSettings& settings = Counting())
{
    State = SetUpRecord();
    MonthBase = State.MonthTime;
    DayBase = State.DayTime;
    ConnectOverride = 1;
    ApplyDataSettings(settings);
}

// The connection is found and its first tick runs.
void Connect()
{
    MonitorPort();
    NextTick();
}

// Interface detection on eth0, connected and timed, its data counted.
void TimingOnEth0(const DataSettings& settings = Counting())
{
    Options.interfaceName = QStringLiteral("eth0");
    Options.detection = Detection::Interface;
    ConnectedAndCounting(settings);
    Connect();
}

} // namespace

class TstDataCount : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void interfaceFollowsTheDetection_data();
    void interfaceFollowsTheDetection();
    void missingInterfaceIsTold();
    void countersGoneDownOrNew();
    void onlyWhileTimed_data();
    void onlyWhileTimed();
    void limitsWarnOncePerPeriod();
    void earlyWarning();
    void correctionKeepsTheShares_data();
    void correctionKeepsTheShares();
    void savedWithTheRecord();
    void countsBehindTheRecordCatchUp();
    void monthKeptInHistory();
    void switchedOffAndOn();
    void offReadsAndWritesNothing();

private:
    std::unique_ptr<RecordingView> view;
};

void TstDataCount::init()
{
    ResetModelGlobals();
    Kernel.clear();
    fake::SetTickMs(BootMs);
    view = std::make_unique<RecordingView>();
    Traffic();
}

void TstDataCount::cleanup()
{
    view.reset();
}

// A modem's connection counts its dial-up link alone: never the default route's interface
// (the LAN while pppd dials or redials), and a tunnel over it (a VPN as ppp1, carrying a part
// of the same bytes) not a second time.
void TstDataCount::interfaceFollowsTheDetection_data()
{
    QTest::addColumn<Detection>("detection");
    QTest::addColumn<QString>("dataInterface");
    QTest::addColumn<QString>("dialUp");
    QTest::addColumn<QString>("tunnel");
    QTest::addColumn<DataBytes>("perTick");
    const QString ppp0 = QStringLiteral("ppp0");
    QTest::newRow("interface: the one watched")
        << Detection::Interface << "" << ppp0 << "" << DataBytes{4000, 40};
    QTest::newRow("metered: NetworkManager's device")
        << Detection::Metered << "" << ppp0 << "" << DataBytes{4000, 40};
    QTest::newRow("serial: the point-to-point link")
        << Detection::SerialPort << "" << ppp0 << "" << DataBytes{2000, 20};
    QTest::newRow("serial, no link yet: nothing, not the default route's") << Detection::SerialPort << ""
                                                                           << ""
                                                                           << "" << DataBytes{};
    QTest::newRow("serial, a tunnel over the dial-up link: counted once")
        << Detection::SerialPort << "" << ppp0 << "ppp1" << DataBytes{2000, 20};
    QTest::newRow("serial, units past 9: the lowest unit, not the first name")
        << Detection::SerialPort << ""
        << "ppp9"
        << "ppp10" << DataBytes{2000, 20};
    QTest::newRow("an interface set for data wins")
        << Detection::Interface << "eth0" << ppp0 << "" << DataBytes{1000, 10};
}

void TstDataCount::interfaceFollowsTheDetection()
{
    QFETCH(Detection, detection);
    QFETCH(QString, dataInterface);
    QFETCH(QString, dialUp);
    QFETCH(QString, tunnel);
    QFETCH(DataBytes, perTick);
    MainWindowTimers timers;
    Options.detection = detection;
    Options.interfaceName = QStringLiteral("wwan0");
    fake::SetMeteredInterfaces({QStringLiteral("wwan0")});
    fake::SetDefaultRouteInterface(QStringLiteral("eth0"));
    const auto linkTraffic = [&] {
        if (dialUp != QLatin1String("ppp0"))
            fake::RemoveInterfaceBytes(QStringLiteral("ppp0"));
        if (!dialUp.isEmpty() && dialUp != QLatin1String("ppp0"))
            Pass(dialUp, 2000, 20);
        if (!tunnel.isEmpty())
            Pass(tunnel, 1500, 15);
    };
    linkTraffic();
    ConnectedAndCounting(Counting(dataInterface));
    Connect();

    for (int tick = 0; tick < 3; ++tick) {
        Traffic();
        linkTraffic();
        NextTick();
    }

    const DataBytes three{3 * perTick.received, 3 * perTick.sent};
    QCOMPARE(Data.session, three);
    QCOMPARE(Data.day, three);
    QCOMPARE(Data.monthTotal, three);
    QVERIFY(view->neverConnects.isEmpty());
}

// An interface counted by name that the kernel does not list would count 0 in silence: the
// user hears of it once, and not of one that went away during the connection.
void TstDataCount::missingInterfaceIsTold()
{
    MainWindowTimers timers;
    Options.detection = Detection::Interface;
    Options.interfaceName = QStringLiteral("eth0");
    ConnectedAndCounting(Counting(QStringLiteral("ppp7")));
    Connect();
    for (int tick = 0; tick < 3; ++tick)
        NextTick();
    QCOMPARE(view->neverConnects.size(), 1);
    QVERIFY2(view->neverConnects.constFirst().contains(QLatin1String("ppp7")),
             qPrintable(view->neverConnects.constFirst()));
    QCOMPARE(Data.session, DataBytes{});

    view->neverConnects.clear();
    ApplyDataSettings(Counting(QStringLiteral("ppp0")));
    NextTick();
    fake::RemoveInterfaceBytes(QStringLiteral("ppp0"));
    NextTick();
    QVERIFY(view->neverConnects.isEmpty());
}

// ppp0 is made again at each dial: a counter lower than the last one read is all new. An
// interface that joins during a connection counts from its first reading, not from boot.
void TstDataCount::countersGoneDownOrNew()
{
    MainWindowTimers timers;
    Options.detection = Detection::SerialPort;
    fake::RemoveInterfaceBytes(QStringLiteral("ppp0"));
    Pass(QStringLiteral("ppp1"), 900'000, 900'000);
    ConnectedAndCounting();
    Connect();
    Pass(QStringLiteral("ppp1"), 10, 1);
    NextTick();
    QCOMPARE(Data.session, (DataBytes{10, 1}));

    fake::SetInterfaceBytes(QStringLiteral("ppp1"), 300, 30); // redialled
    NextTick();
    QCOMPARE(Data.session, (DataBytes{310, 31}));

    fake::SetInterfaceBytes(QStringLiteral("ppp0"), 5'000'000, 5'000'000); // a second link comes up
    NextTick();
    QCOMPARE(Data.session, (DataBytes{310, 31}));
    fake::SetInterfaceBytes(QStringLiteral("ppp0"), 5'000'500, 5'000'050);
    NextTick();
    QCOMPARE(Data.session, (DataBytes{810, 81}));
}

// Bytes count while the connection is timed: those of a connection being asked about wait
// for the answer; a declined one and the time between connections count nothing.
void TstDataCount::onlyWhileTimed_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("endsBeforeAnswer");
    QTest::addColumn<DataBytes>("counted");
    QTest::newRow("yes") << platform::IDYES << false << DataBytes{3 * 1000 + 2 * 1000, 3 * 10 + 2 * 10};
    QTest::newRow("no") << platform::IDNO << false << DataBytes{};
    QTest::newRow("yes after it ended") << platform::IDYES << true << DataBytes{3 * 1000, 3 * 10};
    QTest::newRow("no after it ended") << platform::IDNO << true << DataBytes{};
}

void TstDataCount::onlyWhileTimed()
{
    QFETCH(int, answer);
    QFETCH(bool, endsBeforeAnswer);
    QFETCH(DataBytes, counted);
    MainWindowTimers timers;
    Options.detection = Detection::Interface;
    Options.interfaceName = QStringLiteral("eth0");
    ConnectedAndCounting();
    ConnectOverride = 0;
    State.AskOnConnect = QStringLiteral("ON");
    MonitorPort(); // not connected: nothing is read, nothing counts
    Traffic();
    fake::SetInterfaceConnected(QStringLiteral("eth0"), 1);
    MonitorPort();
    NextTick();
    QCOMPARE(fake::OpenQuestions(), 1);
    for (int tick = 0; tick < 3; ++tick) {
        Traffic();
        NextTick();
    }
    if (endsBeforeAnswer) {
        fake::SetInterfaceConnected(QStringLiteral("eth0"), 0);
        NextTick();
        Traffic(); // between connections
        MonitorPort();
    }
    fake::AnswerQuestion(answer);
    for (int tick = 0; tick < 2 && !endsBeforeAnswer; ++tick) {
        Traffic();
        NextTick();
    }
    QCOMPARE(Data.session, counted);
    QCOMPARE(Data.day, counted);
}

void TstDataCount::limitsWarnOncePerPeriod()
{
    MainWindowTimers timers;
    DataSettings settings = Counting();
    settings.limits = {2500, 3500, 100'000};
    TimingOnEth0(settings);
    for (int tick = 0; tick < 5; ++tick) {
        Traffic();
        NextTick();
    }
    QCOMPARE(view->dataLimits, (QList<Counter>{Counter::Session, Counter::Day}));
    // The day's warning holds across a restart: it was saved when given.
    DataCounts saved;
    QVERIFY(ParseDataCounts(ProgramFileBytes(QStringLiteral("Orvane.data")), saved));
    QCOMPARE(saved.warned, (std::array<bool, 3>{true, true, false}));

    // A new connection is a new session; the day goes on.
    fake::SetInterfaceConnected(QStringLiteral("eth0"), 0);
    ConnectOverride = 0;
    NextTick();
    ConnectOverride = 1;
    Connect();
    for (int tick = 0; tick < 3; ++tick) {
        Traffic();
        NextTick();
    }
    QCOMPARE(view->dataLimits, (QList<Counter>{Counter::Session, Counter::Day, Counter::Session}));

    // Midnight: a new day's limit.
    fake::SetNow(QDateTime(QDate(2026, 3, 16), QTime(0, 0, 1)));
    for (int tick = 0; tick < 4; ++tick) {
        Traffic();
        NextTick();
    }
    QCOMPARE(view->dataLimits,
             (QList<Counter>{Counter::Session, Counter::Day, Counter::Session, Counter::Day}));
}

void TstDataCount::earlyWarning()
{
    MainWindowTimers timers;
    Options.earlyWarnings = {50};
    DataSettings settings = Counting();
    settings.limits = {NoDataLimit, NoDataLimit, 4040};
    TimingOnEth0(settings);
    Traffic();
    NextTick();
    QVERIFY(view->dataEarlyWarnings.isEmpty()); // 1010 of 4040
    Traffic();
    NextTick();
    QCOMPARE(view->dataEarlyWarnings, QList<Counter>{Counter::Month}); // 2020: half
    Traffic();
    NextTick();
    QCOMPARE(view->dataEarlyWarnings, QList<Counter>{Counter::Month});
    QVERIFY(view->dataLimits.isEmpty());
    Traffic();
    NextTick();
    QCOMPARE(view->dataLimits, QList<Counter>{Counter::Month});
    QCOMPARE(view->dataEarlyWarnings, QList<Counter>{Counter::Month});
}

void TstDataCount::correctionKeepsTheShares_data()
{
    QTest::addColumn<DataBytes>("counted");
    QTest::addColumn<qint64>("provider");
    QTest::addColumn<DataBytes>("corrected");
    QTest::addColumn<bool>("armedAgain");
    QTest::newRow("more than counted") << DataBytes{750, 250} << qint64(2000) << DataBytes{1500, 500} << true;
    QTest::newRow("less than counted") << DataBytes{900, 100} << qint64(10) << DataBytes{9, 1} << true;
    QTest::newRow("nothing counted yet")
        << DataBytes{} << qint64(3'000'000'000) << DataBytes{3'000'000'000, 0} << false;
    QTest::newRow("a negative figure is none") << DataBytes{5, 5} << qint64(-7) << DataBytes{} << true;
}

void TstDataCount::correctionKeepsTheShares()
{
    QFETCH(DataBytes, counted);
    QFETCH(qint64, provider);
    QFETCH(DataBytes, corrected);
    QFETCH(bool, armedAgain);
    DataSettings settings = Counting();
    settings.limits[2] = 1'000'000;
    ConnectedAndCounting(settings);
    Data.monthTotal = counted;
    Data.warned[2] = true;
    SetMonthData(provider);
    QCOMPARE(Data.monthTotal, corrected);
    QCOMPARE(Data.monthTotal.Total(), qMax<qint64>(provider, 0));
    QCOMPARE(Data.warned[2], !armedAgain);
}

// The counts are saved with the record, on its schedule: a periodic save while timing and
// one at the connection's end; a start reads them back.
void TstDataCount::savedWithTheRecord()
{
    MainWindowTimers timers;
    TimingOnEth0();
    for (int tick = 0; tick < TicksPerSave; ++tick) {
        Traffic();
        NextTick();
    }
    // A kill now would lose less than one save interval's bytes.
    DataCounts saved;
    QVERIFY(ParseDataCounts(ProgramFileBytes(QStringLiteral("Orvane.data")), saved));
    QVERIFY(saved.day.received > 0);
    QVERIFY(Data.day.received - saved.day.received < TicksPerSave * 1000);
    QCOMPARE(saved.dayDate, QDate(2026, 3, 15));

    SaveState(); // as a quit does
    const DataCounts running = Data;
    ResetDataGlobals();
    ResetTickGlobals();
    LoadState();
    QCOMPARE(Data.day, running.day);
    QCOMPARE(Data.monthTotal, running.monthTotal);
    QCOMPARE(Data.lastSession, running.session);
    QCOMPARE(Data.session, DataBytes{});
}

// Counts saved before a crash took the record's turn with it, or left behind while data was
// not counted, are brought up to the record's day at the next start.
void TstDataCount::countsBehindTheRecordCatchUp()
{
    State = SetUpRecord();
    WriteRecordFile(State);
    Options.data.count = true;
    DataCounts behind;
    behind.dayDate = QDate(2026, 2, 27);
    behind.month = QDate(2026, 2, 1);
    behind.day = {5, 6};
    behind.monthTotal = {50, 60};
    behind.warned = {true, true, true};
    PutProgramFile(QStringLiteral("Orvane.data"), FormatDataCounts(behind));

    LoadState();
    QCOMPARE(Data.dayDate, QDate(2026, 3, 15));
    QCOMPARE(Data.month, QDate(2026, 3, 1));
    QCOMPARE(Data.day, DataBytes{});
    QCOMPARE(Data.lastDay, (DataBytes{5, 6}));
    QCOMPARE(Data.monthTotal, DataBytes{});
    QCOMPARE(Data.lastMonth, (DataBytes{50, 60}));
    QCOMPARE(Data.warned, (std::array<bool, 3>{true, false, false}));
    DataMonth kept;
    QVERIFY(ParseDataMonth(ProgramFileBytes(QStringLiteral("history/2026-02.Data")), kept));
    QCOMPARE(kept.total, (DataBytes{50, 60}));
    QCOMPARE(kept.days, (QList<DataDay>{{QDate(2026, 2, 27), {5, 6}}}));
    DataCounts saved;
    QVERIFY(ParseDataCounts(ProgramFileBytes(QStringLiteral("Orvane.data")), saved));
    QCOMPARE(saved.dayDate, QDate(2026, 3, 15));
}

void TstDataCount::monthKeptInHistory()
{
    MainWindowTimers timers;
    TimingOnEth0();
    Traffic();
    NextTick();
    fake::SetNow(QDateTime(QDate(2026, 3, 31), QTime(12, 0)));
    Traffic();
    NextTick();
    fake::SetNow(QDateTime(QDate(2026, 4, 1), QTime(0, 0, 1)));
    Traffic();
    NextTick();
    fake::AnswerQuestion(platform::IDNO); // the black box's new month

    DataMonth kept;
    QVERIFY(ParseDataMonth(ProgramFileBytes(QStringLiteral("history/2026-03.Data")), kept));
    QCOMPARE(kept.month, QDate(2026, 3, 1));
    QCOMPARE(kept.days, (QList<DataDay>{{QDate(2026, 3, 15), {1000, 10}}, {QDate(2026, 3, 31), {1000, 10}}}));
    QCOMPARE(kept.total, (DataBytes{2000, 20}));
    QCOMPARE(Data.monthTotal, (DataBytes{1000, 10}));
    QCOMPARE(Data.lastMonth, (DataBytes{2000, 20}));
    QCOMPARE(Data.session, (DataBytes{3000, 30}));
}

void TstDataCount::switchedOffAndOn()
{
    MainWindowTimers timers;
    TimingOnEth0();
    Traffic();
    NextTick();
    ApplyDataSettings({});
    DataCounts saved;
    QVERIFY(ParseDataCounts(ProgramFileBytes(QStringLiteral("Orvane.data")), saved));
    QCOMPARE(saved.day, (DataBytes{1000, 10}));
    const int reads = fake::InterfaceByteReads();
    Traffic();
    NextTick();
    QCOMPARE(fake::InterfaceByteReads(), reads);

    ApplyDataSettings(Counting());
    QCOMPARE(Data.day, (DataBytes{1000, 10}));
    Traffic();
    NextTick(); // the interface is seen again: its counters count from here on
    Traffic();
    NextTick();
    QCOMPARE(Data.day, (DataBytes{2000, 20}));
}

void TstDataCount::offReadsAndWritesNothing()
{
    MainWindowTimers timers;
    State = SetUpRecord();
    ConnectOverride = 1;
    Connect();
    for (int tick = 0; tick < TicksPerSave + 1; ++tick) {
        Traffic();
        NextTick();
    }
    QVERIFY(RecordFileExists());
    QCOMPARE(fake::InterfaceByteReads(), 0);
    QCOMPARE(view->dataChanges, 0);
    QVERIFY(!QFile::exists(DataFilePath()));
    QVERIFY(!QFile::exists(ProgramFile(QStringLiteral("history"))));
}

QTEST_GUILESS_MAIN(TstDataCount)
#include "tst_datacount.moc"
