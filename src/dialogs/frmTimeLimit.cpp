// SPDX-License-Identifier: MIT
#include "dialogs/frmTimeLimit.h"

#include "core/record.h"
#include "core/state.h"
#include "display/classiclook.h"
#include "display/twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

#include <tuple>

namespace {

// A ticked row stores its bars' time, and a warning already given may come again only when
// the counter is below that new limit. An unticked row means no limit and keeps its flag
// whatever the counter holds (a damaged record can hold a negative one).
void StoreRow(const QCheckBox* box, const TimeBars& bars, qint32 count, qint32& limit, qint16& warned)
{
    if (!box->isChecked()) {
        limit = -1;
        return;
    }
    limit = BarsSeconds(bars);
    if (count < limit)
        warned = 0;
}

} // namespace

frmTimeLimit::frmTimeLimit(QWidget* parent) : QDialog(parent)
{
    SetUpDialogWindow(this, tr("Time limit"), 3555, 2025);

    fraWinFrame = new QGroupBox(this);
    fraWinFrame->setObjectName(QStringLiteral("fraWinFrame"));
    PlaceTwips(fraWinFrame, 0, 0, 3555, 2025);

    chkSession = BuildRow(QStringLiteral("Session"), tr(" Session:"), 270, 99, vsbSession, lblSession);
    chkJour = BuildRow(QStringLiteral("Jour"), tr(" Day:"), 720, 23, vsbJour, lblJour);
    chkMois = BuildRow(QStringLiteral("Mois"), tr(" Month:"), 1170, 99, vsbMois, lblMois);

    cmdOK = new QPushButton(QStringLiteral("OK"), fraWinFrame);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    PlaceTwips(cmdOK, 135, 1710, 1005, 285);
    cmdAnnuler = new QPushButton(tr("Annuler"), fraWinFrame);
    cmdAnnuler->setObjectName(QStringLiteral("cmdAnnuler"));
    PlaceTwips(cmdAnnuler, 2385, 1710, 1005, 285);

    connect(chkSession, &QCheckBox::toggled, this, &frmTimeLimit::chkSession_Click);
    connect(chkJour, &QCheckBox::toggled, this, &frmTimeLimit::chkJour_Click);
    connect(chkMois, &QCheckBox::toggled, this, &frmTimeLimit::chkMois_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmTimeLimit::cmdOK_Click);
    // Esc reaches reject() directly, which is what Annuler does.
    connect(cmdAnnuler, &QPushButton::clicked, this, &frmTimeLimit::cmdAnnuler_Click);

    Form_Load();
    KeepClassicLook(this);
}

QCheckBox* frmTimeLimit::BuildRow(const QString& name, const QString& caption, int top, int hoursMaximum,
                                  TimeBars& bars, TimeLabels& labels)
{
    // The check box and the labels stand 45 twips below the top of the bars.
    const int textTop = top + 45;
    auto* box = new QCheckBox(caption, fraWinFrame);
    box->setObjectName(QStringLiteral("chk") + name);
    box->setFont(UiFont(QStringLiteral("Arial"), 9.75, false));
    SetColours(box, Colours::DarkBlue, Colours::LightGrey);
    PlaceTwips(box, 225, textTop, 1050, 240);
    BuildTimeRow(fraWinFrame, QStringLiteral("vsb") + name, QStringLiteral("lbl") + name, hoursMaximum,
                 {{1440, 2115, 2790}, top, {1710, 2385, 3060}, textTop}, bars, labels);
    return box;
}

void frmTimeLimit::Form_Load()
{
    const std::array<std::tuple<QCheckBox*, const TimeBars*, qint32>, 3> rows = {{
        {chkSession, &vsbSession, State.SessionLimit},
        {chkJour, &vsbJour, State.DayLimit},
        {chkMois, &vsbMois, State.MonthLimit},
    }};
    for (const auto& [box, bars, limit] : rows) {
        if (limit < 0)
            continue;
        box->setChecked(true);
        ShowSecondsOnBars(*bars, limit);
    }
}

void frmTimeLimit::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The main window is hidden while a dialog is open, so nothing else would hand the
    // keyboard to this one.
    activateWindow();
}

void frmTimeLimit::chkSession_Click()
{
    EnableBars(vsbSession, chkSession->isChecked());
}

void frmTimeLimit::chkJour_Click()
{
    EnableBars(vsbJour, chkJour->isChecked());
}

void frmTimeLimit::chkMois_Click()
{
    EnableBars(vsbMois, chkMois->isChecked());
}

void frmTimeLimit::cmdOK_Click()
{
    StoreRow(chkSession, vsbSession, SessionTime, State.SessionLimit, State.SessionWarned);
    StoreRow(chkJour, vsbJour, State.DayTime, State.DayLimit, State.DayWarned);
    StoreRow(chkMois, vsbMois, State.MonthTime, State.MonthLimit, State.MonthWarned);
    SaveState();
    accept();
}

void frmTimeLimit::cmdAnnuler_Click()
{
    reject();
}
