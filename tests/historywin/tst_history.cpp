// SPDX-License-Identifier: MIT
// The History window in the program: reached from the File menu and the tray menu, one
// window however often it is asked for, charts read from the logs and read again, the
// CSV export, a data folder with no history, and the switch to bytes where data was counted.
// Billing months: one bar each with its time and its bytes, and the connection being timed.

#include "core/timers.h"
#include "data/datacounts.h"
#include "history/usage.h"
#include "historywin/frmHistory.h"
#include "historywin/usagechart.h"
#include "settings/settings.h"
#include "support/fixture.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSemaphore>
#include <QThreadPool>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// The fake calendar's day is 03-15-2026.
QByteArray Line(const char* date, const char* start, const char* end, qint32 seconds)
{
    return BlackBoxLine(QLatin1String(date), QLatin1String(start), QLatin1String(end), seconds, false)
               .toLatin1() +
           "\r\n";
}

const QByteArray MarchLog = Line("03-14-2026", "10:00:00", "10:30:00", 1800) +
                            Line("03-15-2026", "08:00:00", "09:00:00", 3600) +
                            Line("03-15-2026", "12:00:00", "12:00:30", 30);
const QByteArray DecemberLog = Line("12-24-2025", "20:00:00", "22:00:00", 7200);

// March 2026 while it runs, its month set to the provider's figure, and December kept.
const QByteArray RunningMarch = "Orvane data 1\n"
                                "counting-day 2026-03-15\n"
                                "month 2026-03 6000000000 600000000\n"
                                "day 2026-03-14 1000000000 100000000\n"
                                "day 2026-03-15 2000000000 200000000\n";
const QByteArray KeptDecember = "Orvane data 1\n"
                                "month 2025-12 8000000000 800000000\n"
                                "day 2025-12-24 8000000000 800000000\n";

void PutHistoryFile(const QString& name, const QByteArray& bytes)
{
    QVERIFY(QDir(platform::ProgramFolder()).mkpath(QStringLiteral("history")));
    PutProgramFile(QStringLiteral("history/") + name, bytes);
}

qint64 LastBarSeconds(const UsageChart* chart)
{
    return chart->Model().bars.isEmpty() ? -1 : chart->Model().bars.last().seconds;
}

qint64 TotalSeconds(const UsageChart* chart)
{
    qint64 total = 0;
    for (const ChartBar& bar : chart->Model().bars)
        total += bar.seconds;
    return total;
}

} // namespace

class tst_History : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void menusOpenOneWindow_data();
    void menusOpenOneWindow();
    void chartsShowTheLogsAndLimits();
    void chartsFollowNewLines_data();
    void chartsFollowNewLines();
    void exportWritesTheReportCsv();
    void exportFailures_data();
    void exportFailures();
    void emptyHistory_data();
    void emptyHistory();
    void readInAWorker_data();
    void readInAWorker();
    void readAgainOnlyWhenAFileChanged();
    void monthsBeyondTheChartsAreNotRead();
    void unreadableLogIsNamed();
    void dataSwitch();
    void monthsPlan_data();
    void monthsPlan();
    void billingMonthsHoldTimeAndData();
    void timedConnectionShows_data();
    void timedConnectionShows();

private:
    frmHistory* Open();

    std::unique_ptr<frmOrvane> window;
};

void tst_History::init()
{
    ResetAllGlobals();
    WriteRecordFile(SetUpRecord());
    window = std::make_unique<frmOrvane>();
    QCOMPARE(window->Form_Load({}), LoadResult::Running);
}

void tst_History::cleanup()
{
    window.reset();
    QVERIFY(!HistoryWindow());
}

// The window, shown, once its read is done.
frmHistory* tst_History::Open()
{
    window->mnuHistory->trigger();
    frmHistory* history = HistoryWindow();
    if (!history || !history->isVisible() || !QTest::qWaitFor([history] { return !history->Reading(); }))
        return nullptr;
    return history;
}

void tst_History::menusOpenOneWindow_data()
{
    QTest::addColumn<bool>("fromTray");
    QTest::newRow("File menu") << false;
    QTest::newRow("tray menu") << true;
}

