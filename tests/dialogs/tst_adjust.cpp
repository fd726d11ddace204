// SPDX-License-Identifier: MIT
#include "core/state.h"
#include "core/tick.h"
#include "dialogs/frmAjustement.h"
#include "display/digits.h"
#include "support/counters.h"
#include "support/files.h"
#include "support/fixture.h"
#include "support/timerows.h"
#include "support/windowchecks.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QtTest>

#include <memory>

namespace {

int DigitRowOf(const QString& row)
{
    // Maps a row name to its digit row: "Session" 0, "Jour" 1, and any other name, "Mois"
    // included, 2.
    return row == QLatin1String("Session") ? 0 : row == QLatin1String("Jour") ? 1 : 2;
}

QString BarValues(const TimeBars& bars)
{
    // Raw bar values in hours, minutes, seconds order. The bars run inverted: 01:02:05 shows as
    // 98,57,54, that is 99−1, 59−2, 59−5.
    return QStringLiteral("%1,%2,%3").arg(bars[0]->value()).arg(bars[1]->value()).arg(bars[2]->value());
}

QPoint ArrowCentre(QScrollBar* bar, QStyle::SubControl arrow)
{
    // The option is filled from the bar's current state, so the style computes the same arrow
    // rectangle it paints. Its centre is where the click lands.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.subControls = QStyle::SC_All;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, arrow, bar).center();
}

// Limits above any time the bars can set, so that a changed row always clears its flag.
void SetCountersMarksAndLimits()
{
    SetCountersAndMarks();
    // 360000 is above 359999, the most a row can set, so any value the bars give is below the
    // limit.
    State.SessionLimit = State.DayLimit = State.MonthLimit = 360000;
}

} // namespace

