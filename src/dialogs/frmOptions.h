// SPDX-License-Identifier: MIT
#pragma once

// The Options window: the settings of Orvane.conf and the start at login. Like Setup, a
// change applies the moment its control changes; OK keeps them all and writes
// Orvane.conf, Cancel takes every one back, the autostart entry too. The billing day
// waits for OK: a month it turned could not be taken back. So does the data section:
// switching counting on reads and writes the data file. Its correction of the month's bytes
// is an action, done when its Set button is pressed; pressed while counting is only being
// switched on, it is done as OK starts counting.
//
// The settings stand in three sections, listed on the left, so that the window fits a small
// screen; it can be resized, and a section taller than the room left scrolls. OK and Cancel
// stay at the bottom whatever its size.

#include "dialogs/opendialogs.h"
#include "settings/autostart.h"
#include "settings/settings.h"

#include <QDialog>

#include <array>
#include <optional>

class AtLimitChoice;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QListWidget;
class QRadioButton;
class QRect;
class QResizeEvent;
class QScrollArea;
class QSpinBox;
class QStackedWidget;

class frmOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmOptions(QWidget* parent = nullptr);

    // The sections, in the list's order.
    enum Section { ConnectionSection, GeneralSection, DataSection, SectionCount };

    // Sizes the window to show a whole section where `area` (a screen's free area, in pixels)
    // has room, and keeps it within `area` otherwise; the window is centred in it.
    void FitWithin(const QRect& area);

    QFrame* fraWinFrame;
    QListWidget* lstSections;
    QStackedWidget* stkSections;
    std::array<QScrollArea*, SectionCount> scrSection; // scrConnection, scrGeneral, scrData
    QGroupBox* fraConnection;
    QRadioButton* optSerialPort;
    std::array<QLabel*, SerialPortCount> lblPort;
    std::array<QLineEdit*, SerialPortCount> txtPort; // txtCOM1 to txtCOM4
    QLabel* lblPortEnvironment;
    QRadioButton* optInterface;
    QComboBox* cboInterface;
    // Why the interface typed cannot be watched; hidden while it can.
    QLabel* lblInterfaceReason;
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
    // Says that the figure set waits for OK, while counting is only being switched on.
    QLabel* lblMonthDataPending;
    AtLimitChoice* fraAtLimit;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

public slots:
    // Esc and the window manager's close act as Cancel.
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildControls();
    void BuildSections();
    QWidget* AddSection(Section section, const QString& name, const QString& caption, int height);
    void BuildGeneralControls(QWidget* page);
    void LayOut();
    void ShowSection(Section section, QWidget* focus);
    void BuildConnectionControls(QWidget* page);
    void BuildPortControls();
    void BuildDataControls(QWidget* page);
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
    QString InterfaceProblem() const;
    void ShowInterfaceProblem();
    void txtPort_Change(int port);
    void chkStartAtLogin_Click(bool ticked);
    void chkEarlyWarning_Click(bool ticked);
    void txtEarlyWarning_Change(const QString& text);
    bool EarlyWarningsReadable();
    void chkCountData_Click(bool ticked);
    void cboDataInterface_Change(int index);
    void DataLimit_Change(int counter);
    void cmdSetMonthData_Click();
    void ShowMonthDataControls();
    void cmdOK_Click();

    OpenDialogCounter counter;
    Settings saved;
    // The data settings OK will apply.
    DataSettings dataChoice;
    // The month's bytes set while counting is being switched on, taken as OK starts it.
    std::optional<qint64> pendingMonthData;
    AutostartSnapshot savedAutostart;
    bool autostartChanged = false;
};

// Shows the Options window until it is closed.
void RunOptionsWindow(QWidget* parent);