void tst_History::menusOpenOneWindow()
{
    QFETCH(bool, fromTray);
    QMenu* menu = fromTray ? fake::TrayMenu() : window->mnuFichier;
    QVERIFY(menu);
    const QList<QAction*> items = menu->actions();
    const qsizetype history = items.indexOf(window->mnuHistory);
    QVERIFY(history >= 0);
    QVERIFY(history < items.indexOf(window->mnuQuit));
    QCOMPARE(window->mnuHistory->text(), QStringLiteral("&History..."));
    QCOMPARE(fake::TrayMenu()->defaultAction(), window->mnuQuit);

    items[history]->trigger();
    QPointer<frmHistory> shown = HistoryWindow();
    QVERIFY(shown);
    QVERIFY(shown->isVisible());
    QVERIFY(!shown->isModal());
    QCOMPARE(shown->objectName(), QStringLiteral("frmHistory"));
    QCOMPARE(shown->windowTitle(), QStringLiteral("History"));
    QCOMPARE(shown->cmdExport->text(), QStringLiteral("Export CSV..."));
    QCOMPARE(shown->cmdClose->text(), QStringLiteral("Close"));
    for (const QObject* control : shown->findChildren<QObject*>(Qt::FindDirectChildrenOnly))
        QVERIFY2(!control->objectName().isEmpty(), control->metaObject()->className());

    // Asked again, open or closed, the same window comes forward.
    items[history]->trigger();
    QCOMPARE(HistoryWindow(), shown.data());
    QTest::mouseClick(shown->cmdClose, Qt::LeftButton);
    QVERIFY(!shown->isVisible());
    items[history]->trigger();
    QCOMPARE(HistoryWindow(), shown.data());
    QVERIFY(shown->isVisible());
    QCOMPARE(window->findChildren<frmHistory*>().size(), 1);
}

void tst_History::chartsShowTheLogsAndLimits()
{
    PutProgramFile(CurrentLogName, MarchLog);
    PutHistoryFile(QStringLiteral("2025-12.Log"), DecemberLog);
    State.DayLimit = 5400;
    State.MonthLimit = -1;

    frmHistory* history = Open();
    QVERIFY(history);
    const ChartModel& days = history->chtDays->Model();
    QCOMPARE(days.bars.size(), 31);
    QCOMPARE(days.bars.last().date, QDate(2026, 3, 15));
    QCOMPARE(days.bars.last().seconds, qint64(3630));
    QCOMPARE(days.bars.last().connections, 2);
    QCOMPARE(days.bars[29].seconds, qint64(1800));
    QCOMPARE(TotalSeconds(history->chtDays), qint64(5430));
    QCOMPARE(days.limitSeconds, qint64(5400));
    QVERIFY(history->chtDays->LimitLineY() >= 0);

    const ChartModel& months = history->chtMonths->Model();
    QCOMPARE(months.bars.size(), 12);
    QCOMPARE(months.bars.last().date, QDate(2026, 3, 1));
    QCOMPARE(months.bars.last().seconds, qint64(5430));
    QCOMPARE(months.bars.last().connections, 3);
    QCOMPARE(months.bars[8].date, QDate(2025, 12, 1));
    QCOMPARE(months.bars[8].seconds, qint64(7200));
    QCOMPARE(months.limitSeconds, qint64(-1));
    QCOMPARE(history->chtMonths->LimitLineY(), -1);
    QVERIFY(history->lblNote->isHidden());
    // Without data files there is nothing to switch to: the window is as it always was.
    QVERIFY(history->cboShow->isHidden());
    QVERIFY(history->lblShow->isHidden());
    QCOMPARE(days.show, ChartShow::Time);
    QCOMPARE(history->lblDays->text(), QStringLiteral("Connected time per day, last 31 days"));
}

void tst_History::chartsFollowNewLines_data()
{
    QTest::addColumn<bool>("reopen");
    QTest::newRow("opened again") << true;
    QTest::newRow("left open a minute") << false;
}

