// SPDX-License-Identifier: MIT
// The end of the program: the close box, the Quit question (from the menu bar or the tray's
// menu), the last black box line, the last save, the session ending and the termination
// signals.

#include "blackbox/blackboxlog.h"
#include "mainwin/sessionend.h"
#include "support/fixture.h"
#include "support/modalwatch.h"

#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <csignal>
#include <memory>

namespace {

// Runs `action` inside the application's own event loop and returns the loop's exit code
// once the program ends it. The guard ends a loop the program failed to end.
int RunUntilProgramEnds(const std::function<void()>& action)
{
    QTimer::singleShot(0, qApp, action);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
    guard.start(20000);
    return QCoreApplication::exec();
}

QByteArray LogBytes()
{
    return FileBytes(LogFilePath(CurrentLogName));
}

} // namespace

class TestQuit : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void closeBoxPutsAway();
    void quitAnsweredNo();
    void quitWhileTiming_data();
    void quitWhileTiming();
    void quitWithoutTiming_data();
    void quitWithoutTiming();
    void quitFromTheTrayMenu();
    void sessionEndingAsksNothing();
    void terminationSignals_data();
    void terminationSignals();
    void quitWhileADialogIsOpen();

private:
    void StartTimedConnection();

    std::unique_ptr<frmOrvane> window;
};

void TestQuit::init()
{
    ResetAllGlobals();
    WriteRecordFile(SetUpRecord());
    window = std::make_unique<frmOrvane>();
}

void TestQuit::cleanup()
{
    window.reset();
}

// /C times from start-up: 5 seconds at once, then 100 more.
void TestQuit::StartTimedConnection()
{
    QCOMPARE(window->Form_Load({QStringLiteral("/C")}), LoadResult::Running);
    RunFirstPortCheck();
    QCOMPARE(TimingOn, qint16(1));
    fake::AdvanceMs(100000);
    AccountingTick();
    QCOMPARE(SessionTime, 105);
}

void TestQuit::closeBoxPutsAway()
{
    QCOMPARE(window->Form_Load({}), LoadResult::Running);
    fake::TrayClick(513);
    QVERIFY(window->isVisible());
    const QByteArray record = RecordFileBytes();

    window->close();

    QVERIFY(!window->isVisible());
    QCOMPARE(InTray, qint16(1));
    QVERIFY(fake::TrayPresent());
    QCOMPARE(fake::TrayTip(), QStringLiteral("D: 01:02:05"));
    QVERIFY(fake::ShownBoxes().isEmpty());
    QCOMPARE(RecordFileBytes(), record);
    QVERIFY(!ProgramEnded);
    // It comes back as before.
    fake::TrayClick(513);
    QVERIFY(window->isVisible());
}

void TestQuit::quitAnsweredNo()
{
    StartTimedConnection();
    const QByteArray record = RecordFileBytes();
    const StateRecord state = State;
    fake::QueueAnswer(platform::IDNO);

    window->mnuQuit->trigger();

    // The quit runs once the menu has unwound, from the event loop.
    QTRY_COMPARE(fake::Beeps(), QList<int>{32});
    const QList<fake::ShownBox> boxes = fake::ShownBoxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().text,
             QStringLiteral("If you quit, new connections will be no longer timed. Do you want to quit ?"));
    QCOMPARE(boxes.first().title, QStringLiteral("Orvane"));
    QCOMPARE(boxes.first().style, 36);
    QVERIFY(!ProgramEnded);
    QCOMPARE(State, state);
    QCOMPARE(RecordFileBytes(), record);
    QVERIFY(LogBytes().isEmpty());
    QVERIFY(fake::TrayPresent());
    QVERIFY(!fake::WSACleanupCalled());
    // Timing goes on.
    QVERIFY(tmrTimer->isActive());
    fake::AdvanceMs(1000);
    AccountingTick();
    QCOMPARE(SessionTime, 106);
}

void TestQuit::quitWhileTiming_data()
{
    QTest::addColumn<int>("questionMs");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("7 s") << 7000 << QByteArray("- 03-15-2026   21:04:06   21:05:57   1 min 52 sec. *\r\n");
    QTest::newRow("7.4 s") << 7400 << QByteArray("- 03-15-2026   21:04:06   21:05:57   1 min 52 sec. *\r\n");
    QTest::newRow("7.6 s") << 7600 << QByteArray("- 03-15-2026   21:04:06   21:05:57   1 min 53 sec. *\r\n");
    // 112.5 seconds: the half goes to the even neighbour.
    QTest::newRow("7.5 s") << 7500 << QByteArray("- 03-15-2026   21:04:06   21:05:57   1 min 52 sec. *\r\n");
}

