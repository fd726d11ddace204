// SPDX-License-Identifier: MIT
#pragma once

// The reset dialog: sets any of the three counters back to zero.

#include "dialogs/opendialogs.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QPushButton;

class frmReset : public QDialog {
    Q_OBJECT
public:
    explicit frmReset(QWidget* parent = nullptr);

    QGroupBox* fraZero = nullptr;
    QCheckBox* chkSession = nullptr;
    QCheckBox* chkJour = nullptr;
    QCheckBox* chkMois = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAnnuler = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCheckBox* BuildBox(const QString& name, const QString& caption, int top, int width);
    void cmdOK_Click();
    void cmdAnnuler_Click();

    OpenDialogCounter counter;
};