void tst_History::chartsFollowNewLines()
{
    QFETCH(bool, reopen);
    PutProgramFile(CurrentLogName, MarchLog);
    frmHistory* history = Open();
    QVERIFY(history);
    QCOMPARE(LastBarSeconds(history->chtDays), qint64(3630));

    PutProgramFile(CurrentLogName, MarchLog + Line("03-15-2026", "20:00:00", "20:10:00", 600));
    State.DayLimit = 7200;
    if (reopen) {
        history->close();
        QVERIFY(Open());
    } else {
        QVERIFY(history->tmrRefresh->isActive());
        QCOMPARE(history->tmrRefresh->interval(), 60 * 1000);
        QMetaObject::invokeMethod(history->tmrRefresh, "timeout");
        QTRY_VERIFY(!history->Reading());
    }
    QCOMPARE(LastBarSeconds(history->chtDays), qint64(4230));
    QCOMPARE(LastBarSeconds(history->chtMonths), qint64(6030));
    QCOMPARE(history->chtDays->Model().limitSeconds, qint64(7200));

    // A closed window reads nothing until it is opened again.
    history->close();
    QVERIFY(!history->tmrRefresh->isActive());
}

void tst_History::exportWritesTheReportCsv()
{
    PutProgramFile(CurrentLogName, MarchLog);
    PutHistoryFile(QStringLiteral("2025-12.Log"), DecemberLog);
    frmHistory* history = Open();
    QVERIFY(history);
    const QString target = QDir(platform::ProgramFolder()).filePath(QStringLiteral("export.csv"));
    int asked = 0;
    history->chooseExportFile = [&](QWidget* parent) {
        ++asked;
        return parent == history ? target : QString();
    };

    QTest::mouseClick(history->cmdExport, Qt::LeftButton);
    QTRY_VERIFY(!history->Reading());

    QCOMPARE(asked, 1);
    const QByteArray csv = FileBytes(target);
    // The whole history, by day, as `orvane --report --format csv` prints it.
    QCOMPARE(csv, UsageCsv(ReadUsage(platform::ProgramFolder(), {}, {}, UsageGrouping::Day)).toUtf8());
    const QList<QByteArray> rows = csv.trimmed().split('\n');
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows[0], QByteArray("period,seconds,hms,connections,received_bytes,sent_bytes"));
    QVERIFY2(rows[1].startsWith("2025-12-24,7200,"), rows[1].constData());
    QVERIFY2(rows[3].startsWith("2026-03-15,3630,"), rows[3].constData());
    QVERIFY(fake::ShownBoxes().isEmpty());
}

void tst_History::exportFailures_data()
{
    QTest::addColumn<QString>("name"); // in the data folder; empty: the dialog was cancelled
    QTest::addColumn<bool>("errorShown");
    QTest::newRow("cancelled") << QString() << false;
    QTest::newRow("a folder under the name") << QStringLiteral("taken") << true;
    QTest::newRow("folder missing") << QStringLiteral("missing/export.csv") << true;
}

