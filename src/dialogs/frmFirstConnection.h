// SPDX-License-Identifier: MIT
#pragma once

// At the first run, after the setup, when the machine is online through something other than
// a modem: offers to count that connection. Its default button takes it (Return); the other
// keeps the modem chosen in the setup (Esc too).

#include "core/firstconnection.h"
#include "dialogs/opendialogs.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

class frmFirstConnection : public QDialog {
    Q_OBJECT
public:
    explicit frmFirstConnection(const FoundConnection& found, QWidget* parent = nullptr);

    QLabel* lblFound;
    // Shown for a metered connection only, whose bytes are what the plan counts.
    QCheckBox* chkCountData;
    QPushButton* cmdTake;
    QPushButton* cmdKeepModem;

    bool CountData() const;

private:
    void BuildControls(const FoundConnection& found);

    OpenDialogCounter counter;
};

// Shows the offer when the first run finds such a connection, and takes it when the user does.
// Waits a moment at most for the system's network information to answer.
void OfferFoundConnection();
