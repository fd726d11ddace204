// SPDX-License-Identifier: MIT
// The accounting tick: the clock it counts from, the start of a connection with and
// without the question, counting across midnight and the bounds, the limits, the
// periodic save and the end of a timed connection.

#include "blackbox/blackboxlog.h"
#include "core/detection.h"
#include "support/model_fixture.h"
#include "support/recordingview.h"

#include <QCoreApplication>
#include <QTest>

#include <limits>
#include <memory>

namespace {

// The fake clock starts an hour after boot, as a machine that has been up a while.
constexpr qint64 BootMs = 3600 * 1000;

void NextTick()
{
    fake::AdvanceMs(1000);
    AccountingTick();
}

// A set-up record loaded on 2026-03-15, DayTime 600, MonthTime 7200, watching COM1, with
// the session in the tip.
void Loaded()
{
    State = SetUpRecord();
    State.DayTime = 600;
    State.ComPort = QStringLiteral("COM1");
    State.TipTimer = 1;
    MonthBase = State.MonthTime;
    DayBase = State.DayTime;
}

// Loaded, and every moment a connection (no detection), as with /C.
void LoadedAndConnected(const QString& askOnConnect = QStringLiteral("OFF"))
{
    Loaded();
    State.AskOnConnect = askOnConnect;
    ConnectOverride = 1;
}

} // namespace

class TstTick : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tickSeconds_data();
    void tickSeconds();

    void firstCountedTick_data();
    void firstCountedTick();
    void declinedConnectionIsNotCounted();
    void connectionEndedWhileAsked_data();
    void connectionEndedWhileAsked();
    void midnight_data();
    void midnight();
    void idleMidnight();
    void bounds_data();
    void bounds();
    void monthQuestionHoldsNothing();
    void limitsWarnOnceInOrder();
    void limitsDueAtTheirTick_data();
    void limitsDueAtTheirTick();
    void periodicSave_data();
    void periodicSave();
    void endOfTimedConnection_data();
    void endOfTimedConnection();

private:
    std::unique_ptr<RecordingView> view;
};

void TstTick::init()
{
    ResetModelGlobals();
    fake::SetTickMs(BootMs);
    view = std::make_unique<RecordingView>();
}

void TstTick::cleanup()
{
    view.reset();
}

void TstTick::tickSeconds_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<qint32>("seconds");
    const qint64 top = std::numeric_limits<qint32>::max();
    QTest::newRow("0") << qint64(0) << 0;
    QTest::newRow("499") << qint64(499) << 0;
    QTest::newRow("half to even 0") << qint64(500) << 0;
    QTest::newRow("1499") << qint64(1499) << 1;
    QTest::newRow("1500") << qint64(1500) << 2;
    QTest::newRow("2500") << qint64(2500) << 2;
    QTest::newRow("3500") << qint64(3500) << 4;
    QTest::newRow("2^31 ms no longer stops the clock") << (qint64(1) << 31) << 2147484;
    QTest::newRow("50 days") << qint64(50) * 86400 * 1000 << 50 * 86400;
    QTest::newRow("last whole second") << top * 1000 + 499 << qint32(top);
    QTest::newRow("would overflow") << top * 1000 + 500 << qint32(top);
    QTest::newRow("far beyond") << std::numeric_limits<qint64>::max() << qint32(top);
}

void TstTick::tickSeconds()
{
    QFETCH(qint64, ms);
    QFETCH(qint32, seconds);
    fake::SetTickMs(ms);
    QCOMPARE(TickSeconds(), seconds);
}

void TstTick::firstCountedTick_data()
{
    QTest::addColumn<QString>("askOnConnect");
    QTest::addColumn<int>("answerDelayMs");
    QTest::addColumn<int>("counted");
    QTest::newRow("no question") << "OFF" << 0 << 5;
    QTest::newRow("only exactly ON asks") << "on" << 0 << 5;
    QTest::newRow("yes at once") << "ON" << 0 << 5;
    // The marks are set before the question, so the time spent answering counts.
    QTest::newRow("yes after 7 s") << "ON" << 7000 << 12;
}

