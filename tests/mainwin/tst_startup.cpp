// SPDX-License-Identifier: MIT
// Start-up: the command line, the single copy, the lookup service, the first run, and
// what the window, the rows and the tray icon hold once the program runs.

#include "support/fixture.h"
#include "support/modalwatch.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

// Every test gets a frmOrvane built after ResetAllGlobals, so globals such as TimingOn, InTray,
// State and Options start again from their reset values; the checks read those globals as well as
// the window's widgets.
class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void parseCommandLine_data();
    void parseCommandLine();
    void switchesAtStartUp_data();
    void switchesAtStartUp();
    void startUpOfASetUpRecord();
    void firstRun();
    void firstRunOnline_data();
    void firstRunOnline();
    void secondCopyEndsUntouched();
    void lookupServiceFailing();
    void withoutNotificationArea();

private:
    std::unique_ptr<frmOrvane> window;
};

void TestStartup::init()
{
    ResetAllGlobals();
    window = std::make_unique<frmOrvane>();
}

void TestStartup::cleanup()
{
    window.reset();
}

// The rows show the switches matched without regard to case, two allowed in one argument as in
// "/DEBUG/C", and an argument counted wherever it sits in the list.
void TestStartup::parseCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("connectOverride");
    QTest::addColumn<bool>("debug");
    QTest::newRow("none") << QStringList() << false << false;
    QTest::newRow("/c") << QStringList{"/c"} << true << false;
    QTest::newRow("/Connect") << QStringList{"/Connect"} << true << false;
    QTest::newRow("/DEBUG/C") << QStringList{"/DEBUG/C"} << true << true;
    QTest::newRow("/debug") << QStringList{"/debug"} << false << true;
    QTest::newRow("x") << QStringList{"x"} << false << false;
    QTest::newRow("two arguments") << QStringList{"-v", "/DeBuG", "/c"} << true << true;
    // Each argument is searched on its own: "a/" followed by "c" would read as "/c" only if the
    // arguments were joined.
    QTest::newRow("never across arguments") << QStringList{"a/", "c"} << false << false;
}

void TestStartup::parseCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, connectOverride);
    QFETCH(bool, debug);
    const CommandLine line = ParseCommandLine(arguments);
    QCOMPARE(line.connectOverride, connectOverride);
    QCOMPARE(line.debug, debug);
}

void TestStartup::switchesAtStartUp_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<qint16>("connectOverride");
    QTest::addColumn<bool>("sButton");
    QTest::newRow("none") << QStringList() << qint16(0) << false;
    QTest::newRow("/c") << QStringList{"/c"} << qint16(1) << false;
    QTest::newRow("/DEBUG/C") << QStringList{"/DEBUG/C"} << qint16(1) << true;
}

void TestStartup::switchesAtStartUp()
{
    QFETCH(QStringList, arguments);
    QFETCH(qint16, connectOverride);
    QFETCH(bool, sButton);
    // With a set-up record on file, Form_Load goes straight to running; without one it first shows
    // the About and Setup dialogs, as firstRun shows.
    WriteRecordFile(SetUpRecord());

    QCOMPARE(window->Form_Load(arguments), LoadResult::Running);
    // The port is first looked at once the event loop runs, with the icon in place.
    QCOMPARE(fake::PortTests(), 0);
    QCOMPARE(TimingOn, qint16(0));
    QVERIFY(fake::TrayPresent());
    RunFirstPortCheck();

    QCOMPARE(ConnectOverride, connectOverride);
    QCOMPARE(!window->cmdDebug->isHidden(), sButton);
    // With the connect switch, the lookup service is never started and timing is on. The ordinary
    // timer runs while the port monitor stays off, so the port is never probed.
    if (connectOverride) {
        // No lookup service; every moment counts, from the monitor's first run on.
        QCOMPARE(WinsockData.szDescription[0], '\0');
        QCOMPARE(TimingOn, qint16(1));
        QCOMPARE(SessionTime, 5);
        QVERIFY(tmrTimer->isActive());
        QVERIFY(!tmrComMonitor->isActive());
        QCOMPARE(fake::PortTests(), 0);
    } else {
        // Without the switch, the lookup service is started and timing stays off. The monitor
        // runs, having probed the port exactly once.
        QCOMPARE(QByteArray(WinsockData.szDescription), QByteArray("Fake lookup service"));
        QCOMPARE(TimingOn, qint16(0));
        QVERIFY(!tmrTimer->isActive());
        QVERIFY(tmrComMonitor->isActive());
        QCOMPARE(fake::PortTests(), 1);
    }
}

