#include "historywin/frmHistory.h"

#include "core/regularfile.h"
#include "core/state.h"
#include "display/twips.h"
#include "history/usage.h"
#include "historywin/chartdata.h"
#include "historywin/usagechart.h"
#include "platform/platform.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QTimer>

namespace {

// New connections show while the window stays open, without reading the logs often.
constexpr int RefreshIntervalMs = 60 * 1000;

QPointer<frmHistory> openWindow;

QString AskExportFile(QWidget* parent)
{
    const QString suggested = QDir::home().filePath(QStringLiteral("orvane-history.csv"));
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Export CSV"), suggested,
                                        QStringLiteral("CSV files (*.csv);;All files (*)"));
}

template <typename Control> Control* Add(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    PlaceTwips(control, left, top, width, height);
    return control;
}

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

} // namespace

frmHistory::frmHistory(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHistory"));
    SetUpDialogWindow(this, QStringLiteral("History"), 7500, 6060);
    // Unlike the modal dialogs it may be left open, so the window manager may close it too.
    setWindowFlag(Qt::WindowCloseButtonHint, true);
    BuildControls();
    chooseExportFile = AskExportFile;

    connect(cmdExport, &QPushButton::clicked, this, &frmHistory::cmdExport_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
    connect(tmrRefresh, &QTimer::timeout, this, &frmHistory::Refresh);
}

void frmHistory::BuildControls()
{
    lblDays = Add<QLabel>(this, "lblDays", 120, 120, 7260, 240);
    lblDays->setText(QStringLiteral("Connected time per day, last %1 days").arg(ChartDays));
    chtDays = Add<UsageChart>(this, "chtDays", 120, 390, 7260, 2160);
    lblMonths = Add<QLabel>(this, "lblMonths", 120, 2670, 7260, 240);
    lblMonths->setText(QStringLiteral("Connected time per month, last %1 months").arg(ChartMonths));
    chtMonths = Add<UsageChart>(this, "chtMonths", 120, 2940, 7260, 2160);
    lblNote = Add<QLabel>(this, "lblNote", 120, 5160, 7260, 240);
    SetColours(lblNote, Colours::Blue, Colours::LightGrey);

    cmdExport = Add<QPushButton>(this, "cmdExport", 120, 5580, 1500, 330);
    cmdExport->setText(QStringLiteral("Export CSV..."));
    cmdExport->setAutoDefault(false);
    cmdClose = Add<QPushButton>(this, "cmdClose", 5880, 5580, 1500, 330);
    cmdClose->setText(QStringLiteral("Close"));
    cmdClose->setDefault(true);

    tmrRefresh = new QTimer(this);
    tmrRefresh->setObjectName(QStringLiteral("tmrRefresh"));
    tmrRefresh->setInterval(RefreshIntervalMs);
}

void frmHistory::Refresh()
{
    const QString folder = platform::ProgramFolder();
    const QDate today = platform::Now().date();
    const UsageTotals days = ReadUsage(folder, FirstChartDay(today), today, UsageGrouping::Day);
    const UsageTotals months = ReadUsage(folder, FirstChartMonth(today), today, UsageGrouping::Month);
    chtDays->SetModel(DaysChart(days, today, State.DayLimit));
    chtMonths->SetModel(MonthsChart(months, today, State.MonthLimit));

    const QString note = NoteText(!months.periods.isEmpty(), months.damagedLines);
    lblNote->setText(note);
    lblNote->setVisible(!note.isEmpty());
}

QString frmHistory::NoteText(bool anyUse, int damagedLines) const
{
    QStringList parts;
    if (!anyUse) {
        parts.append(IsOn(State.BlackBox)
                         ? QStringLiteral("No connection in the black box for the last %1 months.").arg(ChartMonths)
                         : QStringLiteral("The black box is off (Setup): connections are not kept."));
    }
    if (damagedLines == 1)
        parts.append(QStringLiteral("1 damaged line skipped."));
    else if (damagedLines > 1)
        parts.append(QStringLiteral("%1 damaged lines skipped.").arg(damagedLines));
    return parts.join(QLatin1Char(' '));
}

bool frmHistory::ExportCsv(const QString& fileName)
{
    const UsageTotals all = ReadUsage(platform::ProgramFolder(), {}, {}, UsageGrouping::Day);
    QString error;
    if (WriteWhole(fileName, UsageCsv(all).toUtf8(), error))
        return true;
    platform::MessageBeep(platform::MB_ICONERROR);
    platform::MessageBox(QStringLiteral("Couldn't write %1: %2").arg(QDir::toNativeSeparators(fileName), error),
                         QStringLiteral("Error"), platform::MB_OK | platform::MB_ICONERROR);
    return false;
}

void frmHistory::cmdExport_Click()
{
    const QString fileName = chooseExportFile(this);
    if (!fileName.isEmpty())
        ExportCsv(fileName);
}

void frmHistory::showEvent(QShowEvent* event)
{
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
    openWindow->Refresh();
    openWindow->show();
    openWindow->raise();
    openWindow->activateWindow();
    return openWindow;
}

frmHistory* HistoryWindow()
{
    return openWindow;
}
