// SPDX-License-Identifier: MIT
#pragma once

// The Options window's "When a limit is reached:" section: warn (the default), or warn and
// disconnect. The disconnect is offered only where NetworkManager manages the counted link;
// as the window opens it is asked, without waiting, and until it answers (for at most a
// moment) the choice waits greyed. Like the rest of Options, a change applies at once and
// Cancel takes it back.

#include <QGroupBox>

class QComboBox;
class QLabel;

class AtLimitChoice : public QGroupBox {
    Q_OBJECT
public:
    // The section at `top` (in twips) of the Options window's frame, `width` wide.
    AtLimitChoice(QWidget* parent, int top, int width);

    static constexpr int Height = 1035;

    QLabel* lblAtLimit;
    QComboBox* cboAtLimit; // Warn, Warn and disconnect
    // Why the disconnect is not offered, or that NetworkManager is being asked; hidden when it is.
    QLabel* lblAtLimitReason;

private:
    void AskNetworkManager();
    void Offer(bool offered, const QString& reason);
    void cboAtLimit_Change(int index);
};
