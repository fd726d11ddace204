// SPDX-License-Identifier: MIT
#include "core/state.h"
#include "dialogs/frmTimeLimit.h"
#include "support/files.h"
#include "support/fixture.h"
#include "support/timerows.h"
#include "support/windowchecks.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include <memory>

namespace {

// Returns a reference to a row's global limit, so a test can set it before the dialog opens and
// read what OK stored. "Session" and "Jour" pick their own fields, and any other name, "Mois"
// included, falls to MonthLimit.
qint32& LimitOf(const QString& row)
{
    if (row == QLatin1String("Session"))
        return State.SessionLimit;
    return row == QLatin1String("Jour") ? State.DayLimit : State.MonthLimit;
}

// Uses the same row mapping as LimitOf, for the warned flag each row keeps next to its limit.
qint16& FlagOf(const QString& row)
{
    if (row == QLatin1String("Session"))
        return State.SessionWarned;
    return row == QLatin1String("Jour") ? State.DayWarned : State.MonthWarned;
}

// What the bars stand for, read from the bars themselves rather than from the labels.
QString BarsText(const TimeBars& bars)
{
    // Pads each bar's number to two digits and joins them with colons, in the same HH:MM:SS form
    // as LabelsText, so both can be compared to one expected string; bars at 1, 2 and 3 give
    // "01:02:03".
    return TwoDigits(BarNumber(bars[0])) + u':' + TwoDigits(BarNumber(bars[1])) + u':' +
           TwoDigits(BarNumber(bars[2]));
}

} // namespace