void tst_History::exportFailures()
{
    QFETCH(QString, name);
    QFETCH(bool, errorShown);
    PutProgramFile(CurrentLogName, MarchLog);
    QVERIFY(QDir(platform::ProgramFolder()).mkdir(QStringLiteral("taken")));
    const QStringList before =
        QDir(platform::ProgramFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    frmHistory* history = Open();
    QVERIFY(history);
    const QString target = name.isEmpty() ? QString() : ProgramFile(name);
    history->chooseExportFile = [&](QWidget*) { return target; };

    QTest::mouseClick(history->cmdExport, Qt::LeftButton);
    QTRY_VERIFY(!history->Reading());

    QCOMPARE(QDir(platform::ProgramFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    QVERIFY(QFileInfo(ProgramFile(QStringLiteral("taken"))).isDir());
    const QList<fake::ShownBox> boxes = fake::ShownBoxes();
    QCOMPARE(boxes.size(), errorShown ? 1 : 0);
    if (errorShown) {
        QCOMPARE(boxes[0].title, QStringLiteral("Error"));
        QCOMPARE(boxes[0].style, platform::MB_OK | platform::MB_ICONERROR);
        QVERIFY2(
            boxes[0].text.startsWith(QStringLiteral("Couldn't write ") + QDir::toNativeSeparators(target)),
            qPrintable(boxes[0].text));
    }
}

void tst_History::emptyHistory_data()
{
    QTest::addColumn<QString>("blackBox");
    QTest::addColumn<QString>("note");
    QTest::newRow("black box on") << "ON"
                                  << "No connection in the black box for the last 12 months.";
    QTest::newRow("black box off") << "OFF"
                                   << "The black box is off (Setup): connections are not kept.";
}

void tst_History::emptyHistory()
{
    QFETCH(QString, blackBox);
    QFETCH(QString, note);
    State.BlackBox = blackBox;
    State.DayLimit = 3600;
    QFile::remove(ProgramFile(CurrentLogName));

    frmHistory* history = Open();
    QVERIFY(history);
    for (UsageChart* chart : {history->chtDays, history->chtMonths}) {
        QCOMPARE(chart->Model().bars.size(), chart == history->chtDays ? 31 : 12);
        QCOMPARE(TotalSeconds(chart), qint64(0));
        QVERIFY(!chart->Note().isEmpty());
        QVERIFY(!chart->grab().isNull());
    }
    QVERIFY(history->chtDays->LimitLineY() >= 0);
    QVERIFY(history->lblNote->isVisible());
    QCOMPARE(history->lblNote->text(), note);
}

void tst_History::readInAWorker_data()
{
    QTest::addColumn<bool>("closeFirst");
    QTest::newRow("charts shown once read") << false;
    QTest::newRow("window gone while reading") << true;
}

// The worker is held back until the test lets it go: the window opens and answers at once,
// with the charts empty until the read is done; a window closed and destroyed meanwhile is
// never touched by the read that comes back.
void tst_History::readInAWorker()
{
    QFETCH(bool, closeFirst);
    PutProgramFile(CurrentLogName, MarchLog);
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    QSemaphore gate;
    pool->start([&gate] { gate.acquire(); });

    window->mnuHistory->trigger();
    QPointer<frmHistory> history = HistoryWindow();
    QVERIFY(history && history->isVisible());
    QVERIFY(history->Reading());
    QCOMPARE(history->chtDays->Note(), QStringLiteral("Reading the black box..."));
    if (closeFirst) {
        history->close();
        window.reset();
        QVERIFY(!history);
    }
    gate.release();
    pool->waitForDone();
    pool->setMaxThreadCount(threads);
    if (!closeFirst) {
        QTRY_VERIFY(!history->Reading());
        QCOMPARE(LastBarSeconds(history->chtDays), qint64(3630));
    }
}

// Left open, the window reads again only when a file's size or time changed: a log changed
// behind its back with both put back is not read again.
void tst_History::readAgainOnlyWhenAFileChanged()
{
    const QString log = ProgramFile(CurrentLogName);
    PutProgramFile(CurrentLogName, MarchLog);
    frmHistory* history = Open();
    QVERIFY(history);
    const QDateTime written = QFileInfo(log).lastModified();
    QByteArray sameSize = MarchLog;
    sameSize.replace(" 60 min ", " 50 min "); // as many bytes, ten minutes less
    PutProgramFile(CurrentLogName, sameSize);
    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(written, QFileDevice::FileModificationTime));
    file.close();

    history->Refresh();
    QTRY_VERIFY(!history->Reading());
    QCOMPARE(history->chtDays->Model().bars.last().seconds, qint64(3630));

    PutProgramFile(CurrentLogName, sameSize + Line("03-15-2026", "20:00:00", "20:10:00", 600));
    history->Refresh();
    QTRY_VERIFY(!history->Reading());
    QCOMPARE(history->chtDays->Model().bars.last().seconds, qint64(3030 + 600));
}

// Only the months the charts show are read: a damaged line in an older kept month is not
// even looked at.
void tst_History::monthsBeyondTheChartsAreNotRead()
{
    PutProgramFile(CurrentLogName, MarchLog);
    PutHistoryFile(QStringLiteral("2024-06.Log"), "- 06-01-2024   10:0\r\n");
    PutHistoryFile(QStringLiteral("2025-12.Log"), DecemberLog + "- 12-25-2025   10:0\r\n");
    frmHistory* history = Open();
    QVERIFY(history);
    QCOMPARE(history->lblNote->text(), QStringLiteral("1 damaged line skipped."));
    QCOMPARE(TotalSeconds(history->chtMonths), qint64(5430 + 7200));
}

// A log that is there but cannot be read is named in the note, not taken for months
// without use, and in a box after an export.
void tst_History::unreadableLogIsNamed()
{
    PutHistoryFile(QStringLiteral("2026-02.Log"), DecemberLog);
    QFile::remove(ProgramFile(CurrentLogName));
    QVERIFY(QDir().mkpath(ProgramFile(CurrentLogName)));

    frmHistory* history = Open();
    QVERIFY(history);
    QCOMPARE(history->lblNote->text(),
             QStringLiteral("Couldn't read %1: is a folder.").arg(ProgramFile(CurrentLogName)));
    QVERIFY(history->lblNote->isVisible());
    QCOMPARE(TotalSeconds(history->chtMonths), qint64(7200));

    // The export writes what could be read, and says what it lacks.
    const QString target = ProgramFile(QStringLiteral("export.csv"));
    history->chooseExportFile = [&](QWidget*) { return target; };
    QTest::mouseClick(history->cmdExport, Qt::LeftButton);
    QTRY_VERIFY(!history->Reading());
    QVERIFY(FileBytes(target).contains("2025-12-24,7200,"));
    const QList<fake::ShownBox> boxes = fake::ShownBoxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].style, platform::MB_OK | platform::MB_ICONWARNING);
    QVERIFY2(boxes[0].text.endsWith(ProgramFile(CurrentLogName) + QStringLiteral(": is a folder")),
             qPrintable(boxes[0].text));
}