void TstTick::firstCountedTick()
{
    QFETCH(QString, askOnConnect);
    QFETCH(int, answerDelayMs);
    QFETCH(int, counted);
    MainWindowTimers timers;
    LoadedAndConnected(askOnConnect);
    SessionTime = 300; // the last session, kept until this one begins
    const bool asks = askOnConnect == QLatin1String("ON");

    MonitorPort();
    if (asks) {
        // The ticks go on while the question waits: they neither count nor ask again.
        for (int second = 0; second < answerDelayMs / 1000; ++second) {
            NextTick();
            MonitorPort();
        }
        QCOMPARE(SessionTime, 300);
        QCOMPARE(NewConnection, qint16(1));
        QCOMPARE(view->connectionsStarted, 0);
        fake::AnswerQuestion(platform::IDYES);
    }

    QCOMPARE(fake::ShownBoxes().size(), asks ? 1 : 0);
    if (asks) {
        const fake::ShownBox box = fake::ShownBoxes().first();
        QCOMPARE(box.text, QStringLiteral("Connection detected. Do you want to time this connection ?"));
        QCOMPARE(box.title, QStringLiteral("Orvane"));
        QCOMPARE(box.style, 4132);
        QCOMPARE(fake::Beeps(), QList<int>{platform::MB_ICONQUESTION});
    }
    QCOMPARE(SessionTime, counted);
    QCOMPARE(State.DayTime, 600 + counted);
    QCOMPARE(State.MonthTime, 7200 + counted);
    QCOMPARE(State.LastSessionTime, 300);
    QCOMPARE(view->Shown(Counter::Session), counted);
    QCOMPARE(view->Shown(Counter::Day), 600 + counted);
    QCOMPARE(view->Shown(Counter::Month), 7200 + counted);
    QCOMPARE(view->titleChanges, 1);
    QCOMPARE(view->connectionsStarted, 1);
    QCOMPARE(StartDateText, QStringLiteral("03-15-2026"));
    // Found at 21:04:10 with every moment connected: its counts and its line start four
    // seconds back.
    QCOMPARE(StartTimeText, QStringLiteral("21:04:06"));
    QCOMPARE(TimingOn, qint16(1));
    QCOMPARE(InConnection, qint16(1));
    QCOMPARE(NewConnection, qint16(0));
    QVERIFY(timers.tick.isActive());
    QVERIFY(!timers.monitor.isActive());

    NextTick();
    QCOMPARE(SessionTime, counted + 1);
    QCOMPARE(State.DayTime, 600 + counted + 1);
    QCOMPARE(view->Shown(Counter::Session), counted + 1);
    QCOMPARE(view->titleChanges, 2);
    QCOMPARE(fake::ShownBoxes().size(), asks ? 1 : 0);
    QCOMPARE(view->connectionsStarted, 1);
}

// Declined, a connection is neither counted nor logged, the last session stays, and the
// next connection (after the port was free) is asked about again.
void TstTick::declinedConnectionIsNotCounted()
{
    MainWindowTimers timers;
    Loaded();
    State.AskOnConnect = QStringLiteral("ON");
    State.LastSessionTime = 100;
    SessionTime = 300;
    fake::SetPortBusy(QStringLiteral("COM1"), 1);

    MonitorPort(); // probes, the lookup answers, the question is asked
    fake::AnswerQuestion(platform::IDNO);
    QCOMPARE(fake::ShownBoxes().size(), 1);
    for (int i = 0; i < 5; ++i)
        NextTick(); // following the declined connection
    QCOMPARE(fake::ShownBoxes().size(), 1);
    QCOMPARE(TimingOn, qint16(0));
    QCOMPARE(InConnection, qint16(0));
    QCOMPARE(SessionTime, 300);
    QCOMPARE(State.DayTime, 600);
    QCOMPARE(State.MonthTime, 7200);
    QCOMPARE(State.LastSessionTime, 100);
    QCOMPARE(view->Shown(Counter::Session), RecordingView::NotShown);
    QCOMPARE(view->connectionsStarted, 0);

    fake::SetPortBusy(QStringLiteral("COM1"), 0);
    NextTick();
    QVERIFY(!timers.tick.isActive());
    QVERIFY(timers.monitor.isActive());
    QCOMPARE(NewConnection, qint16(1));
    QVERIFY(!QFile::exists(LogFilePath(CurrentLogName)));
    QVERIFY(!RecordFileExists());

    fake::SetPortBusy(QStringLiteral("COM1"), 1);
    MonitorPort(); // a new connection: asked again, and this time timed
    QCOMPARE(fake::ShownBoxes().size(), 2);
    fake::AnswerQuestion(platform::IDYES);
    QCOMPARE(SessionTime, 5);
    QCOMPARE(State.LastSessionTime, 300);
}