void TestStartup::startUpOfASetUpRecord()
{
    WriteRecordFile(SetUpRecord());
    ShowMenuBar();

    QCOMPARE(window->Form_Load({}), LoadResult::Running);

    QVERIFY(!window->isVisible());
    QCOMPARE(InTray, qint16(1));
    QCOMPARE(Connected, qint16(0));
    QCOMPARE(NewConnection, qint16(1));
    // The position is kept in twips and divided by 15 to get pixels, so 1500 and 3000 land at
    // (100, 200), while NormalWidth and NormalHeight keep their twip values.
    QCOMPARE(window->pos(), QPoint(1500 / 15, 3000 / 15));
    QCOMPARE(NormalWidth, qint16(3660));
    QCOMPARE(NormalHeight, qint16(2070));
    // Row 0 shows a session still at zero, and row 1 the same 01:02:05 that the tip labels with D.
    QCOMPARE(DigitRowText(0), QStringLiteral("00:00:00"));
    QCOMPARE(DigitRowText(1), QStringLiteral("01:02:05"));
    QCOMPARE(DigitRowText(2), QStringLiteral("02:00:00"));
    QCOMPARE(window->cmdAbout->text(), QStringLiteral("About Orvane 2.02"));
    QCOMPARE(window->helpFile, platform::HelpFilePath());
    // The tip counter is the day's.
    QVERIFY(fake::TrayPresent());
    QCOMPARE(fake::TrayTip(), QStringLiteral("D: 01:02:05"));
    // While the program is in the tray, the caption and TitleText carry the tip's counter text
    // rather than the program name.
    QCOMPARE(window->windowTitle(), QStringLiteral("D: 01:02:05"));
    QCOMPARE(TitleText, QStringLiteral("D: 01:02:05"));
    QVERIFY(fake::ShownBoxes().isEmpty());
}

// ModalWatch hands each modal window to the next Then handler in the order they were added and
// records its class name in seen. The handlers run inside Form_Load, so they note what they find
// in flags checked after it returns.
void TestStartup::firstRun()
{
    QVERIFY(!RecordFileExists());
    bool setupAndAboutOffDuringAbout = false;
    bool cancelOff = false;
    bool aboutBackDuringSetup = false;
    bool setupOffDuringSetup = false;
    ModalWatch watch;
    watch.Then([&](QWidget* about) {
        // While About is open, cmdSetup and cmdAbout are both off; once Setup opens, cmdAbout is
        // on again but cmdSetup stays off until Setup closes.
        setupAndAboutOffDuringAbout = !window->cmdSetup->isEnabled() && !window->cmdAbout->isEnabled();
        ModalWatch::Press(about, "cmdOK");
    });
    watch.Then([&](QWidget* setup) {
        // findChild may come back empty, in which case cancelOff stays false and the check below
        // fails; on a first run, Setup's cancel button is off.
        auto* cancel = setup->findChild<QPushButton*>(QStringLiteral("cmdAnnuler"));
        cancelOff = cancel && !cancel->isEnabled();
        aboutBackDuringSetup = window->cmdAbout->isEnabled();
        setupOffDuringSetup = !window->cmdSetup->isEnabled();
        // Written by the save that follows the dialog and cleared by the second reading of
        // the file: seeing both proves the record went out and came back in.
        State.SessionWarned = 1;
        ModalWatch::Press(setup, "cmdEnregistrer");
    });

    QCOMPARE(window->Form_Load({}), LoadResult::Running);

    QCOMPARE(watch.seen, (QStringList{"frmAboutBox", "frmSetup"}));
    QVERIFY(setupAndAboutOffDuringAbout);
    QVERIFY(cancelOff);
    QVERIFY(aboutBackDuringSetup);
    QVERIFY(setupOffDuringSetup);
    QVERIFY(window->cmdSetup->isEnabled());
    QVERIFY(window->cmdAbout->isEnabled());

    const StateRecord saved = SavedRecord();
    QCOMPARE(saved.SessionWarned, qint16(1));
    QCOMPARE(saved.MonthNumber, qint16(3));
    QCOMPARE(saved.AskOnConnect, QStringLiteral("OFF"));
    QCOMPARE(State.SessionWarned, qint16(0));

    // Centred on the 1024 x 768 screen.
    QCOMPARE(window->pos(), QPoint((15360 / 2 - 3660 / 2) / 15, (11520 / 2 - 2070 / 2) / 15));
    // Worked through, the expected position is ((7680 - 1830) / 15, (5760 - 1035) / 15) = (390,
    // 315) pixels; the window then goes to the tray hidden, as on a set-up start.
    QVERIFY(!window->isVisible());
    QCOMPARE(fake::TrayTip(), QStringLiteral("S: 00:00:00"));
}