class TestAdjust : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        ResetAllGlobals();
        // Every limit starts at −1, which the flags test shows is treated as no limit.
        State.SessionLimit = State.DayLimit = State.MonthLimit = -1;
    }

    void window()
    {
        // Held on the heap so reset() destroys it before the check that OpenDialogs is back at 0.
        auto dialog = std::make_unique<frmAjustement>();
        VERIFY_NO_DIFFERENCE(
            DialogWindowDifferences(*dialog, {QStringLiteral("Timers adjustment"), 3555, 2025}));
        QVERIFY(dialog->chkSession->font().bold());
        QVERIFY(dialog->lblSession[0]->font().bold());
        QVERIFY(dialog->cmdOK->isDefault());
        dialog.reset();
        QCOMPARE(OpenDialogs, 0);
    }

    void controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twips");
        QTest::addColumn<QString>("caption");
        QTest::newRow("chkSession") << "chkSession" << QRect(225, 270, 1050, 240) << " Session:";
        QTest::newRow("chkJour") << "chkJour" << QRect(225, 720, 1050, 240) << " Day:";
        QTest::newRow("chkMois") << "chkMois" << QRect(225, 1170, 1050, 240) << " Month:";
        QTest::newRow("cmdOK") << "cmdOK" << QRect(135, 1710, 1005, 285) << "OK";
        QTest::newRow("cmdAnnuler") << "cmdAnnuler" << QRect(2385, 1710, 1005, 285) << "Cancel";
        // The time rows' own controls are added as further rows by AddTimeRowLayout, with these
        // figures.
        AddTimeRowLayout(1350, {225, 675, 1125});
    }

    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QRect, twips);
        QFETCH(QString, caption);
        frmAjustement dialog;
        auto* control = dialog.findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(TwipsGeometry(control), twips);
        // Only buttons and labels have their caption checked; other controls are checked for
        // placement alone.
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            QCOMPARE(button->text(), caption);
        if (auto* label = qobject_cast<QLabel*>(control))
            QCOMPARE(label->text(), caption);
    }

    void opensOnTheCounters_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<qint32>("count");
        QTest::addColumn<QString>("labels");
        QTest::addColumn<QString>("bars");
        // 3725 s is 1 h 2 min 5 s, shown "01:02:05" with bars 98,57,54. 359999 fills every bar to
        // 0, and −5 opens at zero with every bar at its maximum.
        QTest::newRow("session 3725") << "Session" << 3725 << "01:02:05"
                                      << "98,57,54";
        QTest::newRow("session largest") << "Session" << 359999 << "99:59:59"
                                         << "0,0,0";
        // A session past what the row holds opens as the most it can hold.
        QTest::newRow("session beyond the row") << "Session" << 360000 << "99:59:59"
                                                << "0,0,0";
        QTest::newRow("session negative") << "Session" << -5 << "00:00:00"
                                          << "99,59,59";
        // The day row holds at most 86399 s, 23:59:59.
        QTest::newRow("day largest") << "Jour" << 86399 << "23:59:59"
                                     << "0,0,0";
        QTest::newRow("month 3725") << "Mois" << 3725 << "01:02:05"
                                    << "98,57,54";
        // Only a damaged record holds a day of 24 hours or more: the row shows the most it can.
        QTest::newRow("damaged day 24h") << "Jour" << 86400 << "23:59:59"
                                         << "0,0,0";
        QTest::newRow("damaged day 99h") << "Jour" << 359999 << "23:59:59"
                                         << "0,0,0";
        QTest::newRow("damaged day beyond the row") << "Jour" << 400000 << "23:59:59"
                                                    << "0,0,0";
    }

    void opensOnTheCounters()
    {
        QFETCH(QString, row);
        QFETCH(qint32, count);
        QFETCH(QString, labels);
        QFETCH(QString, bars);
        // Sets the chosen row's counter before the dialog reads it at construction.
        CountOf(row) = count;
        frmAjustement dialog;
        const TimeRow r = RowOf(dialog, row);
        QCOMPARE(LabelsText(r.labels), labels);
        QCOMPARE(BarValues(r.bars), bars);
        // Whatever the counts, the dialog opens with every box unticked and every bar disabled.
        for (const QString& name : RowNames) {
            const TimeRow any = RowOf(dialog, name);
            QVERIFY(!any.box->isChecked());
            for (QScrollBar* bar : any.bars)
                QVERIFY(!bar->isEnabled());
        }
    }

    void checkBoxEnablesItsRow_data()
    {
        QTest::addColumn<QString>("row");
        QTest::newRow("session") << "Session";
        QTest::newRow("day") << "Jour";
        QTest::newRow("month") << "Mois";
    }

    void checkBoxEnablesItsRow()
    {
        QFETCH(QString, row);
        frmAjustement dialog;
        const TimeRow r = RowOf(dialog, row);
        // Ticking one box enables only that row's three bars.
        QTest::mouseClick(r.box, Qt::LeftButton);
        for (const QString& name : RowNames)
            for (QScrollBar* bar : RowOf(dialog, name).bars)
                QCOMPARE(bar->isEnabled(), name == row);
        // Unticking keeps the bar's value: minutes bar 20 still shows 59 − 20 = 39.
        r.bars[1]->setValue(20);
        QTest::mouseClick(r.box, Qt::LeftButton);
        for (QScrollBar* bar : r.bars)
            QVERIFY(!bar->isEnabled());
        QCOMPARE(r.bars[1]->value(), 20);
        QCOMPARE(r.labels[1]->text(), QStringLiteral("39"));
    }

    // Qt's vertical bar has its minimum at the top; the number must rise towards the top.
    void barMovesRaiseTowardsTheTop_data()
    {
        // From 30 minutes, arrows and Up/Down move by one minute, PageUp/PageDown by five: 31, 29,
        // 35, 25.
        QTest::addColumn<QString>("move");
        QTest::addColumn<QString>("minutes");
        QTest::newRow("up arrow") << "up arrow"
                                  << "31";
        QTest::newRow("down arrow") << "down arrow"
                                    << "29";
        QTest::newRow("Up key") << "Up"
                                << "31";
        QTest::newRow("Down key") << "Down"
                                  << "29";
        QTest::newRow("PageUp key") << "PageUp"
                                    << "35";
        QTest::newRow("PageDown key") << "PageDown"
                                      << "25";
    }

    void barMovesRaiseTowardsTheTop()
    {
        QFETCH(QString, move);
        QFETCH(QString, minutes);
        // 1800 s puts the minutes bar at 30, away from both ends, so steps both ways are seen.
        SessionTime = 30 * 60;
        frmAjustement dialog;
        QTest::mouseClick(dialog.chkSession, Qt::LeftButton);
        QScrollBar* bar = dialog.vsbSession[1];
        // SubLine is the arrow at the top of a vertical bar. It lowers the bar's value, which must
        // raise the shown number.
        if (move == QLatin1String("up arrow"))
            QTest::mouseClick(bar, Qt::LeftButton, {}, ArrowCentre(bar, QStyle::SC_ScrollBarSubLine));
        else if (move == QLatin1String("down arrow"))
            QTest::mouseClick(bar, Qt::LeftButton, {}, ArrowCentre(bar, QStyle::SC_ScrollBarAddLine));
        else if (move == QLatin1String("Up"))
            QTest::keyClick(bar, Qt::Key_Up);
        else if (move == QLatin1String("Down"))
            QTest::keyClick(bar, Qt::Key_Down);
        else if (move == QLatin1String("PageUp"))
            QTest::keyClick(bar, Qt::Key_PageUp);
        else
            QTest::keyClick(bar, Qt::Key_PageDown);
        QCOMPARE(dialog.lblSession[1]->text(), minutes);
        // The number read back from the bar must match its label.
        QCOMPARE(QString::number(BarNumber(bar)), minutes);
    }

    void upArrowOnHoursThenEnterStores7325()
    {
        // 1'000'000 ms puts the clock at 1000 s, the base for the start marks below.
        fake::SetTickMs(1'000'000);
        SessionTime = 3725;
        frmAjustement dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::mouseClick(dialog.chkSession, Qt::LeftButton);
        QScrollBar* hours = dialog.vsbSession[0];
        // One step on the hours bar adds an hour: 3725 + 3600 = 7325.
        QTest::mouseClick(hours, Qt::LeftButton, {}, ArrowCentre(hours, QStyle::SC_ScrollBarSubLine));
        QCOMPARE(dialog.lblSession[0]->text(), QStringLiteral("02"));
        // Return activates OK as the default button.
        QTest::keyClick(&dialog, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(SessionTime, 7325);
        // The session's start mark is now minus the session, 1000 − 7325, so later readings go on
        // from 7325.
        QCOMPARE(SessionStart, 1000 - 7325);
        QCOMPARE(DigitRowText(0), QStringLiteral("02:02:05"));
    }

    void okSetsTheTickedRow_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<qint32>("value");
        QTest::addColumn<QString>("digits");
        QTest::newRow("session") << "Session" << 7325 << "02:02:05";
        QTest::newRow("session at the top") << "Session" << 359999 << "99:59:59";
        QTest::newRow("day at the top") << "Jour" << 86399 << "23:59:59";
        QTest::newRow("day to zero") << "Jour" << 0 << "00:00:00";
        QTest::newRow("month at the top") << "Mois" << 359999 << "99:59:59";
    }

    void okSetsTheTickedRow()
    {
        QFETCH(QString, row);
        QFETCH(qint32, value);
        QFETCH(QString, digits);
        fake::SetTickMs(1'000'000);
        SetCountersMarksAndLimits();
        // Snapshot of every counter before the dialog. Only the ticked row's fields may differ
        // afterwards.
        const CounterSnapshot before;
        frmAjustement dialog;
        const TimeRow r = RowOf(dialog, row);
        QTest::mouseClick(r.box, Qt::LeftButton);
        SetBarsTo(r.bars, value);
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);

        QCOMPARE(CountOf(row), value);
        QCOMPARE(DigitRowText(DigitRowOf(row)), digits);
        CounterSnapshot expected = before;
        if (row == QLatin1String("Session")) {
            expected.session = value;
            // Session start is now minus the value; Day and Month instead reset their base and
            // elapsed time and restart at 1000.
            expected.sessionStart = 1000 - value;
            // SetCountersMarksAndLimits put the limit above any value, so the row's warned flag
            // always clears.
            expected.state.SessionWarned = 0;
        } else if (row == QLatin1String("Jour")) {
            expected.state.DayTime = expected.dayBase = value;
            expected.dayElapsed = 0;
            expected.dayStart = 1000;
            expected.state.DayWarned = 0;
        } else {
            expected.state.MonthTime = expected.monthBase = value;
            expected.monthElapsed = 0;
            expected.monthStart = 1000;
            expected.state.MonthWarned = 0;
        }
        QVERIFY(CounterSnapshot() == expected);
        // Only the adjusted row is redrawn; the other digit rows stay blank.
        for (int other = 0; other < 3; ++other)
            if (other != DigitRowOf(row))
                QVERIFY(DigitRowText(other).isEmpty());
    }

    void flagsClearOnlyBelowTheLimit_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<qint32>("limit");
        QTest::addColumn<qint16>("flagBefore");
        QTest::addColumn<qint32>("value");
        QTest::addColumn<qint16>("flagAfter");
        QTest::addColumn<bool>("saved");
        // A flag clears only when the new value is strictly below a limit; at the limit, at −1 or
        // at 0 it stays. In these rows the record is saved only for Day or Month below the limit,
        // even with the flag already clear.
        QTest::newRow("session below") << "Session" << 8000 << qint16(1) << 7325 << qint16(0) << false;
        QTest::newRow("session at limit") << "Session" << 7325 << qint16(1) << 7325 << qint16(1) << false;
        QTest::newRow("session no limit") << "Session" << -1 << qint16(1) << 0 << qint16(1) << false;
        QTest::newRow("day below") << "Jour" << 50000 << qint16(1) << 3600 << qint16(0) << true;
        QTest::newRow("day below, flag clear") << "Jour" << 50000 << qint16(0) << 3600 << qint16(0) << true;
        QTest::newRow("day at limit") << "Jour" << 3600 << qint16(1) << 3600 << qint16(1) << false;
        QTest::newRow("day above, flag clear") << "Jour" << 3600 << qint16(0) << 7200 << qint16(0) << false;
        QTest::newRow("day no limit") << "Jour" << -1 << qint16(1) << 0 << qint16(1) << false;
        QTest::newRow("month below") << "Mois" << 200000 << qint16(1) << 100000 << qint16(0) << true;
        QTest::newRow("month above") << "Mois" << 100000 << qint16(1) << 100001 << qint16(1) << false;
        QTest::newRow("month zero limit") << "Mois" << 0 << qint16(1) << 0 << qint16(1) << false;
    }

    void flagsClearOnlyBelowTheLimit()
    {
        QFETCH(QString, row);
        QFETCH(qint32, limit);
        QFETCH(qint16, flagBefore);
        QFETCH(qint32, value);
        QFETCH(qint16, flagAfter);
        QFETCH(bool, saved);
        // Starts on the session flag and is moved to the Day or Month flag for those rows.
        qint16* flag = &State.SessionWarned;
        if (row == QLatin1String("Session")) {
            State.SessionLimit = limit;
        } else if (row == QLatin1String("Jour")) {
            State.DayLimit = limit;
            flag = &State.DayWarned;
        } else {
            State.MonthLimit = limit;
            flag = &State.MonthWarned;
        }
        // All three flags are set first, so the check below can show the untouched ones stay at 1.
        State.SessionWarned = State.DayWarned = State.MonthWarned = 1;
        *flag = flagBefore;
        frmAjustement dialog;
        const TimeRow r = RowOf(dialog, row);
        QTest::mouseClick(r.box, Qt::LeftButton);
        SetBarsTo(r.bars, value);
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);

        QCOMPARE(*flag, flagAfter);
        for (qint16* other : {&State.SessionWarned, &State.DayWarned, &State.MonthWarned})
            if (other != flag)
                QCOMPARE(*other, qint16(1));
        // Whether OK wrote the state record, matched against the "saved" column.
        QCOMPARE(RecordFileExists(), saved);
        if (saved) {
            const StateRecord stored = SavedRecord();
            // The saved record must carry the in-memory day and month times and flags.
            QCOMPARE(stored.DayTime, State.DayTime);
            QCOMPARE(stored.MonthTime, State.MonthTime);
            QCOMPARE(stored.DayWarned, State.DayWarned);
            QCOMPARE(stored.MonthWarned, State.MonthWarned);
        }
    }

    void changesNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("OK with no box ticked") << "OK";
        QTest::newRow("OK after unticking moved rows") << "untick then OK";
        QTest::newRow("Cancel button") << "Cancel";
        QTest::newRow("Esc key") << "Esc";
    }

    void changesNothing()
    {
        QFETCH(QString, how);
        fake::SetTickMs(1'000'000);
        SetCountersMarksAndLimits();
        // Two flags clear and the third set, so any stray change to them would differ from the
        // snapshot.
        State.SessionWarned = State.DayWarned = 0;
        const CounterSnapshot before;
        {
            frmAjustement dialog;
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            // In all but the plain OK case, every row is ticked and moved to 60, so Cancel and Esc
            // have changes to throw away.
            if (how != QLatin1String("OK")) {
                for (const QString& name : RowNames) {
                    const TimeRow r = RowOf(dialog, name);
                    QTest::mouseClick(r.box, Qt::LeftButton);
                    SetBarsTo(r.bars, 60);
                }
            }
            // With every box unticked again, OK is accepted but applies nothing.
            if (how == QLatin1String("untick then OK")) {
                for (const QString& name : RowNames)
                    QTest::mouseClick(RowOf(dialog, name).box, Qt::LeftButton);
            }
            if (how == QLatin1String("Cancel")) {
                QTest::mouseClick(dialog.cmdAnnuler, Qt::LeftButton);
                QCOMPARE(dialog.result(), int(QDialog::Rejected));
            } else if (how == QLatin1String("Esc")) {
                QTest::keyClick(&dialog, Qt::Key_Escape);
                QCOMPARE(dialog.result(), int(QDialog::Rejected));
            } else {
                QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
                QCOMPARE(dialog.result(), int(QDialog::Accepted));
            }
            QVERIFY(!dialog.isVisible());
        }
        // The dialog has closed in its block; counters, digit rows and the record file must be as
        // before.
        QVERIFY(CounterSnapshot() == before);
        for (int row = 0; row < 3; ++row)
            QVERIFY(DigitRowText(row).isEmpty());
        QVERIFY(!RecordFileExists());
        QCOMPARE(OpenDialogs, 0);
    }

    // An adjustment during a timed connection: the next tick goes on from the new value.
    void tickGoesOnFromTheNewValue_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<qint32>("value");
        // 7325 goes on to 7329. For the day at 86399, 86399 + 4 passes 23:59:59 and the tick gives
        // 0.
        QTest::newRow("session") << "Session" << 7325;
        QTest::newRow("day") << "Jour" << 3600;
        QTest::newRow("day at the top rolls over") << "Jour" << 86399;
        QTest::newRow("month") << "Mois" << 100000;
    }

    void tickGoesOnFromTheNewValue()
    {
        QFETCH(QString, row);
        QFETCH(qint32, value);
        StartTimedConnection();
        frmAjustement dialog;
        const TimeRow r = RowOf(dialog, row);
        QTest::mouseClick(r.box, Qt::LeftButton);
        SetBarsTo(r.bars, value);
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);

        // Three seconds on the clock, then one accounting tick reads the counters again.
        fake::AdvanceMs(3000);
        AccountingTick();
        // Three seconds on, plus the tick's one-second interval; a day past 23:59:59 starts again.
        const qint32 expected = row == QLatin1String("Jour") && value + 4 > 86399 ? 0 : value + 4;
        QCOMPARE(CountOf(row), expected);
    }