void TstTick::connectionEndedWhileAsked_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("againBeforeTheAnswer"); // a second connection begins before the answer
    QTest::newRow("yes") << platform::IDYES << false;
    QTest::newRow("no") << platform::IDNO << false;
    QTest::newRow("yes, a new connection already up") << platform::IDYES << true;
}

// The modem hangs up while the question is open and the user answers 16 s later: a Yes
// counts and logs the connection with its real end, not the answer's moment; a No leaves no
// trace. A connection that began meanwhile is asked about next, on its own.
void TstTick::connectionEndedWhileAsked()
{
    QFETCH(int, answer);
    QFETCH(bool, againBeforeTheAnswer);
    MainWindowTimers timers;
    Loaded();
    State.AskOnConnect = QStringLiteral("ON");
    SessionTime = 300;
    const qint32 lastSession = State.LastSessionTime;
    fake::SetLookupMode(fake::LookupMode::ReplyAtOnce);
    fake::SetPortBusy(QStringLiteral("COM1"), 1);

    MonitorPort(); // 21:04:10, asked
    for (int second = 0; second < 4; ++second)
        NextTick();
    fake::SetPortBusy(QStringLiteral("COM1"), 0);
    NextTick(); // 21:04:15, hung up
    QVERIFY(timers.monitor.isActive());
    fake::AdvanceMs(16'000);
    if (againBeforeTheAnswer) {
        fake::SetPortBusy(QStringLiteral("COM1"), 1);
        MonitorPort(); // 21:04:31
    }
    fake::AnswerQuestion(answer);

    const bool yes = answer == platform::IDYES;
    QCOMPARE(ProgramFileBytes(CurrentLogName),
             yes ? QByteArray("- 03-15-2026   21:04:06   21:04:15   0 min 9 sec.\r\n") : QByteArray());
    QCOMPARE(SessionTime, yes ? 9 : 300);
    QCOMPARE(State.DayTime, yes ? 609 : 600);
    QCOMPARE(State.MonthTime, yes ? 7209 : 7200);
    QCOMPARE(State.LastSessionTime, yes ? 300 : lastSession);
    QCOMPARE(InConnection, qint16(0));
    QCOMPARE(NewConnection, qint16(1));
    if (yes)
        QCOMPARE(SavedRecord().DayTime, 609);
    if (!againBeforeTheAnswer)
        return;
    NextTick(); // the connection up now is asked about on its own
    QCOMPARE(fake::OpenQuestions(), 1);
    fake::AnswerQuestion(platform::IDYES);
    QCOMPARE(InConnection, qint16(1));
    QCOMPARE(ProgramFileBytes(CurrentLogName).count("\r\n"), 1);
}

void TstTick::midnight_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<bool>("newMonth");
    QTest::newRow("within a month") << QDateTime(QDate(2026, 3, 15), QTime(23, 59, 57)) << false;
    QTest::newRow("the start of a month") << QDateTime(QDate(2026, 3, 31), QTime(23, 59, 57)) << true;
    QTest::newRow("the start of a year") << QDateTime(QDate(2026, 12, 31), QTime(23, 59, 57)) << true;
}

// A connection timed across midnight goes on without a gap: the session counts on, the
// old day (and month) keep every second up to the turn, the new ones count from it, and
// the turn is saved at once.
void TstTick::midnight()
{
    QFETCH(QDateTime, start);
    QFETCH(bool, newMonth);
    MainWindowTimers timers;
    LoadedAndConnected();
    State.DayDate = DateText(start.date());
    State.MonthNumber = static_cast<qint16>(start.date().month());
    State.DayWarned = State.MonthWarned = 1;
    PutFile(LogFilePath(CurrentLogName), "- 03-01-2026   10:00:00   10:05:00   5 min 0 sec.\r\n");
    fake::SetNow(start);
    fake::QueueAnswer(platform::IDNO); // the new month's question

    MonitorPort(); // 23:59:57
    NextTick();
    NextTick(); // 23:59:59
    QCOMPARE(State.DayTime, 600 + 7);
    QCOMPARE(State.MonthTime, 7200 + 7);

    NextTick(); // 00:00:00
    const QDate today = start.date().addDays(1);
    QCOMPARE(State.LastDayTime, 600 + 7);
    QCOMPARE(State.DayTime, 1);
    QCOMPARE(State.DayDate, DateText(today));
    QCOMPARE(State.DayWarned, qint16(0));
    QCOMPARE(SessionTime, 8);
    QCOMPARE(State.MonthNumber, qint16(today.month()));
    QCOMPARE(State.MonthTime, newMonth ? 1 : 7200 + 8);
    QCOMPARE(State.LastMonthTime, newMonth ? 7200 + 7 : 0);
    QCOMPARE(State.MonthWarned, qint16(newMonth ? 0 : 1));
    QCOMPARE(fake::ShownBoxes().size(), newMonth ? 1 : 0);
    QCOMPARE(ProgramFileBytes(OldLogName).isNull(), !newMonth);
    QCOMPARE(SavedRecord().DayDate, DateText(today));
    QCOMPARE(SavedRecord().LastDayTime, 600 + 7);

    NextTick();
    QCOMPARE(State.DayTime, 2);
    QCOMPARE(State.MonthTime, newMonth ? 2 : 7200 + 9);
    QCOMPARE(SessionTime, 9);
}

