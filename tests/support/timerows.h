// SPDX-License-Identifier: MIT
#pragma once

// The three rows of the dialogs that set a time on bars (session, day, month): a check
// box, the hours, minutes and seconds bars and their labels, reached by the row's name in
// the dialog ("Session", "Jour", "Mois").

#include "core/state.h"
#include "dialogs/timebars.h"

#include <QCheckBox>
#include <QLabel>
#include <QScrollBar>
#include <QStringList>
#include <QTest>

struct TimeRow {
    QCheckBox* box;
    TimeBars bars;
    TimeLabels labels;
};

inline const QStringList RowNames = {QStringLiteral("Session"), QStringLiteral("Jour"),
                                     QStringLiteral("Mois")};

template <typename Dialog> TimeRow RowOf(const Dialog& dialog, const QString& name)
{
    if (name == QLatin1String("Session"))
        return {dialog.chkSession, dialog.vsbSession, dialog.lblSession};
    if (name == QLatin1String("Jour"))
        return {dialog.chkJour, dialog.vsbJour, dialog.lblJour};
    return {dialog.chkMois, dialog.vsbMois, dialog.lblMois};
}

// The counter the row stands for.
inline qint32& CountOf(const QString& row)
{
    if (row == QLatin1String("Session"))
        return SessionTime;
    return row == QLatin1String("Jour") ? State.DayTime : State.MonthTime;
}

// The labels read as a time, "HH:MM:SS".
inline QString LabelsText(const TimeLabels& labels)
{
    return labels[0]->text() + u':' + labels[1]->text() + u':' + labels[2]->text();
}

// Puts the numbers on the bars the way the user would read them off the labels.
inline void SetBarNumbers(const TimeBars& bars, int hours, int minutes, int seconds)
{
    const int numbers[3] = {hours, minutes, seconds};
    for (int i = 0; i < 3; ++i)
        bars[i]->setValue(bars[i]->maximum() - numbers[i]);
}

inline void SetBarsTo(const TimeBars& bars, qint32 seconds)
{
    SetBarNumbers(bars, seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

// Layout rows (name, place in twips, caption) of the three rows' bars and labels: the bars
// 675 twips apart from `firstBarLeft`, each label 270 to the right of its bar and 45 below
// the bars' top, as both dialogs lay them out.
inline void AddTimeRowLayout(int firstBarLeft, const QList<int>& barTops)
{
    for (qsizetype row = 0; row < RowNames.size(); ++row) {
        const int top = barTops.at(row);
        for (int i = 0; i < 3; ++i) {
            const QString bar = QStringLiteral("vsb%1(%2)").arg(RowNames.at(row)).arg(i);
            const QString label = QStringLiteral("lbl%1(%2)").arg(RowNames.at(row)).arg(i);
            const int left = firstBarLeft + 675 * i;
            QTest::newRow(qPrintable(bar)) << bar << QRect(left, top, 240, 330) << QString();
            QTest::newRow(qPrintable(label)) << label << QRect(left + 270, top + 45, 330, 240) << "00";
        }
    }
}