void TestQuit::quitWhileTiming()
{
    QFETCH(int, questionMs);
    QFETCH(QByteArray, line);
    StartTimedConnection();
    fake::OnNextBox([questionMs] { fake::AdvanceMs(questionMs); });

    const int exitCode = RunUntilProgramEnds([this] { window->mnuQuit->trigger(); });

    QCOMPARE(exitCode, 0);
    QVERIFY(ProgramEnded);
    QCOMPARE(fake::ShownBoxes().size(), 1);
    QCOMPARE(LogBytes(), line);
    // The last session is the counted one, without the question's time.
    QCOMPARE(State.LastSessionTime, 105);
    QVERIFY(fake::WSACleanupCalled());
    QVERIFY(!fake::TrayPresent());
    QVERIFY(!tmrTimer->isActive());
    QVERIFY(!tmrComMonitor->isActive());
    const StateRecord saved = SavedRecord();
    QCOMPARE(saved, State);
    QCOMPARE(saved.LastSessionTime, 105);
    QCOMPARE(saved.WindowLeft, 1500);
    QCOMPARE(saved.WindowTop, 3000);
}

void TestQuit::quitWithoutTiming_data()
{
    QTest::addColumn<qint32>("sessionTime");
    QTest::addColumn<qint32>("lastSession");
    QTest::newRow("a session ended earlier") << 42 << 42;
    QTest::newRow("no session yet") << 0 << 600;
}

void TestQuit::quitWithoutTiming()
{
    QFETCH(qint32, sessionTime);
    QFETCH(qint32, lastSession);
    QCOMPARE(window->Form_Load({}), LoadResult::Running);
    SessionTime = sessionTime;
    // The window was moved while shown: the new place is kept.
    fake::TrayClick(513);
    window->move(200, 100);

    const int exitCode = RunUntilProgramEnds([this] { window->mnuQuit->trigger(); });

    QCOMPARE(exitCode, 0);
    QVERIFY(LogBytes().isEmpty());
    const StateRecord saved = SavedRecord();
    QCOMPARE(saved.LastSessionTime, lastSession);
    QCOMPARE(saved.WindowLeft, 3000);
    QCOMPARE(saved.WindowTop, 1500);
    QVERIFY(!fake::TrayPresent());
}

void TestQuit::quitFromTheTrayMenu()
{
    StartTimedConnection();
    QMenu* menu = fake::TrayMenu();
    QVERIFY(menu);

    const int exitCode = RunUntilProgramEnds([menu] {
        // As an XEmbed tray pops it up at the pointer on the right press; Quit by its mnemonic.
        menu->popup(QPoint(600, 400));
        QTest::keyClick(menu, Qt::Key_Q);
    });

    QCOMPARE(exitCode, 0);
    const QList<fake::ShownBox> boxes = fake::ShownBoxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().style, 36); // the quit question
    QCOMPARE(LogBytes(), QByteArray("- 03-15-2026   21:04:06   21:05:50   1 min 45 sec. *\r\n"));
    QVERIFY(!fake::TrayPresent());
    QCOMPARE(SavedRecord(), State);
    QCOMPARE(State.LastSessionTime, 105);
}

void TestQuit::sessionEndingAsksNothing()
{
    StartTimedConnection();
    fake::AdvanceMs(2000);

    const int exitCode = RunUntilProgramEnds([this] { window->QueryUnload(QuitReason::SessionEnding); });

    QCOMPARE(exitCode, 0);
    QVERIFY(fake::ShownBoxes().isEmpty());
    QVERIFY(fake::Beeps().isEmpty());
    QCOMPARE(LogBytes(), QByteArray("- 03-15-2026   21:04:06   21:05:52   1 min 45 sec. *\r\n"));
    QVERIFY(!fake::TrayPresent());
    const StateRecord saved = SavedRecord();
    QCOMPARE(saved.LastSessionTime, 105);
}

void TestQuit::terminationSignals_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
    QTest::newRow("SIGINT") << SIGINT;
}

void TestQuit::terminationSignals()
{
    QFETCH(int, signalNumber);
    QCOMPARE(window->Form_Load({}), LoadResult::Running);
    WatchForSessionEnd(window.get());

    const int exitCode = RunUntilProgramEnds([signalNumber] { std::raise(signalNumber); });

    QCOMPARE(exitCode, 0);
    QVERIFY(ProgramEnded);
    QVERIFY(fake::ShownBoxes().isEmpty());
    QVERIFY(!fake::TrayPresent());
    const StateRecord saved = SavedRecord();
    QCOMPARE(saved, State);
}

void TestQuit::quitWhileADialogIsOpen()
{
    QCOMPARE(window->Form_Load({}), LoadResult::Running);
    fake::TrayClick(513);
    ModalWatch watch;
    watch.Then([this](QWidget*) { window->QueryUnload(QuitReason::SessionEnding); });

    const int exitCode = RunUntilProgramEnds([this] { window->cmdReset->click(); });

    QCOMPARE(exitCode, 0);
    QCOMPARE(watch.seen, QStringList{QStringLiteral("frmReset")});
    // The dialog is gone and the window does not come back.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(OpenDialogs, qint16(0));
    QVERIFY(!window->isVisible());
    QVERIFY(!fake::TrayPresent());
}

QTEST_MAIN(TestQuit)
#include "tst_quit.moc"
