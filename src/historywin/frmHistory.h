#pragma once

// The History window: connected time per day over the last 31 days and per month over the
// last 12, each against its limit, read from the black box logs. Modeless: it stays open
// beside the main window and the tray, and there is only ever one.

#include <QDialog>

#include <functional>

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
    QLabel* lblNote;
    QPushButton* cmdExport;
    QPushButton* cmdClose;
    QTimer* tmrRefresh;

    // Asks where Export CSV writes; an empty name is a cancel. A file dialog unless a
    // test puts its own answer here.
    std::function<QString(QWidget* parent)> chooseExportFile;

    // Reads the logs again and redraws both charts.
    void Refresh();
    // Writes the whole history by day, as `orvane --report --format csv` prints it. A
    // failure is told in a message box.
    bool ExportCsv(const QString& fileName);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BuildControls();
    void cmdExport_Click();
    QString NoteText(bool anyUse, int damagedLines) const;
};

// Opens the History window, or brings the open one forward with the logs read again.
frmHistory* ShowHistoryWindow(QWidget* parent);
// The History window while it exists.
frmHistory* HistoryWindow();
