// SPDX-License-Identifier: MIT
#include "historywin/frmHistory.h"

#include "core/counterview.h"
#include "core/regularfile.h"
#include "core/state.h"
#include "display/classiclook.h"
#include "display/twips.h"
#include "history/usage.h"
#include "historywin/chartdata.h"
#include "historywin/usagechart.h"
#include "platform/platform.h"
#include "settings/settings.h"
#include "status/liveusage.h"
#include "status/statusreport.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFutureWatcher>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QtConcurrent>
#include <QTimer>

namespace {

// New connections show while the window stays open, without reading the logs often.
constexpr int RefreshIntervalMs = 60 * 1000;

// QPointer becomes null when the window is destroyed, so ShowHistoryWindow builds a new one, and
// there is never more than one.
QPointer<frmHistory> openWindow;

// The default for chooseExportFile: it returns an empty name when the dialog is cancelled, which
// cmdExport_Click takes as a cancel.
QString AskExportFile(QWidget* parent)
{
    const QString suggested = QDir::home().filePath(QStringLiteral("orvane-history.csv"));
    return QFileDialog::getSaveFileName(
        parent, QCoreApplication::translate("frmHistory", "Export CSV"), suggested,
        QCoreApplication::translate("frmHistory", "CSV files (*.csv);;All files (*)"));
}

// The control is parented, so it is deleted with the window; its place is given in twips.
template <typename Control>
Control* Add(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    PlaceTwips(control, left, top, width, height);
    return control;
}

// RegularFileTarget may refuse the name and set `error`. QSaveFile replaces the target only on
// commit, so a short write or a failed commit leaves any earlier file as it was.
bool WriteWhole(const QString& fileName, const QByteArray& bytes, QString& error)
{
    QString target;
    if (!RegularFileTarget(fileName, target, error))
        return false;
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

// Runs `read` in the pool's worker thread and `done` with its result back on the GUI thread,
// unless `owner` is gone by then. Nothing waits for it.
template <typename Result>
void ReadInWorker(QObject* owner, std::function<Result()> read, std::function<void(const Result&)> done)
{
    // The watcher and the connection's context are both `owner`, so if the window goes first,
    // `done` never runs.
    auto* watcher = new QFutureWatcher<Result>(owner);
    watcher->setObjectName(QStringLiteral("watRead"));
    QObject::connect(watcher, &QFutureWatcher<Result>::finished, owner, [watcher, done] {
        // Deleted later, not now: `done` may start another read, as ShowCharts does through
        // Refresh.
        watcher->deleteLater();
        done(watcher->result());
    });
    watcher->setFuture(QtConcurrent::run(std::move(read)));
}

void SetTitles(QLabel* days, QLabel* months, ChartShow show)
{
    const QString what = show == ChartShow::Data
                             ? QCoreApplication::translate("frmHistory", "Data")
                             : QCoreApplication::translate("frmHistory", "Connected time");
    days->setText(
        QCoreApplication::translate("frmHistory", "%1 per day, last %2 days").arg(what).arg(ChartDays));
    months->setText(
        QCoreApplication::translate("frmHistory", "%1 per month, last %2 months").arg(what).arg(ChartMonths));
}

} // namespace

// chooseExportFile is set after the controls are built, and a test may replace it afterwards.
frmHistory::frmHistory(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHistory"));
    SetUpDialogWindow(this, tr("History"), 7500, 6330);
    // Unlike the modal dialogs it may be left open, so the window manager may close it too.
    setWindowFlag(Qt::WindowCloseButtonHint, true);
    BuildControls();
    chooseExportFile = AskExportFile;

    connect(cmdExport, &QPushButton::clicked, this, &frmHistory::cmdExport_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
    connect(cboShow, &QComboBox::currentIndexChanged, this, &frmHistory::DrawCharts);
    connect(tmrRefresh, &QTimer::timeout, this, &frmHistory::Refresh);
    FollowDesktopLook(this);
}

// lblPlan and the Show switch start hidden; ShowPlan and ShowCharts show them only when they
// apply. The timer gets its interval here but starts only in showEvent.
void frmHistory::BuildControls()
{
    lblDays = Add<QLabel>(this, "lblDays", 120, 120, 7260, 240);
    chtDays = Add<UsageChart>(this, "chtDays", 120, 390, 7260, 2160);
    lblMonths = Add<QLabel>(this, "lblMonths", 120, 2670, 7260, 240);
    chtMonths = Add<UsageChart>(this, "chtMonths", 120, 2940, 7260, 2160);
    lblPlan = Add<QLabel>(this, "lblPlan", 120, 5160, 7260, 240);
    lblPlan->hide();
    lblNote = Add<QLabel>(this, "lblNote", 120, 5430, 7260, 240);

    cmdExport = Add<QPushButton>(this, "cmdExport", 120, 5850, 1500, 330);
    cmdExport->setText(tr("Export CSV..."));
    cmdExport->setAutoDefault(false);
    lblShow = Add<QLabel>(this, "lblShow", 2520, 5895, 600, 240);
    lblShow->setText(tr("&Show:"));
    cboShow = Add<QComboBox>(this, "cboShow", 3120, 5850, 1260, 330);
    // The order matters: DrawCharts takes index 1 as Data, anything else as Time.
    cboShow->addItems({tr("Time"), tr("Data")});
    lblShow->setBuddy(cboShow);
    lblShow->hide();
    cboShow->hide();
    cmdClose = Add<QPushButton>(this, "cmdClose", 5880, 5850, 1500, 330);
    cmdClose->setText(tr("Close"));
    cmdClose->setDefault(true);

    tmrRefresh = new QTimer(this);
    tmrRefresh->setObjectName(QStringLiteral("tmrRefresh"));
    tmrRefresh->setInterval(RefreshIntervalMs);
    SetTitles(lblDays, lblMonths, ChartShow::Time);
}

frmHistory::~frmHistory()
{
    // Reads still running hold their own copy of this flag through the shared_ptr, and see it
    // through `query.stop`.
    stop_->store(true);
}

// Both charts come from one read by day over the months shown; the months chart takes the
// same read's time per month. With no file changed, the last read stands; otherwise only
// the changed logs are read again.
void frmHistory::Refresh()
{
    // Only one chart read runs at a time, since the cache serves one read. A refresh asked for
    // meanwhile is kept and run once, when ShowCharts takes the result.
    if (readingCharts_) {
        refreshAgain_ = true;
        return;
    }
    readingCharts_ = true;
    const QString folder = platform::ProgramFolder();
    const QDate today = platform::Now().date();
    // The range runs from the first day of the oldest counting month shown up to today. Query
    // leaves the grouping by day.
    UsageQuery query = Query(FirstChartMonth(today, Options.billingDay), today);
    query.cache = cache_.get();
    // A copy goes to the worker, so it compares against a snapshot and never touches `shown_`,
    // which the GUI thread may change.
    const ChartsRead last = shown_;
    // The read may outlive the window.
    const std::shared_ptr<std::atomic<bool>> stop = stop_;
    const std::shared_ptr<UsageCache> cache = cache_;
    ReadInWorker<ChartsRead>(
        this,
        [folder, query, last, stop, cache] {
            // The stamp is taken first. When it equals the shown read's, those totals are reused
            // with no read at all. Because it holds the billing day and the live figures, a change
            // in either forces a read.
            ChartsRead read{{}, UsageStamp(folder, query), query.billingDay};
            read.totals = read.stamp == last.stamp ? last.totals : ReadUsage(folder, query);
            return read;
        },
        [this](const ChartsRead& read) { ShowCharts(read); });
}

void frmHistory::ShowCharts(const ChartsRead& read)
{
    // The flag is cleared here, before any Refresh at the end can find it set.
    shown_ = read;
    readingCharts_ = false;
    // The span's months hold every byte its days do.
    const bool data = HasData(read.totals.months);
    // Without data the switch goes back to Time before it is hidden, so the charts are not left
    // showing bytes with no switch. The index change redraws once through the signal, and
    // DrawCharts below draws again.
    if (!data)
        cboShow->setCurrentIndex(0);
    lblShow->setVisible(data);
    cboShow->setVisible(data);
    DrawCharts();

    const QString note = NoteText(read.totals);
    lblNote->setText(note);
    // The note names only the first file; the tooltip lists every one.
    lblNote->setToolTip(read.totals.unreadable.join(QLatin1Char('\n')));
    lblNote->setVisible(!note.isEmpty());
    if (std::exchange(refreshAgain_, false))
        Refresh();
}

void frmHistory::DrawCharts()
{
    const ChartShow show = cboShow->currentIndex() == 1 ? ChartShow::Data : ChartShow::Time;
    const QDate today = platform::Now().date();
    const auto& limits = Options.data.limits;
    // Time limits come from State and byte limits from Options; a negative one draws no limit
    // line.
    ChartModel days = DaysChart(shown_.totals, today, State.DayLimit, limits[size_t(Counter::Day)]);
    days.show = show;
    chtDays->SetModel(days);
    // MonthsChart looks only in `periods`, so a copy gets the read's per-month totals in their
    // place, since the read itself was by day.
    UsageTotals months = shown_.totals;
    months.periods = shown_.totals.months;
    ChartModel monthsModel =
        MonthsChart(months, today, shown_.billingDay, State.MonthLimit, limits[size_t(Counter::Month)]);
    monthsModel.show = show;
    chtMonths->SetModel(monthsModel);
    SetTitles(lblDays, lblMonths, show);
    ShowPlan(show == ChartShow::Data);
}

// "This month: 90:00:00 left, 04:05:27 a day for 22 days, 31:00:00 at this pace", from the
// running counters, as `orvane --status` gives them.
void frmHistory::ShowPlan(bool data)
{
    const StatusSnapshot status = LiveStatus();
    const PlanFigures& plan = data ? status.dataPlan : status.plan;
    const qint64 left = plan.left[size_t(Counter::Month)];
    // NoPlanFigure means the month has no limit for this measure, so the line is hidden.
    lblPlan->setVisible(left != NoPlanFigure);
    if (left == NoPlanFigure)
        return;
    const auto format = [data](qint64 figure) {
        return PlanFigureText(figure, data ? Measure::Data : Measure::Time);
    };
    const int days = status.monthDaysLeft;
    // A separate string for a single day left.
    lblPlan->setText((days == 1 ? tr("This month: %1 left, %2 a day for %3 day, %4 at this pace")
                                : tr("This month: %1 left, %2 a day for %3 days, %4 at this pace"))
                         .arg(format(left), format(plan.monthPerDayLeft))
                         .arg(days)
                         .arg(format(plan.monthProjected)));
}

bool frmHistory::Reading() const
{
    return readingCharts_ || exportsRunning_ > 0;
}

// An empty result hides the note label (ShowCharts).
QString frmHistory::NoteText(const UsageTotals& read) const
{
    QStringList parts;
    // A log that is there but cannot be read would pass for months without use.
    if (!read.unreadable.isEmpty()) {
        parts.append(read.unreadable.size() == 1 ? tr("Couldn't read %1.").arg(read.unreadable.first())
                                                 : tr("Couldn't read %1 and %2 more.")
                                                       .arg(read.unreadable.first())
                                                       .arg(read.unreadable.size() - 1));
    } else if (read.months.isEmpty()) {
        // With the black box off, no months is expected, so the note gives the reason, not an
        // absence of use.
        parts.append(IsOn(State.BlackBox)
                         ? tr("No connection in the black box for the last %1 months.").arg(ChartMonths)
                         : tr("The black box is off (Setup): connections are not kept."));
    }
    // Damaged lines are reported in either case above.
    if (read.damagedLines == 1)
        parts.append(tr("1 damaged line skipped."));
    else if (read.damagedLines > 1)
        parts.append(tr("%1 damaged lines skipped.").arg(read.damagedLines));
    return parts.join(QLatin1Char(' '));
}

UsageQuery frmHistory::Query(QDate from, QDate to) const
{
    UsageQuery query;
    query.from = from;
    query.to = to;
    query.today = platform::Now().date();
    query.stop = stop_.get();
    query.billingDay = Options.billingDay;
    // The live connection and unsaved bytes come from the running counters, with the black box
    // setting.
    query.live = LiveUsageOf(LiveStatus(), IsOn(State.BlackBox));
    return query;
}

void frmHistory::ExportCsv(const QString& fileName)
{
    // Both ends null: the whole history, by day. No cache is set, so every log is read, and the
    // export never shares the cache with a chart read. Several exports may run at once; the
    // counter tracks them for Reading.
    const UsageQuery query = Query({}, {});
    const QString folder = platform::ProgramFolder();
    const std::shared_ptr<std::atomic<bool>> stop = stop_;
    ++exportsRunning_;
    ReadInWorker<UsageTotals>(
        this, [folder, query, stop] { return ReadUsage(folder, query); },
        [this, fileName](const UsageTotals& all) {
            --exportsRunning_;
            WriteExport(fileName, all);
        });
}

void frmHistory::WriteExport(const QString& fileName, const UsageTotals& all)
{
    QString error;
    // The CSV goes out as UTF-8. On failure, `error` comes from either RegularFileTarget or
    // QSaveFile.
    if (WriteWhole(fileName, UsageCsv(all).toUtf8(), error)) {
        // Written, but without what could not be read: say so rather than pass it off as whole.
        if (!all.unreadable.isEmpty()) {
            const QString missing = all.unreadable.join(QLatin1Char('\n'));
            platform::MessageBeep(platform::MB_ICONWARNING);
            platform::MessageBox(tr("%1 is written without what couldn't be read:\n%2")
                                     .arg(QDir::toNativeSeparators(fileName), missing),
                                 tr("Export CSV"), platform::MB_OK | platform::MB_ICONWARNING);
        }
        return;
    }
    platform::MessageBeep(platform::MB_ICONERROR);
    platform::MessageBox(tr("Couldn't write %1: %2").arg(QDir::toNativeSeparators(fileName), error),
                         tr("Error"), platform::MB_OK | platform::MB_ICONERROR);
}

void frmHistory::cmdExport_Click()
{
    const QString fileName = chooseExportFile(this);
    if (!fileName.isEmpty())
        ExportCsv(fileName);
}

void frmHistory::showEvent(QShowEvent* event)
{
    // The timer runs only while the window is shown. Showing it does not read at once;
    // ShowHistoryWindow calls Refresh itself.
    tmrRefresh->start();
    QDialog::showEvent(event);
}

void frmHistory::hideEvent(QHideEvent* event)
{
    tmrRefresh->stop();
    QDialog::hideEvent(event);
}

frmHistory* ShowHistoryWindow(QWidget* parent)
{
    if (!openWindow)
        openWindow = new frmHistory(parent);
    // Called before show: if a read is already running, this only marks a refresh to follow it.
    openWindow->Refresh();
    openWindow->show();
    openWindow->raise();
    openWindow->activateWindow();
    return openWindow;
}

frmHistory* HistoryWindow()
{
    // Null once the window has been destroyed.
    return openWindow;
}
