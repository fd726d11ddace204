// SPDX-License-Identifier: MIT
#pragma once

// The time limits dialog: an optional limit for the session, the day and the month.

#include "dialogs/opendialogs.h"
#include "dialogs/timebars.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QPushButton;

class frmTimeLimit : public QDialog {
    Q_OBJECT
public:
    explicit frmTimeLimit(QWidget* parent = nullptr);

    QGroupBox* fraWinFrame = nullptr;
    QCheckBox* chkSession = nullptr;
    QCheckBox* chkJour = nullptr;
    QCheckBox* chkMois = nullptr;
    // Each row's bars are built by BuildRow; Form_Load shows a stored limit on them and
    // cmdOK_Click reads them back as seconds.
    TimeBars vsbSession{};
    TimeBars vsbJour{};
    TimeBars vsbMois{};
    TimeLabels lblSession{};
    TimeLabels lblJour{};
    TimeLabels lblMois{};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAnnuler = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // hoursMaximum is 99 for the session and month rows and 23 for the day; the row's check box is
    // returned.
    QCheckBox* BuildRow(const QString& name, const QString& caption, int top, int hoursMaximum,
                        TimeBars& bars, TimeLabels& labels);
    // Ticks only rows whose stored limit is zero or more; a negative limit means none.
    void Form_Load();
    void chkSession_Click();
    void chkJour_Click();
    void chkMois_Click();
    void cmdOK_Click();
    void cmdAnnuler_Click();

    OpenDialogCounter counter;
};
