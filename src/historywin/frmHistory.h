// SPDX-License-Identifier: MIT
#pragma once

// The History window: connected time per day over the last 31 days and per counting month
// over the last 12, each against its limit, read from the black box logs, the connection being
// timed included. Where bytes were counted in
// that span, a switch shows them instead, against the data limits; with none it is not
// there, and the window is the one it was before data was counted. Modeless: it stays open
// beside the main window and the tray, and there is only ever one.
//
// The logs may be big: they are read in a worker thread, never on the GUI thread, and the
// charts change when the read is done. A refresh reads only when a file changed.

#include "history/usage.h"

#include <QDialog>

#include <atomic>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;
class UsageChart;

class frmHistory : public QDialog {
    Q_OBJECT
public:
    explicit frmHistory(QWidget* parent = nullptr);

    QLabel* lblDays;
    UsageChart* chtDays;
    QLabel* lblMonths;
    UsageChart* chtMonths;
    // What the month's limit leaves, while the month has one (the data limit under Data).
    QLabel* lblPlan;
    QLabel* lblNote;
    QPushButton* cmdExport;
    QLabel* lblShow;
    // "Time" or "Data" (in that order), shown only when some bytes were counted in the span.
    QComboBox* cboShow;
    QPushButton* cmdClose;
    QTimer* tmrRefresh;

    // Asks where Export CSV writes; an empty name is a cancel. A file dialog unless a
    // test puts its own answer here.
    std::function<QString(QWidget* parent)> chooseExportFile;

    // Reads the logs again, when a file changed, and then redraws both charts.
    void Refresh();
    // True while a read for the charts or an export runs.
    bool Reading() const;
    // Writes the whole history by day, as `orvane --report --format csv` prints it, once
    // it is read. A failure is told in a message box.
    void ExportCsv(const QString& fileName);

    ~frmHistory() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // What a read for the charts gives: the totals, and the files' stamp they come from.
    struct ChartsRead {
        UsageTotals totals;
        QByteArray stamp;
        int billingDay = 1; // the counting months it was read in
    };

    // A read from `from` to `to` (open where null) in the counting months of Options, with the
    // connection being timed and the bytes counted since the last save.
    UsageQuery Query(QDate from, QDate to) const;

    void BuildControls();
    void cmdExport_Click();
    void ShowCharts(const ChartsRead& read);
    // Both charts from the last read, as the switch says.
    void DrawCharts();
    void ShowPlan(bool data);
    void WriteExport(const QString& fileName, const UsageTotals& all);
    QString NoteText(const UsageTotals& read) const;

    // Set when the window goes: a read still running gives up.
    std::shared_ptr<std::atomic<bool>> stop_ = std::make_shared<std::atomic<bool>>(false);
    bool readingCharts_ = false;
    // Kept between reads; only the one chart read running uses it.
    std::shared_ptr<UsageCache> cache_ = std::make_shared<UsageCache>();
    bool refreshAgain_ = false;
    ChartsRead shown_;
    int exportsRunning_ = 0;
};

// Opens the History window, or brings the open one forward with the logs read again.
frmHistory* ShowHistoryWindow(QWidget* parent);
// The History window while it exists.
frmHistory* HistoryWindow();