// A route through ppp0 is never offered, even when listed as metered. Taking eth0 gives Interface
// detection with its name kept. Taking wwan0 from the metered list gives Metered, no interface
// name and data counted. Esc leaves SerialPort.
void TestStartup::firstRunOnline_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QStringList>("metered"); // the metered connection's interfaces; none: not metered
    QTest::addColumn<bool>("take");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<Detection>("detection");
    QTest::addColumn<QString>("interfaceName");
    QTest::addColumn<bool>("dataCounted");
    const QStringList none;
    QTest::newRow("offline") << QString() << none << true << false << Detection::SerialPort << QString()
                             << false;
    QTest::newRow("through a modem") << "ppp0" << none << true << false << Detection::SerialPort << QString()
                                     << false;
    QTest::newRow("Ethernet, taken") << "eth0" << none << true << true << Detection::Interface << "eth0"
                                     << false;
    QTest::newRow("Ethernet, the modem kept")
        << "eth0" << none << false << true << Detection::SerialPort << QString() << false;
    QTest::newRow("metered, taken with its data")
        << "wwan0" << QStringList{"wwan0"} << true << true << Detection::Metered << QString() << true;
    QTest::newRow("metered through a modem")
        << "ppp0" << QStringList{"ppp0"} << true << false << Detection::SerialPort << QString() << false;
}

// A newcomer online through Ethernet, Wi-Fi or a mobile line is offered that connection after
// the setup, and counts it at once when they take it; a modem's first run stays as it was.
void TestStartup::firstRunOnline()
{
    QFETCH(QString, route);
    QFETCH(QStringList, metered);
    QFETCH(bool, take);
    QFETCH(bool, offered);
    QFETCH(Detection, detection);
    QFETCH(QString, interfaceName);
    QFETCH(bool, dataCounted);
    // The fakes describe the machine: the route's interface, whether a metered connection exists
    // and which interfaces it uses, with the route's interface up; an empty route is the offline
    // row.
    fake::SetDefaultRouteInterface(route);
    fake::SetMeteredAvailable(true);
    fake::SetMeteredConnected(metered.isEmpty() ? 0 : 1);
    fake::SetMeteredInterfaces(metered);
    fake::SetInterfaceConnected(route, 1);
    QString offerText;
    ModalWatch watch;
    watch.Then([](QWidget* about) { ModalWatch::Press(about, "cmdOK"); });
    watch.Then([](QWidget* setup) { ModalWatch::Press(setup, "cmdEnregistrer"); });
    if (offered) {
        watch.Then([&](QWidget* offer) {
            offerText = offer->findChild<QLabel*>(QStringLiteral("lblFound"))->text();
            // Return takes the default button; Esc keeps the modem.
            QTest::keyClick(offer, take ? Qt::Key_Return : Qt::Key_Escape);
        });
    }

    QCOMPARE(window->Form_Load({}), LoadResult::Running);

    QStringList windows{"frmAboutBox", "frmSetup"};
    if (offered)
        windows.append(QStringLiteral("frmFirstConnection"));
    QCOMPARE(watch.seen, windows);
    if (offered)
        QVERIFY2(offerText.contains(route), qPrintable(offerText));
    QCOMPARE(Options.detection, detection);
    QCOMPARE(Options.interfaceName, interfaceName);
    QCOMPARE(Options.data.count, dataCounted);
    // What was taken is kept for the next start.
    const Settings taken = Options;
    // LoadSettings replaces Options with what was stored, so the comparison passes only when the
    // choice reached storage.
    LoadSettings();
    QCOMPARE(Options, taken);
    QCOMPARE(SavedRecord().AskOnConnect, QStringLiteral("OFF"));

    RunFirstPortCheck();
    // After the first port check, timing is on at once for Interface and Metered and stays off for
    // SerialPort, as in switchesAtStartUp without /c.
    QCOMPARE(TimingOn, qint16(detection == Detection::SerialPort ? 0 : 1));
}

