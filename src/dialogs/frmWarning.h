// SPDX-License-Identifier: MIT
#pragma once

// One limit warning window: frmSession, frmJour or frmMois, and for data frmDataSession,
// frmDataDay or frmDataMonth. Modeless and topmost; it
// beeps when it comes to the front from another window of the program, and is destroyed
// when closed. A modal dialog of the program never blocks it.

#include "dialogs/opendialogs.h"
#include "dialogs/warnings.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

class frmWarning : public QDialog {
    Q_OBJECT
public:
    explicit frmWarning(Warning which, QWidget* parent = nullptr);

    QFrame* fraWndFrame;
    QLabel* lblMsg;
    QPushButton* cmdOK;
    // Beside OK only while a countdown to a disconnect runs; null until one first does.
    QPushButton* cmdCancel = nullptr;
    // Under the message while the countdown runs: when the connection is cut, and that Cancel
    // keeps it; null until a countdown first runs.
    QLabel* lblCountdown = nullptr;

    // Shows the window and brings it to the front, with a beep when it was not the active
    // window.
    void Announce();

public slots:
    // Esc presses OK on the session and day warnings; the month warnings ignore it.
    void reject() override;

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildControls(const QString& message);
    void JoinModalWindow();
    void FollowCountdown(bool running);
    void ShowSecondsLeft(int seconds);

    const Warning which;
    OpenDialogCounter counter;
    // The activation that Announce asked for has already had its beep.
    bool activationBeeped = false;
};
