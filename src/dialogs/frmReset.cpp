// SPDX-License-Identifier: MIT
#include "dialogs/frmReset.h"

#include "core/state.h"
#include "core/tick.h"
#include "core/timetext.h"
#include "display/classiclook.h"
#include "display/digits.h"
#include "display/twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

namespace {

// Each counter starts again from its new mark at the next tick, and its warning is
// re-armed. Nothing is saved here: the next save of the record carries the zeros.
void ResetSession()
{
    SessionTime = 0;
    SessionStart = TickSeconds();
    State.SessionWarned = 0;
    ShowDigits(FormatHmsRow(SessionTime), 0);
}

void ResetDay()
{
    State.DayTime = 0;
    DayBase = 0;
    DayElapsed = 0;
    DayStart = TickSeconds();
    State.DayWarned = 0;
    ShowDigits(FormatHmsRow(State.DayTime), 1);
}

void ResetMonth()
{
    State.MonthTime = 0;
    MonthElapsed = 0;
    MonthStart = TickSeconds();
    MonthBase = State.MonthTime;
    State.MonthWarned = 0;
    ShowDigits(FormatHmsRow(State.MonthTime), 2);
}

} // namespace

frmReset::frmReset(QWidget* parent) : QDialog(parent)
{
    SetUpDialogWindow(this, tr("Reset"), 2565, 1890);

    fraZero = new QGroupBox(tr(" Reset what ? "), this);
    fraZero->setObjectName(QStringLiteral("fraZero"));
    SetColours(fraZero, Colours::DarkBlue, Colours::LightGrey);
    PlaceTwips(fraZero, 90, 180, 2400, 1365);

    chkSession = BuildBox(QStringLiteral("chkSession"), tr(" Session's time"), 315, 1905);
    chkJour = BuildBox(QStringLiteral("chkJour"), tr(" Day's time"), 630, 1905);
    chkMois = BuildBox(QStringLiteral("chkMois"), tr(" Month's time"), 945, 1860);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    PlaceTwips(cmdOK, 90, 1620, 735, 285);
    cmdAnnuler = new QPushButton(tr("Cancel"), this);
    cmdAnnuler->setObjectName(QStringLiteral("cmdAnnuler"));
    PlaceTwips(cmdAnnuler, 1755, 1620, 735, 285);
    // Placed at 1620 the buttons end 1905 twips down, past the 1890 of the client area:
    // they come up by what they would lose (a pixel at 15 twips), so they are drawn whole.
    KeepWithinParent(cmdOK);
    KeepWithinParent(cmdAnnuler);

    connect(cmdOK, &QPushButton::clicked, this, &frmReset::cmdOK_Click);
    // Esc reaches reject() directly, which is what Cancel does.
    connect(cmdAnnuler, &QPushButton::clicked, this, &frmReset::cmdAnnuler_Click);
    KeepClassicLook(this);
}

QCheckBox* frmReset::BuildBox(const QString& name, const QString& caption, int top, int width)
{
    auto* box = new QCheckBox(caption, fraZero);
    box->setObjectName(name);
    SetColours(box, Colours::Blue, Colours::LightGrey);
    PlaceTwips(box, 360, top, width, 240);
    return box;
}

void frmReset::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The main window is hidden while a dialog is open, so nothing else would hand the
    // keyboard to this one.
    activateWindow();
}

void frmReset::cmdOK_Click()
{
    if (chkSession->isChecked())
        ResetSession();
    if (chkJour->isChecked())
        ResetDay();
    if (chkMois->isChecked())
        ResetMonth();
    accept();
}

void frmReset::cmdAnnuler_Click()
{
    reject();
}
