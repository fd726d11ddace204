// SPDX-License-Identifier: MIT
#pragma once

// The about box: the logo and how long the system has been running, refreshed every
// second. An opener creates it for one showing and shows it with exec(); only OK closes it.

#include "dialogs/opendialogs.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;

class frmAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit frmAboutBox(QWidget* parent = nullptr);

    QFrame* fraWinFrame;
    QLabel* imgLogoORV;
    QLabel* lblWinSession;
    QPushButton* cmdOK;
    QTimer* tmrWinTime;

public slots:
    // Esc and the window manager's close do nothing: the box has no control box.
    void reject() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void BuildControls();
    void Form_Activate();
    void tmrWinTime_Timer();
    void ShowUptime();

    OpenDialogCounter counter;
};

// "Windows has been running for " and the uptime text of the tick count.
QString UptimeLine();