// With bytes counted in the span the switch is there; Data draws the bytes against the data
// limits, with no read of its own, and Time draws what it drew before. Once no bytes are
// left in the span, the switch goes and time is shown again.
void tst_History::dataSwitch()
{
    PutProgramFile(CurrentLogName, MarchLog);
    PutProgramFile(QStringLiteral("Orvane.data"), RunningMarch);
    PutHistoryFile(QStringLiteral("2025-12.Data"), KeptDecember);
    State.DayLimit = 5400;
    Options.data.limits = {NoDataLimit, 3000000000, 9000000000};

    frmHistory* history = Open();
    QVERIFY(history);
    QVERIFY(history->cboShow->isVisible());
    QCOMPARE(history->cboShow->currentText(), QStringLiteral("Time"));
    QCOMPARE(history->chtDays->Model().show, ChartShow::Time);
    QCOMPARE(history->chtDays->Model().Limit(), qint64(5400));

    history->cboShow->setCurrentIndex(history->cboShow->findText(QStringLiteral("Data")));
    QVERIFY(!history->Reading());
    const ChartModel& days = history->chtDays->Model();
    QCOMPARE(days.show, ChartShow::Data);
    QCOMPARE(days.Value(days.bars.last()), qint64(2200000000));
    QCOMPARE(days.Value(days.bars[29]), qint64(1100000000));
    QCOMPARE(days.Limit(), qint64(3000000000));
    QCOMPARE(history->chtDays->ScaleText(), QStringLiteral("3 GB"));
    QVERIFY(history->chtDays->LimitLineY() == history->chtDays->PlotRect().top());
    const ChartModel& months = history->chtMonths->Model();
    QCOMPARE(months.show, ChartShow::Data);
    QCOMPARE(months.Value(months.bars.last()), qint64(6600000000)); // the month line
    QCOMPARE(months.Value(months.bars[8]), qint64(8800000000));
    QCOMPARE(months.Limit(), qint64(9000000000));
    QVERIFY(history->chtMonths->LimitLineY() > history->chtMonths->PlotRect().top());
    QCOMPARE(history->lblDays->text(), QStringLiteral("Data per day, last 31 days"));
    QCOMPARE(history->lblMonths->text(), QStringLiteral("Data per month, last 12 months"));

    history->cboShow->setCurrentIndex(history->cboShow->findText(QStringLiteral("Time")));
    QCOMPARE(history->chtDays->Model().show, ChartShow::Time);
    QCOMPARE(LastBarSeconds(history->chtDays), qint64(3630));
    QCOMPARE(history->lblDays->text(), QStringLiteral("Connected time per day, last 31 days"));

    history->cboShow->setCurrentIndex(1);
    QVERIFY(QFile::remove(ProgramFile(QStringLiteral("Orvane.data"))));
    QVERIFY(QFile::remove(ProgramFile(QStringLiteral("history/2025-12.Data"))));
    history->Refresh();
    QTRY_VERIFY(!history->Reading());
    QVERIFY(history->cboShow->isHidden());
    QCOMPARE(history->chtDays->Model().show, ChartShow::Time);
    QCOMPARE(LastBarSeconds(history->chtDays), qint64(3630));
}

