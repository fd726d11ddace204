#pragma once

// The Options window: the settings of Orvane.conf and the start at login. Like Setup, a
// change applies the moment its control changes; OK keeps them all and writes
// Orvane.conf, Cancel takes every one back, the autostart entry too.

#include "mainwin/title.h"
#include "settings/autostart.h"
#include "settings/settings.h"

#include <QDialog>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

class frmOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmOptions(QWidget* parent = nullptr);

    QFrame* fraWinFrame;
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
    void ConnectControls();
    void LoadFromSettings();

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