// Each slot builds its own frmTimeLimit on the globals in State. It checks what the dialog shows
// on opening and what OK or Cancel leave in State and in the saved record.
class TestTimeLimit : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        ResetAllGlobals();
        // -1 means no limit, so every row opens unticked unless the test sets its own limit
        // afterwards; opensOnTheLimits and flagsClearOnlyBelowTheNewLimit rely on the other rows
        // staying at -1.
        State.SessionLimit = State.DayLimit = State.MonthLimit = -1;
    }

    void window()
    {
        auto dialog = std::make_unique<frmTimeLimit>();
        // The window is 3555 by 2025 twips, the same rectangle that fraWinFrame covers in
        // controls.
        VERIFY_NO_DIFFERENCE(DialogWindowDifferences(*dialog, {QStringLiteral("Time limit"), 3555, 2025}));
        QVERIFY(dialog->cmdOK->isDefault());
        QCOMPARE(dialog->fraWinFrame->title(), QString());
        dialog.reset();
        // Destroying the dialog must bring OpenDialogs back to zero, so the count follows the
        // dialog's lifetime.
        QCOMPARE(OpenDialogs, 0);
    }

    void controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twips");
        QTest::addColumn<QString>("caption");
        QTest::newRow("fraWinFrame") << "fraWinFrame" << QRect(0, 0, 3555, 2025) << QString();
        QTest::newRow("chkSession") << "chkSession" << QRect(225, 315, 1050, 240) << " Session:";
        QTest::newRow("chkJour") << "chkJour" << QRect(225, 765, 1050, 240) << " Day:";
        QTest::newRow("chkMois") << "chkMois" << QRect(225, 1215, 1050, 240) << " Month:";
        QTest::newRow("cmdOK") << "cmdOK" << QRect(135, 1710, 1005, 285) << "OK";
        QTest::newRow("cmdAnnuler") << "cmdAnnuler" << QRect(2385, 1710, 1005, 285) << "Annuler";
        // The three tops of the time rows are 450 twips apart, the same step as the three
        // checkboxes.
        AddTimeRowLayout(1440, {270, 720, 1170});
    }

    // Places are within fraWinFrame, which covers the client area from its corner.
    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QRect, twips);
        QFETCH(QString, caption);
        frmTimeLimit dialog;
        auto* control = dialog.findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(TwipsGeometry(control), twips);
        if (name != QLatin1String("fraWinFrame"))
            QCOMPARE(control->parentWidget(), dialog.fraWinFrame);
        // Only buttons and labels have their text checked, so the caption column matters only for
        // them.
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            QCOMPARE(button->text(), caption);
        if (auto* label = qobject_cast<QLabel*>(control))
            QCOMPARE(label->text(), caption);
    }

    void opensOnTheLimits_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<qint32>("limit");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("shown");
        // 3723 = 1·3600 + 2·60 + 3, shown as "01:02:03". Session and month rows top out at 359999,
        // which is 99:59:59, and zero is a real limit that opens ticked.
        QTest::newRow("session 3723") << "Session" << 3723 << true << "01:02:03";
        QTest::newRow("session none") << "Session" << -1 << false << "00:00:00";
        QTest::newRow("session zero") << "Session" << 0 << true << "00:00:00";
        QTest::newRow("session largest") << "Session" << 359999 << true << "99:59:59";
        QTest::newRow("day largest") << "Jour" << 86399 << true << "23:59:59";
        QTest::newRow("day none") << "Jour" << -1 << false << "00:00:00";
        QTest::newRow("month 1 second") << "Mois" << 1 << true << "00:00:01";
        // Limits only a damaged record holds.
        QTest::newRow("session beyond bound") << "Session" << 360000 << true << "99:59:59";
        // A stored value above the row's top opens at that top, so 2147483647 shows 99:59:59 on
        // the month row.
        QTest::newRow("month beyond bound") << "Mois" << 2147483647 << true << "99:59:59";
        // The day row's top is 86399 (23:59:59). 86400 and anything larger open clamped to it, so
        // a day limit never shows 24 hours.
        QTest::newRow("day 24h") << "Jour" << 86400 << true << "23:59:59";
        QTest::newRow("day 99h") << "Jour" << 359999 << true << "23:59:59";
        QTest::newRow("day beyond bound") << "Jour" << 360000 << true << "23:59:59";
        // Only non-negative values tick the box, so -7 opens like -1: unticked and at zero.
        QTest::newRow("negative other than -1") << "Mois" << -7 << false << "00:00:00";
    }

    void opensOnTheLimits()
    {
        QFETCH(QString, row);
        QFETCH(qint32, limit);
        QFETCH(bool, ticked);
        QFETCH(QString, shown);
        // Set before construction, since the dialog reads the limits as it is built.
        LimitOf(row) = limit;
        frmTimeLimit dialog;
        const TimeRow r = RowOf(dialog, row);
        QCOMPARE(r.box->isChecked(), ticked);
        QCOMPARE(LabelsText(r.labels), shown);
        QCOMPARE(BarsText(r.bars), shown);
        for (QScrollBar* bar : r.bars)
            QCOMPARE(bar->isEnabled(), ticked);
        // The other rows keep the -1 from init, so they must open unticked and at zero; one row's
        // limit does not leak into another.
        for (const QString& other : RowNames) {
            if (other == row)
                continue;
            QVERIFY(!RowOf(dialog, other).box->isChecked());
            QCOMPARE(LabelsText(RowOf(dialog, other).labels), QStringLiteral("00:00:00"));
        }
    }

    void storesWhatTheBarsShowAndOpensOnItAgain_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<qint32>("limit");
        // The numbers are hours, minutes and seconds, and the stored limit is h·3600 + m·60 + s:
        // 99, 59, 59 gives 359999, and 23, 59, 59 gives 86399.
        QTest::newRow("session 01:02:03") << "Session" << QList<int>{1, 2, 3} << 3723;
        QTest::newRow("session at the top") << "Session" << QList<int>{99, 59, 59} << 359999;
        QTest::newRow("day at the top") << "Jour" << QList<int>{23, 59, 59} << 86399;
        QTest::newRow("month at the top") << "Mois" << QList<int>{99, 59, 59} << 359999;
        QTest::newRow("month zeros") << "Mois" << QList<int>{0, 0, 0} << 0;
    }

    void storesWhatTheBarsShowAndOpensOnItAgain()
    {
        QFETCH(QString, row);
        QFETCH(QList<int>, numbers);
        QFETCH(qint32, limit);
        QString shown;
        {
            frmTimeLimit dialog;
            const TimeRow r = RowOf(dialog, row);
            // Ticking first enables the bars, which stay disabled on an unticked row.
            QTest::mouseClick(r.box, Qt::LeftButton);
            SetBarNumbers(r.bars, numbers[0], numbers[1], numbers[2]);
            shown = LabelsText(r.labels);
            QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QCOMPARE(LimitOf(row), limit);
        }
        // OK must write State to the record, not only change it in memory.
        QCOMPARE(SavedRecord(), State);
        frmTimeLimit again;
        const TimeRow r = RowOf(again, row);
        QVERIFY(r.box->isChecked());
        QCOMPARE(LabelsText(r.labels), shown);
    }

    void untickedRowStoresNoLimitAndKeepsItsFlag_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<qint16>("flag");
        QTest::newRow("session warned") << "Session" << qint16(1);
        QTest::newRow("day warned") << "Jour" << qint16(1);
        QTest::newRow("month not warned") << "Mois" << qint16(0);
    }

    void untickedRowStoresNoLimitAndKeepsItsFlag()
    {
        QFETCH(QString, row);
        QFETCH(qint16, flag);
        LimitOf(row) = 3723;
        FlagOf(row) = flag;
        frmTimeLimit dialog;
        const TimeRow r = RowOf(dialog, row);
        QVERIFY(r.box->isChecked());
        SetBarNumbers(r.bars, 5, 6, 7);
        // Unticking disables the bars but leaves the labels at 05:06:07; OK still stores -1 for
        // the row.
        QTest::mouseClick(r.box, Qt::LeftButton);
        for (QScrollBar* bar : r.bars)
            QVERIFY(!bar->isEnabled());
        QCOMPARE(LabelsText(r.labels), QStringLiteral("05:06:07"));
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
        QCOMPARE(LimitOf(row), -1);
        QCOMPARE(FlagOf(row), flag);

        frmTimeLimit again;
        QVERIFY(!RowOf(again, row).box->isChecked());
        // The stored -1 makes the row reopen unticked at zero, not at the numbers last shown.
        QCOMPARE(LabelsText(RowOf(again, row).labels), QStringLiteral("00:00:00"));
    }

    // OK with the limit as it opened: the flag clears only for a counter below a real limit.
    void flagsClearOnlyBelowTheNewLimit_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<qint32>("count");
        QTest::addColumn<qint32>("limit");
        QTest::addColumn<qint16>("flag");
        // The flag goes to 0 only when count < limit and limit ≥ 0. 100 under 200 clears it, 200
        // at 200 and 300 above keep it, and a count of 0 never undercuts a zero limit.
        QTest::newRow("session below") << "Session" << 100 << 200 << qint16(0);
        QTest::newRow("session at") << "Session" << 200 << 200 << qint16(1);
        QTest::newRow("session above") << "Session" << 300 << 200 << qint16(1);
        QTest::newRow("session no limit") << "Session" << 0 << -1 << qint16(1);
        QTest::newRow("day below") << "Jour" << 3599 << 3600 << qint16(0);
        QTest::newRow("day zero limit") << "Jour" << 0 << 0 << qint16(1);
        QTest::newRow("day no limit") << "Jour" << 0 << -1 << qint16(1);
        QTest::newRow("month below") << "Mois" << 0 << 1 << qint16(0);
        QTest::newRow("month at") << "Mois" << 359999 << 359999 << qint16(1);
        // -5 is below -1 as a number, yet the flag stays: a missing limit is not compared at all.
        QTest::newRow("month no limit, damaged negative count") << "Mois" << -5 << -1 << qint16(1);
    }

    void flagsClearOnlyBelowTheNewLimit()
    {
        QFETCH(QString, row);
        QFETCH(qint32, count);
        QFETCH(qint32, limit);
        QFETCH(qint16, flag);
        // All three flags start set, so every row other than the tested one shows that OK leaves
        // its flag alone.
        State.SessionWarned = State.DayWarned = State.MonthWarned = 1;
        CountOf(row) = count;
        LimitOf(row) = limit;

        frmTimeLimit dialog;
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
        for (const QString& name : RowNames) {
            QCOMPARE(FlagOf(name), name == row ? flag : qint16(1));
            QCOMPARE(LimitOf(name), name == row ? limit : -1);
        }
        QCOMPARE(SavedRecord(), State);
    }

    // The limit is compared with the counter as it stands when OK is pressed.
    void okComparesWithTheCounterAtThatMoment()
    {
        // The counter is 500 when the dialog opens and 1500 when OK is pressed. 1500 is not below
        // 1000, so the flag must stay 1; comparing the count read at opening would have cleared
        // it.
        State.DayLimit = 1000;
        State.DayWarned = 1;
        State.DayTime = 500;
        frmTimeLimit dialog;
        State.DayTime = 1500;
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
        QCOMPARE(State.DayWarned, qint16(1));
    }

    void labelFollowsADrag_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("top");
        // top is what the label shows at slider position 0. The bars run upside down: position 0
        // gives the row's largest number, and the maximum position gives 00.
        QTest::newRow("session minutes") << "Session" << 1 << "59";
        QTest::newRow("day hours") << "Jour" << 0 << "23";
        QTest::newRow("month hours") << "Mois" << 0 << "99";
    }

    void labelFollowsADrag()
    {
        QFETCH(QString, row);
        QFETCH(int, index);
        QFETCH(QString, top);
        frmTimeLimit dialog;
        const TimeRow r = RowOf(dialog, row);
        QTest::mouseClick(r.box, Qt::LeftButton);
        QScrollBar* bar = r.bars[index];
        QLabel* label = r.labels[index];
        // While the slider is held down, each setSliderPosition acts as one step of a drag, so the
        // label must update during the drag, not only on release.
        bar->setSliderDown(true);
        bar->setSliderPosition(0);
        QCOMPARE(label->text(), top);
        bar->setSliderPosition(bar->maximum());
        QCOMPARE(label->text(), QStringLiteral("00"));
        bar->setSliderPosition(bar->maximum() - 7);
        // maximum - 7 shows 07: the number is the bar's maximum minus its position.
        QCOMPARE(label->text(), QStringLiteral("07"));
        bar->setSliderDown(false);
        QCOMPARE(label->text(), QStringLiteral("07"));
        QCOMPARE(BarNumber(bar), 7);
    }

    void annulerChangesNothing_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Annuler button") << false;
        QTest::newRow("Esc key") << true;
    }

    void annulerChangesNothing()
    {
        QFETCH(bool, escape);
        // A set limit, two set flags and a nonzero session time give Cancel something it could
        // change.
        State.SessionLimit = 3723;
        State.SessionWarned = 1;
        State.DayWarned = 1;
        SessionTime = 10;
        const StateRecord before = State;
        {
            frmTimeLimit dialog;
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            // These changes exist only in the dialog: session unticked, day ticked and set to one
            // hour.
            QTest::mouseClick(dialog.chkSession, Qt::LeftButton);
            QTest::mouseClick(dialog.chkJour, Qt::LeftButton);
            SetBarNumbers(dialog.vsbJour, 1, 0, 0);
            if (escape)
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                QTest::mouseClick(dialog.cmdAnnuler, Qt::LeftButton);
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
            QVERIFY(!dialog.isVisible());
        }
        // State must equal the copy taken before, and no record file may have been written.
        QVERIFY(State == before);
        QVERIFY(!RecordFileExists());
        QCOMPARE(OpenDialogs, 0);
    }

    void enterStoresAndCloses()
    {
        frmTimeLimit dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::mouseClick(dialog.chkMois, Qt::LeftButton);
        // 40 hours on the month row is 40 × 3600 = 144000 seconds.
        SetBarNumbers(dialog.vsbMois, 40, 0, 0);
        // Return presses the default button, cmdOK, which window checks is the default.
        QTest::keyClick(&dialog, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(State.MonthLimit, 40 * 3600);
        QCOMPARE(SavedRecord().MonthLimit, 40 * 3600);
    }
};

QTEST_MAIN(TestTimeLimit)
#include "tst_timelimit.moc"