void tst_History::monthsPlan_data()
{
    QTest::addColumn<qint32>("limit");
    QTest::addColumn<QString>("shown"); // empty: no line
    // March 10th: 22 days left with the day, 31 in all; 10 hours used in 10 days.
    QTest::newRow("a month's limit")
        << 360000 << "This month: 90:00:00 left, 04:05:27 a day for 22 days, 31:00:00 at this pace";
    QTest::newRow("past it")
        << 7200 << "This month: 00:00:00 left, 00:00:00 a day for 22 days, 31:00:00 at this pace";
    QTest::newRow("no limit") << -1 << "";
}

void tst_History::monthsPlan()
{
    QFETCH(qint32, limit);
    QFETCH(QString, shown);
    fake::SetNow(QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
    State.DayDate = QStringLiteral("03-10-2026");
    State.MonthTime = 36000;
    State.MonthLimit = limit;
    State.DayLimit = 3600; // the day's limit is the tip's and the status's, not this line's

    frmHistory* history = Open();
    QVERIFY(history);
    QCOMPARE(history->lblPlan->isVisible(), !shown.isEmpty());
    if (!shown.isEmpty())
        QCOMPARE(history->lblPlan->text(), shown);
}

namespace {

// Timing since 11:00 on 01-20-2027 for `seconds`, the ticks held so that nothing ends it.
void TimeConnection(qint32 seconds)
{
    tmrTimer->stop();
    tmrComMonitor->stop();
    fake::SetNow(QDateTime(QDate(2027, 1, 20), QTime(12, 0)));
    State.DayDate = QStringLiteral("01-20-2027");
    TimingOn = 1;
    InConnection = 1;
    StartDateText = QStringLiteral("01-20-2027");
    StartTimeText = QStringLiteral("11:00:00");
    SessionTime = seconds;
}

// "seconds received" for each of the last `count` bars.
QStringList LastBars(const UsageChart* chart, int count)
{
    QStringList bars;
    for (const ChartBar& bar : chart->Model().bars.mid(chart->Model().bars.size() - count))
        bars << QStringLiteral("%1 %2 %3")
                    .arg(bar.date.toString(Qt::ISODate))
                    .arg(bar.seconds)
                    .arg(bar.received);
    return bars;
}

} // namespace

// Billing day 20: each bar is the month from the 20th, named by the month it begins in, with
// the time and the bytes of those days (the provider's figure included), in both views; the
// running month holds the connection being timed and the bytes not saved yet.
void tst_History::billingMonthsHoldTimeAndData()
{
    TimeConnection(3000);
    Options.billingDay = 20;
    Options.data.count = true;
    Data.dayDate = QDate(2027, 1, 20);
    Data.month = QDate(2027, 1, 1);
    Data.day = {6000, 600};
    Data.monthTotal = {906000, 90600}; // set to the provider's figure this morning, and counted on
    PutHistoryFile(QStringLiteral("2026-12.Log"), Line("12-10-2026", "10:00:00", "10:10:00", 600) +
                                                      Line("12-14-2026", "23:30:00", "00:30:00", 3600) +
                                                      Line("12-25-2026", "10:00:00", "10:20:00", 1200));
    PutProgramFile(CurrentLogName, Line("01-05-2027", "10:00:00", "10:30:00", 1800));
    PutHistoryFile(
        QStringLiteral("2026-11.Data"),
        "Orvane data 1\nmonth 2026-11 3000 300\nday 2026-12-10 1000 100\nday 2026-12-15 2000 200\n");
    PutHistoryFile(
        QStringLiteral("2026-12.Data"),
        "Orvane data 1\nmonth 2026-12 77000 7700\nday 2026-12-25 3000 300\nday 2027-01-05 4000 400\n");
    PutProgramFile(QStringLiteral("Orvane.data"), "Orvane data 1\ncounting-day 2027-01-20\n"
                                                  "month 2027-01 900100 90010\nday 2027-01-20 100 10\n");

    frmHistory* history = Open();
    QVERIFY(history);
    const QStringList months{"2026-11-20 4200 3000", "2026-12-20 3000 77000", "2027-01-20 3000 906000"};
    QCOMPARE(LastBars(history->chtMonths, 3), months);
    QCOMPARE(history->chtMonths->Model().bars.size(), 12);
    QCOMPARE(history->chtMonths->Model().bars.first().date, QDate(2026, 2, 20));
    QCOMPARE(LastBars(history->chtDays, 1), QStringList{"2027-01-20 3000 6000"});
    QCOMPARE(ChartBarText(ChartPeriod::Month, history->chtMonths->Model().bars[9]),
             QStringLiteral("November 2026 (11-20 to 12-19): 01:10:00, 2 connections"));

    history->cboShow->setCurrentIndex(1);
    QCOMPARE(history->chtMonths->Model().show, ChartShow::Data);
    QCOMPARE(LastBars(history->chtMonths, 3), months);
    QCOMPARE(ChartBarText(ChartPeriod::Month, history->chtMonths->Model().bars[10], ChartShow::Data),
             QStringLiteral("December 2026 (12-20 to 01-19): 84.7 kB (77.0 kB received, 7.70 kB sent)"));
}

void tst_History::timedConnectionShows_data()
{
    QTest::addColumn<QString>("blackBox");
    QTest::addColumn<qint64>("shown"); // today's time while timed
    QTest::newRow("black box on") << "ON" << qint64(780);
    QTest::newRow("black box off: nothing will be kept") << "OFF" << qint64(0);
}

// Thirteen minutes timed and no line yet: the connection is in both charts, and counts once
// when its line comes.
void tst_History::timedConnectionShows()
{
    QFETCH(QString, blackBox);
    QFETCH(qint64, shown);
    TimeConnection(780);
    State.BlackBox = blackBox;
    QFile::remove(ProgramFile(CurrentLogName));

    frmHistory* history = Open();
    QVERIFY(history);
    QCOMPARE(LastBarSeconds(history->chtDays), shown);
    QCOMPARE(LastBarSeconds(history->chtMonths), shown);
    QCOMPARE(history->chtDays->Note().isEmpty(), shown > 0);
    QCOMPARE(history->lblNote->isVisible(), shown == 0);
    if (shown == 0)
        return;
    QCOMPARE(history->chtDays->Model().bars.last().connections, 1);

    SessionTime = 840;
    PutProgramFile(CurrentLogName, Line("01-20-2027", "11:00:00", "11:14:00", 840));
    history->Refresh();
    QTRY_VERIFY(!history->Reading());
    QCOMPARE(LastBarSeconds(history->chtDays), qint64(840));
    QCOMPARE(history->chtDays->Model().bars.last().connections, 1);
    TimingOn = 0;
    history->Refresh();
    QTRY_VERIFY(!history->Reading());
    QCOMPARE(LastBarSeconds(history->chtDays), qint64(840));
}

QTEST_MAIN(tst_History)
#include "tst_history.moc"
