#pragma once

// The Options window: the settings of Orvane.conf and the start at login. Like Setup, a
// change applies the moment its control changes; OK keeps them all and writes
// Orvane.conf, Cancel takes every one back, the autostart entry too. The billing day alone
// waits for OK: a month it turned could not be taken back.

#include "dialogs/opendialogs.h"
#include "settings/autostart.h"
#include "settings/settings.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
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
    QSpinBox* spnEarlyWarning;
    QLabel* lblEarlyWarning;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

public slots:
    // Esc and the window manager's close act as Cancel.
    void reject() override;

private:
    void BuildControls();
    void BuildConnectionControls();
    void BuildPortControls();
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
    void spnEarlyWarning_Change(int percent);
    void cmdOK_Click();

    OpenDialogCounter counter;
    Settings saved;
    AutostartSnapshot savedAutostart;
    bool autostartChanged = false;
};

// Shows the Options window until it is closed.
void RunOptionsWindow(QWidget* parent);
