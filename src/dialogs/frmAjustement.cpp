// SPDX-License-Identifier: MIT
#include "dialogs/frmAjustement.h"

#include "core/record.h"
#include "core/state.h"
#include "core/tick.h"
#include "core/timetext.h"
#include "display/classiclook.h"
#include "display/digits.h"
#include "display/twips.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

void AdjustSession(qint32 value)
{
    SessionTime = value;
    // The tick counts the session from this mark, so it goes on from the new value.
    SessionStart = TickSeconds() - SessionTime;
    // Signed: "no limit" (-1) never re-arms a warning.
    if (SessionTime < State.SessionLimit)
        State.SessionWarned = 0;
    ShowDigits(FormatHmsRow(SessionTime), 0);
}

// The day and the month count as a base plus the seconds since their mark: the new value
// becomes the base and the mark starts again now.
struct BasedCounter {
    qint32& time;
    qint32& base;
    qint32& elapsed;
    qint32& start;
    qint32 limit;
    qint16& warned;
    qint16 row;
};

void AdjustBased(const BasedCounter& counter, qint32 value)
{
    counter.time = value;
    counter.base = value;
    counter.elapsed = 0;
    counter.start = TickSeconds();
    // A re-armed day or month warning must survive a restart, so it is saved at once.
    if (counter.time < counter.limit) {
        counter.warned = 0;
        SaveState();
    }
    ShowDigits(FormatHmsRow(counter.time), counter.row);
}

} // namespace

frmAjustement::frmAjustement(QWidget* parent) : QDialog(parent)
{
    SetUpDialogWindow(this, tr("Timers adjustment"), 3555, 2025);
    setFont(UiFont(QStringLiteral("Arial"), 9.75, true));

    chkSession = BuildRow(QStringLiteral("Session"), tr(" Session:"), 225, 99, vsbSession, lblSession);
    chkJour = BuildRow(QStringLiteral("Jour"), tr(" Day:"), 675, 23, vsbJour, lblJour);
    chkMois = BuildRow(QStringLiteral("Mois"), tr(" Month:"), 1125, 99, vsbMois, lblMois);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    PlaceTwips(cmdOK, 135, 1710, 1005, 285);
    cmdAnnuler = new QPushButton(tr("Cancel"), this);
    cmdAnnuler->setObjectName(QStringLiteral("cmdAnnuler"));
    PlaceTwips(cmdAnnuler, 2385, 1710, 1005, 285);

    connect(chkSession, &QCheckBox::toggled, this, &frmAjustement::chkSession_Click);
    connect(chkJour, &QCheckBox::toggled, this, &frmAjustement::chkJour_Click);
    connect(chkMois, &QCheckBox::toggled, this, &frmAjustement::chkMois_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmAjustement::cmdOK_Click);
    // Esc reaches reject() directly, which is what Cancel does.
    connect(cmdAnnuler, &QPushButton::clicked, this, &frmAjustement::cmdAnnuler_Click);

    Form_Load();
    KeepClassicLook(this);
}

QCheckBox* frmAjustement::BuildRow(const QString& name, const QString& caption, int top, int hoursMaximum,
                                   TimeBars& bars, TimeLabels& labels)
{
    // The check box and the labels stand 45 twips below the top of the bars.
    const int textTop = top + 45;
    auto* box = new QCheckBox(caption, this);
    box->setObjectName(QStringLiteral("chk") + name);
    PlaceTwips(box, 225, textTop, 1050, 240);
    BuildTimeRow(this, QStringLiteral("vsb") + name, QStringLiteral("lbl") + name, hoursMaximum,
                 {{1350, 2025, 2700}, top, {1620, 2295, 2970}, textTop}, bars, labels);
    return box;
}

void frmAjustement::Form_Load()
{
    ShowSecondsOnBars(vsbSession, SessionTime);
    ShowSecondsOnBars(vsbJour, State.DayTime);
    ShowSecondsOnBars(vsbMois, State.MonthTime);
}

void frmAjustement::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The main window is hidden while a dialog is open, so nothing else would hand the
    // keyboard to this one.
    activateWindow();
}

void frmAjustement::chkSession_Click()
{
    EnableBars(vsbSession, chkSession->isChecked());
}

void frmAjustement::chkJour_Click()
{
    EnableBars(vsbJour, chkJour->isChecked());
}

void frmAjustement::chkMois_Click()
{
    EnableBars(vsbMois, chkMois->isChecked());
}

void frmAjustement::cmdOK_Click()
{
    if (chkSession->isChecked())
        AdjustSession(BarsSeconds(vsbSession));
    if (chkJour->isChecked())
        AdjustBased({State.DayTime, DayBase, DayElapsed, DayStart, State.DayLimit, State.DayWarned, 1},
                    BarsSeconds(vsbJour));
    if (chkMois->isChecked())
        AdjustBased(
            {State.MonthTime, MonthBase, MonthElapsed, MonthStart, State.MonthLimit, State.MonthWarned, 2},
            BarsSeconds(vsbMois));
    accept();
}

void frmAjustement::cmdAnnuler_Click()
{
    reject();
}