void TestStartup::secondCopyEndsUntouched()
{
    // before is the byte form of the same record that WriteRecordFile puts on disk, so comparing
    // file bytes afterwards shows the second copy wrote nothing.
    const QByteArray before = WriteRecord(SetUpRecord());
    WriteRecordFile(SetUpRecord());
    fake::SetOtherCopyRunning(true);

    QCOMPARE(window->Form_Load({}), LoadResult::OtherCopy);

    QCOMPARE(fake::Beeps(), QList<int>{48});
    const QList<fake::ShownBox> boxes = fake::ShownBoxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().text,
             QStringLiteral("Only one instance of Orvane\r\ncan be run at the same time."));
    QCOMPARE(boxes.first().title, QStringLiteral("Warning"));
    QCOMPARE(boxes.first().style, 48);
    QCOMPARE(RecordFileBytes(), before);
    // Nothing else starts: no tray icon, no lookup service and no port monitor, and
    // State.MonthNumber stays at its reset value of 0.
    QVERIFY(!fake::TrayPresent());
    QCOMPARE(WinsockData.szDescription[0], '\0');
    QCOMPARE(State.MonthNumber, qint16(0));
    QVERIFY(!tmrComMonitor->isActive());
}

void TestStartup::lookupServiceFailing()
{
    // A failing start-up result from the fake lookup service makes Form_Load return NoWinsock. It
    // shows one error box and one beep before any record file is made or the tray and monitor are
    // started.
    fake::SetWSAStartupResult(10091);

    QCOMPARE(window->Form_Load({}), LoadResult::NoWinsock);

    QCOMPARE(fake::Beeps(), QList<int>{16});
    QCOMPARE(fake::ShownBoxes().size(), 1);
    QCOMPARE(fake::ShownBoxes().first().title, QStringLiteral("Error"));
    QVERIFY(!RecordFileExists());
    QVERIFY(!fake::TrayPresent());
    QVERIFY(!tmrComMonitor->isActive());
}

void TestStartup::withoutNotificationArea()
{
    WriteRecordFile(SetUpRecord());
    fake::SetTrayAvailable(false);

    QCOMPARE(window->Form_Load({}), LoadResult::Running);

    QVERIFY(window->isVisible());
    QCOMPARE(InTray, qint16(0));
    QCOMPARE(window->windowTitle(), QStringLiteral("Orvane 2.02"));

    // The close box minimises: the caption then carries the counter, as the tip would.
    window->close();
    QVERIFY(window->isMinimized());
    QVERIFY(!window->isHidden());
    QCOMPARE(InTray, qint16(1));
    QCOMPARE(window->windowTitle(), QStringLiteral("D: 01:02:05"));
    QVERIFY(fake::ShownBoxes().isEmpty());
    QVERIFY(!ProgramEnded);

    window->showNormal();
    QCOMPARE(InTray, qint16(0));
    QCOMPARE(window->windowTitle(), QStringLiteral("Orvane 2.02"));
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
