// SPDX-License-Identifier: MIT
#pragma once

// The black box viewer: lists the current or the old log and erases the one it shows.
// An opener creates it for one showing and shows it with exec().

#include "dialogs/opendialogs.h"

#include <QDialog>

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

class frmBlackBox : public QDialog {
    Q_OBJECT
public:
    explicit frmBlackBox(QWidget* parent = nullptr);

    QLabel* lblheureTemps;
    QLabel* lblNote;
    QLabel* lblNoteSuite;
    QLabel* lblHeader;
    QListWidget* lstLog;
    QPushButton* cmdOK;
    QPushButton* cmdEffacer;
    QPushButton* cmdOld;
    QPushButton* cmdCurrent;

    // Set when the list was last filled from the old log; tells Erase which file to empty.
    bool OldLogShown = false;
    // Set by an opener that wants the old log shown first (the month that just ended).
    bool OpenOnOldLog = false;

    // Characters of log lines read before the too-big line ends the list.
    static constexpr qint64 ListCap = 64000;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildControls();
    QFrame* AddLine(int topTwips, const QString& name);
    void Form_Activate();
    void OpenFailedOnActivation();
    void cmdOld_Click();
    void cmdCurrent_Click();
    void cmdEffacer_Click();
    bool ReadLogIntoList(const QString& name, const QString& tooBigLine);

    OpenDialogCounter counter;
    // Set by each showing and cleared by the activation that reads the log, so that the
    // window coming back to the front after one of its own message boxes reads nothing.
    bool readPending = false;
};