// While no connection is timed the port monitor notices the new day: the day's total
// moves to LastDayTime once, and the next connection counts in the new day.
void TstTick::idleMidnight()
{
    MainWindowTimers timers;
    Loaded();
    fake::SetNow(QDateTime(QDate(2026, 3, 15), QTime(23, 59, 55)));
    MonitorPort();
    QCOMPARE(State.DayTime, 600);

    fake::AdvanceMs(10'000);
    MonitorPort();
    QCOMPARE(State.DayDate, QStringLiteral("03-16-2026"));
    QCOMPARE(State.LastDayTime, 600);
    QCOMPARE(State.DayTime, 0);
    QCOMPARE(view->Shown(Counter::Day), 0);
    QCOMPARE(view->titleChanges, 1);
    QCOMPARE(SavedRecord().DayDate, QStringLiteral("03-16-2026"));

    // Set back and forward again: the total of the day is moved once only.
    fake::SetNow(QDateTime(QDate(2026, 3, 15), QTime(23, 59, 58)));
    MonitorPort();
    fake::SetNow(QDateTime(QDate(2026, 3, 16), QTime(0, 0, 30)));
    MonitorPort();
    QCOMPARE(State.LastDayTime, 600);
    QCOMPARE(State.DayDate, QStringLiteral("03-16-2026"));

    ConnectOverride = 1;
    MonitorPort();
    QCOMPARE(State.DayTime, 5);
    QCOMPARE(State.MonthTime, 7200 + 5);
}

void TstTick::bounds_data()
{
    QTest::addColumn<Counter>("row");
    QTest::addColumn<qint32>("bound");
    QTest::addColumn<QList<qint32>>("after"); // the counter at the two ticks after the bound
    // A day longer than a day starts again; the session and the month never wrap (an
    // always-on line passes 99:59:59 in four days), and their rows show a full row.
    QTest::newRow("day") << Counter::Day << 86399 << QList<qint32>{0, 2};
    QTest::newRow("session") << Counter::Session << 359999 << QList<qint32>{360000, 360001};
    QTest::newRow("month") << Counter::Month << 359999 << QList<qint32>{360000, 360001};
}

void TstTick::bounds()
{
    QFETCH(Counter, row);
    QFETCH(qint32, bound);
    QFETCH(QList<qint32>, after);
    MainWindowTimers timers;
    LoadedAndConnected();
    const auto counter = [row] {
        return row == Counter::Session ? SessionTime : row == Counter::Day ? State.DayTime : State.MonthTime;
    };

    MonitorPort();
    // Set one second short of the bound at the next tick, as the Adjust dialog would.
    const qint32 shift = bound - 1 - counter();
    if (row == Counter::Session)
        SessionStart -= shift;
    else if (row == Counter::Day)
        DayBase += shift;
    else
        MonthBase += shift;

    const qint32 otherDay = State.DayTime;
    NextTick();
    QCOMPARE(counter(), bound);
    NextTick();
    QCOMPARE(counter(), after.at(0));
    QCOMPARE(view->Shown(row), after.at(0));
    NextTick();
    QCOMPARE(counter(), after.at(1));
    if (row != Counter::Day)
        QCOMPARE(State.DayTime, otherDay + 3);
}

// The midnight that begins a month while a connection is timed: the whole turn is made and
// saved at once, and the question about the black box waits for nobody. The tick goes on
// meanwhile, and a connection that ends before the answer is logged with its real end, in
// the new month's log.
void TstTick::monthQuestionHoldsNothing()
{
    MainWindowTimers timers;
    Loaded();
    State.AskOnConnect = QStringLiteral("OFF");
    State.DayDate = QStringLiteral("03-31-2026");
    State.MonthNumber = 3;
    State.MonthTime = MonthBase = 7200;
    const QByteArray march = "- 03-01-2026   10:00:00   10:05:00   5 min 0 sec.\r\n";
    PutFile(LogFilePath(CurrentLogName), march);
    fake::SetNow(QDateTime(QDate(2026, 3, 31), QTime(23, 59, 57)));
    fake::SetLookupMode(fake::LookupMode::ReplyAtOnce);
    fake::SetPortBusy(QStringLiteral("COM1"), 1);

    MonitorPort(); // 23:59:57
    NextTick();
    NextTick();
    NextTick(); // 00:00:00, the turn
    QCOMPARE(fake::OpenQuestions(), 1);
    QCOMPARE(SavedRecord().MonthNumber, qint16(4));
    QCOMPARE(SavedRecord().LastMonthTime, 7200 + 7);
    QCOMPARE(ProgramFileBytes(OldLogName), march);
    for (int second = 1; second <= 17; ++second)
        NextTick();
    QCOMPARE(State.DayTime, 18);
    QCOMPARE(State.MonthTime, 18);

    fake::SetPortBusy(QStringLiteral("COM1"), 0);
    NextTick(); // 00:00:18, hung up

    QCOMPARE(InConnection, qint16(0));
    QCOMPARE(ProgramFileBytes(CurrentLogName),
             QByteArray("- 03-31-2026   23:59:53   00:00:18   0 min 25 sec.\r\n"));
    QCOMPARE(ProgramFileBytes(OldLogName), march);
    QCOMPARE(SavedRecord().MonthTime, 18);
    fake::AnswerQuestion(platform::IDNO);
    QCOMPARE(fake::OpenQuestions(), 0);
    QCOMPARE(State.MonthTime, 18);
}

// All three limits due at the first timed tick: reported session, day, month, each once;
// the day and month flags are saved before their warning opens.
void TstTick::limitsWarnOnceInOrder()
{
    MainWindowTimers timers;
    LoadedAndConnected();
    State.SessionLimit = State.DayLimit = State.MonthLimit = 0;

    MonitorPort();
    for (int i = 0; i < 3; ++i)
        NextTick();

    QCOMPARE(view->LimitsReached(), QList<Counter>({Counter::Session, Counter::Day, Counter::Month}));
    QCOMPARE(view->limits.at(1).saved.DayWarned, qint16(1));
    QCOMPARE(view->limits.at(2).saved.MonthWarned, qint16(1));
    QCOMPARE(State.SessionWarned, qint16(1));
    QCOMPARE(State.DayWarned, qint16(1));
    QCOMPARE(State.MonthWarned, qint16(1));
}

void TstTick::limitsDueAtTheirTick_data()
{
    QTest::addColumn<int>("row"); // 0 session, 1 day, 2 month
    QTest::addColumn<qint32>("limit");
    QTest::addColumn<int>("warnedAtTick"); // 0: never
    QTest::newRow("no session limit") << 0 << -1 << 0;
    QTest::newRow("no day limit") << 1 << -1 << 0;
    QTest::newRow("no month limit") << 2 << -1 << 0;
    QTest::newRow("session limit 7") << 0 << 7 << 3;
    QTest::newRow("day limit reached at 606") << 1 << 606 << 2;
    QTest::newRow("day limit already passed") << 1 << 10 << 1;
    QTest::newRow("month limit 7208") << 2 << 7208 << 4;
}

void TstTick::limitsDueAtTheirTick()
{
    QFETCH(int, row);
    QFETCH(qint32, limit);
    QFETCH(int, warnedAtTick);
    MainWindowTimers timers;
    LoadedAndConnected();
    qint32* limits[] = {&State.SessionLimit, &State.DayLimit, &State.MonthLimit};
    const qint16* flags[] = {&State.SessionWarned, &State.DayWarned, &State.MonthWarned};
    *limits[row] = limit;

    MonitorPort();
    for (int tick = 1; tick <= 6; ++tick) {
        const bool due = warnedAtTick != 0 && tick >= warnedAtTick;
        QCOMPARE(*flags[row], qint16(due ? 1 : 0));
        QCOMPARE(view->limits.size(), due ? 1 : 0);
        NextTick();
    }
    if (warnedAtTick != 0)
        QCOMPARE(view->limits.first().counter, static_cast<Counter>(row));
    // The session warning saves nothing; the day and month warnings save their flag.
    QCOMPARE(RecordFileExists(), warnedAtTick != 0 && row != 0);
}

void TstTick::periodicSave_data()
{
    QTest::addColumn<bool>("declined");
    QTest::newRow("timed") << false;
    QTest::newRow("declined") << true;
}

// Every 160th tick with a connection saves the record, whether it is timed or not.
void TstTick::periodicSave()
{
    QFETCH(bool, declined);
    MainWindowTimers timers;
    LoadedAndConnected(declined ? QStringLiteral("ON") : QStringLiteral("OFF"));
    if (declined)
        fake::QueueAnswer(platform::IDNO);

    MonitorPort();
    for (int tick = 2; tick < 160; ++tick)
        NextTick();
    QVERIFY(!RecordFileExists());

    NextTick();
    QVERIFY(RecordFileExists());
    // The save comes first in the tick, so it holds the count of the tick before.
    QCOMPARE(SavedRecord().MonthTime, declined ? 7200 : 7200 + 4 + 159);

    QFile::remove(RecordFilePath());
    for (int tick = 1; tick < 160; ++tick)
        NextTick();
    QVERIFY(!RecordFileExists());
    NextTick();
    QVERIFY(RecordFileExists());
}

void TstTick::endOfTimedConnection_data()
{
    QTest::addColumn<QString>("blackBox");
    QTest::newRow("black box ON") << "ON";
    QTest::newRow("black box OFF") << "OFF";
}

// The port found free ends a timed connection in the same tick: the line (only when the
// black box is on), the bases, a save, and the monitor back in charge.
void TstTick::endOfTimedConnection()
{
    QFETCH(QString, blackBox);
    MainWindowTimers timers;
    Loaded();
    State.BlackBox = blackBox;
    State.SessionLimit = 5;
    fake::SetPortBusy(QStringLiteral("COM1"), 1);

    MonitorPort();
    for (int i = 0; i < 4; ++i)
        NextTick();
    QCOMPARE(SessionTime, 9);
    QCOMPARE(State.SessionWarned, qint16(1));
    QCOMPARE(UseCommMonitoring, qint16(1));
    const QString startDate = StartDateText;
    const QString startTime = StartTimeText;

    fake::SetPortBusy(QStringLiteral("COM1"), 0);
    NextTick();

    QCOMPARE(InConnection, qint16(0));
    QCOMPARE(TimingOn, qint16(0));
    QCOMPARE(NewConnection, qint16(1));
    QCOMPARE(Connected, qint16(0));
    QCOMPARE(UseCommMonitoring, qint16(0));
    QCOMPARE(SaveCounter, qint16(0));
    QCOMPARE(State.SessionWarned, qint16(0));
    QCOMPARE(SessionTime, 9); // kept until the next timed connection
    QCOMPARE(view->connectionsEnded, QList<qint32>{9});
    QCOMPARE(DayBase, 600 + 9);
    QCOMPARE(MonthBase, 7200 + 9);
    QCOMPARE(SavedRecord(), State);
    QVERIFY(!timers.tick.isActive());
    QVERIFY(timers.monitor.isActive());
    QCOMPARE(timers.monitor.interval(), 10000);

    QFile log(LogFilePath(CurrentLogName));
    if (blackBox == QLatin1String("ON")) {
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString endTime = TimeText(platform::Now().time());
        QCOMPARE(QString::fromLatin1(log.readAll()),
                 BlackBoxLine(startDate, startTime, endTime, 9, false) + QStringLiteral("\r\n"));
    } else {
        QVERIFY(!log.exists());
    }

    // The next connection starts from where the day and month stood.
    fake::SetPortBusy(QStringLiteral("COM1"), 1);
    fake::AdvanceMs(10000);
    MonitorPort();
    QCOMPARE(SessionTime, 5);
    QCOMPARE(State.LastSessionTime, 9);
    QCOMPARE(State.DayTime, 600 + 9 + 5);
}

QTEST_MAIN(TstTick)
#include "tst_tick.moc"
