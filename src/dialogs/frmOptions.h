// SPDX-License-Identifier: MIT
#pragma once

// The Options window: the settings of Orvane.conf and the start at login. Like Setup, a
// change applies the moment its control changes; OK keeps them all and writes
// Orvane.conf, Cancel takes every one back, the autostart entry too. The billing day
// waits for OK: a month it turned could not be taken back. So does the data section:
// switching counting on reads and writes the data file. Its correction of the month's bytes
// is an action, done when its Set button is pressed, and only while data is counted.

#include "dialogs/opendialogs.h"
#include "settings/autostart.h"
#include "settings/settings.h"

#include <QDialog>

#include <array>

class AtLimitChoice;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

class frmOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmOptions(QWidget* parent = nullptr);

    QFrame* fraWinFrame;
    QGroupBox* fraConnection;
    QRadioButton* optSerialPort;
    std::array<QLabel*, SerialPortCount> lblPort;
    std::array<QLineEdit*, SerialPortCount> txtPort; // txtCOM1 to txtCOM4
    QLabel* lblPortEnvironment;
    QRadioButton* optInterface;
    QComboBox* cboInterface;
    QRadioButton* optMetered;
    QLabel* lblMetered;
    QGroupBox* fraMonth;
    QLabel* lblBillingDay;
    QSpinBox* spnBillingDay;
    QLabel* lblBillingDayEnd;
    QGroupBox* fraLogin;
    QCheckBox* chkStartAtLogin;
    QGroupBox* fraNotifications;
    QCheckBox* chkNotifications;
    QCheckBox* chkEarlyWarning;
    QLineEdit* txtEarlyWarning; // "50, 80, 90"
    QLabel* lblEarlyWarning;
    QCheckBox* chkProjectionNotice;
    QGroupBox* fraData;
    QCheckBox* chkCountData;
    QLabel* lblDataInterface;
    QComboBox* cboDataInterface; // first "Same as the detection", then the interfaces
    // Per counter (Counter's order): chkDataSession, txtDataSession, cboDataSessionUnit...
    std::array<QCheckBox*, 3> chkDataLimit;
    std::array<QDoubleSpinBox*, 3> txtDataLimit;
    std::array<QComboBox*, 3> cboDataLimitUnit; // MB, GB
    QLabel* lblMonthData;
    QDoubleSpinBox* txtMonthData;
    QComboBox* cboMonthDataUnit;
    QPushButton* cmdSetMonthData;
    AtLimitChoice* fraAtLimit;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

public slots:
    // Esc and the window manager's close act as Cancel.
    void reject() override;

private:
    void BuildControls();
    void BuildConnectionControls();
    void BuildPortControls();
    void BuildDataControls();
    void BuildDataInterfaceChoice();
    void LoadDataSettings();
    void ConnectDataControls();
    void ConnectControls();
    void ConnectConnectionControls();
    void LoadFromSettings();
    void LoadConnectionSettings();
    void LoadPortDevices();
    void ShowMeteredChoice(bool available);
    void WatchMeteredInfo();

    void ConnectionChoice_Click();
    void cboInterface_Change(const QString& text);
    void txtPort_Change(int port);
    void chkStartAtLogin_Click(bool ticked);
    void chkEarlyWarning_Click(bool ticked);
    void txtEarlyWarning_Change(const QString& text);
    bool EarlyWarningsReadable();
    void chkCountData_Click(bool ticked);
    void cboDataInterface_Change(int index);
    void DataLimit_Change(int counter);
    void cmdSetMonthData_Click();
    void cmdOK_Click();

    OpenDialogCounter counter;
    Settings saved;
    // The data settings OK will apply.
    DataSettings dataChoice;
    AutostartSnapshot savedAutostart;
    bool autostartChanged = false;
};

// Shows the Options window until it is closed.
void RunOptionsWindow(QWidget* parent);