private:
    // A connection timed for a while, as the tick leaves it between two ticks.
    static void StartTimedConnection()
    {
        fake::SetTickMs(1'000'000);
        ConnectOverride = 1;
        NewConnection = 0;
        TimingOn = 1;
        InConnection = 1;
        State.AskOnConnect = QStringLiteral("OFF");
        // Day and month marks sit at 1001 against a clock at 1000 s, with their bases set to the
        // counted times.
        State.DayDate = DateText(platform::Now().date()); // counting today: no turn at the tick
        SessionTime = 100;
        SessionStart = 1000 - 99;
        State.DayTime = DayBase = 5000;
        DayStart = 1001;
        State.MonthTime = MonthBase = 90000;
        MonthStart = 1001;
    }

private slots:
    // A bar that takes the keys shows it has them: without a mark, Tab would pass through
    // stops nobody sees.
    void focusedBarIsMarked()
    {
        frmAjustement dialog;
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        dialog.chkSession->click();
        QScrollBar* bar = dialog.vsbSession[1];
        QVERIFY(bar->isEnabled());
        // Focus starts on the widget before the bar in the focus chain, so one Tab lands on the
        // bar.
        QWidget* before = bar->previousInFocusChain();
        before->setFocus();
        const QImage plain = bar->grab().toImage();
        // Reached with Tab, as the style marks focus only once the keyboard moves it.
        QTest::keyClick(before, Qt::Key_Tab);
        QVERIFY(bar->hasFocus());
        const QImage marked = bar->grab().toImage();
        // The grab with keyboard focus must differ from the plain one.
        QVERIFY(marked != plain);
        dialog.cmdOK->setFocus();
        // Moving focus to OK must give back the plain image exactly.
        QCOMPARE(bar->grab().toImage(), plain);
    }
};

QTEST_MAIN(TestAdjust)
#include "tst_adjust.moc"
