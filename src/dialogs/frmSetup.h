// SPDX-License-Identifier: MIT
#pragma once

// The setup dialog. Black box, monthly erase, asking on connect and the port are written
// into State the moment their control changes; the tip's counter only by Save. An opener
// creates it for one showing and shows it with exec().

#include "dialogs/opendialogs.h"

#include <QDialog>

class QCheckBox;
class QFrame;
class QGroupBox;
class QPushButton;
class QRadioButton;

class frmSetup : public QDialog {
    Q_OBJECT
public:
    explicit frmSetup(QWidget* parent = nullptr);

    QFrame* fraWinFrame;
    QGroupBox* fraConnections;
    QCheckBox* chkBlackBox;
    QPushButton* cmdVoir;
    QCheckBox* chkEfface;
    QPushButton* cmdEffacer;
    QGroupBox* fraCompteurs;
    QRadioButton* optToujours;
    QRadioButton* optDemander;
    QGroupBox* cdrCommPort;
    QRadioButton* optCOM1;
    QRadioButton* optCOM2;
    QRadioButton* optCOM3;
    QRadioButton* optCOM4;
    QGroupBox* fraORV;
    QRadioButton* optTimer[4];
    QPushButton* cmdEnregistrer;
    // Disabled by the opener at the first run, so that only Save closes the dialog.
    QPushButton* cmdAnnuler;

public slots:
    // Esc and the window manager's close act as Cancel while it is enabled, else nothing.
    void reject() override;

private:
    void BuildControls();
    void BuildConnectionsFrame();
    void BuildCountersFrame();
    void BuildPortFrame();
    void BuildTipFrame();
    void ConnectControls();
    void LoadFromState();

    void chkBlackBox_Click(bool ticked);
    void chkEfface_Click(bool ticked);
    void optPort_Click(const QString& port, bool selected);
    void cmdVoir_Click();
    void cmdEffacer_Click();
    void cmdEnregistrer_Click();
    void cmdAnnuler_Click();

    OpenDialogCounter counter;
    QString savedBlackBox;
    QString savedEraseMonthly;
    QString savedAskOnConnect;
    QString savedComPort;
};
