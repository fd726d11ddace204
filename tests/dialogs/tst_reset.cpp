// SPDX-License-Identifier: MIT
#include "core/state.h"
#include "core/tick.h"
#include "dialogs/frmReset.h"
#include "display/digits.h"
#include "support/counters.h"
#include "support/files.h"
#include "support/fixture.h"
#include "support/windowchecks.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// What a reset may touch: the counters, and the title and digit rows that show them.
struct Snapshot {
    // The default member initialisers read the live globals when a Snapshot is built. So "Snapshot
    // expected;" taken before the dialog and "Snapshot()" taken after compare the counters, the
    // title and all three digit rows, field by field, through the defaulted ==.
    CounterSnapshot counters;
    QString title = TitleText;
    std::array<QString, 3> digits = {DigitRowText(0), DigitRowText(1), DigitRowText(2)};
    bool operator==(const Snapshot&) const = default;
};

// The last times, the title and the rows shown too, none of which a reset may move.
void SetCountersAndTexts()
{
    // The last times get three different values (21, 22, 23), so any reset that touched one of
    // them, or swapped them, would show in the snapshot. The title and rows get known texts for
    // the same reason.
    SetCountersAndMarks();
    State.LastSessionTime = 21;
    State.LastDayTime = 22;
    State.LastMonthTime = 23;
    TitleText = QStringLiteral("S: 01:02:05");
    ShowDigits(QStringLiteral("01:02:05"), 0);
    ShowDigits(QStringLiteral("11:06:40"), 1);
    ShowDigits(QStringLiteral("55:33:20"), 2);
}

QCheckBox* BoxOf(const frmReset& dialog, const QString& row)
{
    // Any row name other than Session and Jour gives chkMois, so "Mois" needs no branch of its
    // own.
    if (row == QLatin1String("Session"))
        return dialog.chkSession;
    return row == QLatin1String("Jour") ? dialog.chkJour : dialog.chkMois;
}

// What a reset of the row does to the snapshot, at tick second 1000.
void ApplyReset(Snapshot& s, const QString& row)
{
    // Start marks become 1000 because the tests set the fake tick to 1'000'000 ms, that is second
    // 1000. A Session reset clears only the session count, its start and its warned flag. A Jour
    // or Mois reset also clears that period's time, base and elapsed. Only the reset row shows
    // 00:00:00; the title is left as it was.
    CounterSnapshot& c = s.counters;
    if (row == QLatin1String("Session")) {
        c.session = 0;
        c.sessionStart = 1000;
        c.state.SessionWarned = 0;
        s.digits[0] = QStringLiteral("00:00:00");
    } else if (row == QLatin1String("Jour")) {
        c.state.DayTime = c.dayBase = c.dayElapsed = 0;
        c.dayStart = 1000;
        c.state.DayWarned = 0;
        s.digits[1] = QStringLiteral("00:00:00");
    } else {
        c.state.MonthTime = c.monthBase = c.monthElapsed = 0;
        c.monthStart = 1000;
        c.state.MonthWarned = 0;
        s.digits[2] = QStringLiteral("00:00:00");
    }
}

} // namespace

class TestReset : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // All three limits are set to -1 before each test. tickCountsUpFromZero then gives the row
        // it checks a limit of 10.
        ResetAllGlobals();
        State.SessionLimit = State.DayLimit = State.MonthLimit = -1;
    }

    void window()
    {
        auto dialog = std::make_unique<frmReset>();
        // The caption is Reset and the window is 2565 by 1890 twips. OK is the default button, all
        // boxes start unticked, and destroying the dialog brings OpenDialogs back to 0.
        VERIFY_NO_DIFFERENCE(DialogWindowDifferences(*dialog, {QStringLiteral("Reset"), 2565, 1890}));
        QVERIFY(dialog->cmdOK->isDefault());
        for (QCheckBox* box : {dialog->chkSession, dialog->chkJour, dialog->chkMois})
            QVERIFY(!box->isChecked());
        dialog.reset();
        QCOMPARE(OpenDialogs, 0);
    }

    // The check boxes are placed within fraZero.
    void controls_data()
    {
        // Each row gives an object name, the name of its parent (empty for the dialog's own
        // children), its geometry in twips and its caption. Leading spaces are part of the
        // captions.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("twips");
        QTest::addColumn<QString>("caption");
        QTest::newRow("fraZero") << "fraZero"
                                 << "" << QRect(90, 180, 2400, 1365) << " Reset what ? ";
        QTest::newRow("chkSession") << "chkSession"
                                    << "fraZero" << QRect(360, 315, 1905, 240) << " Session's time";
        QTest::newRow("chkJour") << "chkJour"
                                 << "fraZero" << QRect(360, 630, 1905, 240) << " Day's time";
        QTest::newRow("chkMois") << "chkMois"
                                 << "fraZero" << QRect(360, 945, 1860, 240) << " Month's time";
        // The layout's top of 1620 would take the buttons 15 twips past the client area:
        // they stand one pixel higher (buttonsLieWithinTheClientArea).
        QTest::newRow("cmdOK") << "cmdOK"
                               << "" << QRect(90, 1605, 735, 285) << "OK";
        QTest::newRow("cmdAnnuler") << "cmdAnnuler"
                                    << "" << QRect(1755, 1605, 735, 285) << "Cancel";
    }

    // The buttons are drawn whole: nothing of them lies past the client area.
    void buttonsLieWithinTheClientArea()
    {
        frmReset dialog;
        // On failure, the message gives the button's name and pixel geometry beside the client
        // area's size.
        for (const QPushButton* button : {dialog.cmdOK, dialog.cmdAnnuler}) {
            QVERIFY2(dialog.rect().contains(button->geometry()),
                     qPrintable(QStringLiteral("%1 at %2, %3 %4 x %5 in a client area of %6 x %7")
                                    .arg(button->objectName())
                                    .arg(button->x())
                                    .arg(button->y())
                                    .arg(button->width())
                                    .arg(button->height())
                                    .arg(dialog.width())
                                    .arg(dialog.height())));
            // Only the top gives way: they keep their height and end on the last row.
            QCOMPARE(button->height(), TwipsToPixelsY(285));
            // The bottom edge lies on the client area's last pixel row, so moving up by a pixel
            // keeps the full 285-twip height.
            QCOMPARE(button->geometry().bottom(), dialog.rect().bottom());
        }
    }

    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, twips);
        QFETCH(QString, caption);
        frmReset dialog;
        // Controls are found by objectName, so renaming one in the dialog breaks its row here.
        auto* control = dialog.findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(control->parentWidget()->objectName(), parent);
        QCOMPARE(TwipsGeometry(control), twips);
        // Check boxes are QAbstractButtons too, so their captions are checked as text. The frame's
        // caption is its group box title.
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            QCOMPARE(button->text(), caption);
        if (auto* frame = qobject_cast<QGroupBox*>(control))
            QCOMPARE(frame->title(), caption);
    }

    // Each ticked counter goes back to zero with its marks and flag; nothing else moves:
    // the last times, the title and the other rows stay, and nothing is saved.
    void okResetsTheTickedCounters_data()
    {
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<bool>("enter");
        QTest::newRow("none") << QStringList{} << false;
        QTest::newRow("session") << QStringList{"Session"} << false;
        QTest::newRow("day") << QStringList{"Jour"} << false;
        // Return closes the dialog as OK does, because cmdOK is the default button (checked in
        // window).
        QTest::newRow("month, by Enter") << QStringList{"Mois"} << true;
        QTest::newRow("day and month") << QStringList{"Jour", "Mois"} << false;
        QTest::newRow("all three") << QStringList{"Session", "Jour", "Mois"} << false;
    }

    void okResetsTheTickedCounters()
    {
        QFETCH(QStringList, ticked);
        QFETCH(bool, enter);
        // 1'000'000 ms puts the tick at second 1000, the value ApplyReset writes into the start
        // marks.
        fake::SetTickMs(1'000'000);
        SetCountersAndTexts();
        // The expected snapshot is taken before the dialog opens, then adjusted by ApplyReset for
        // each box that is clicked.
        Snapshot expected;
        {
            frmReset dialog;
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            for (const QString& row : ticked) {
                QTest::mouseClick(BoxOf(dialog, row), Qt::LeftButton);
                ApplyReset(expected, row);
            }
            if (enter)
                QTest::keyClick(&dialog, Qt::Key_Return);
            else
                QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QVERIFY(!dialog.isVisible());
        }
        QVERIFY(Snapshot() == expected);
        // A reset changes only memory: no record file is written and the tray is not touched.
        QVERIFY(!RecordFileExists());
        QVERIFY(!fake::TrayModifyCount());
        QCOMPARE(OpenDialogs, 0);
    }

    void cancelChangesNothing_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Cancel button") << false;
        QTest::newRow("Esc key") << true;
    }

    void cancelChangesNothing()
    {
        QFETCH(bool, escape);
        fake::SetTickMs(1'000'000);
        SetCountersAndTexts();
        const Snapshot before;
        {
            frmReset dialog;
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            // All three boxes are ticked before Cancel, so a Cancel that applied them would change
            // the snapshot.
            for (QCheckBox* box : {dialog.chkSession, dialog.chkJour, dialog.chkMois})
                QTest::mouseClick(box, Qt::LeftButton);
            // In a QDialog, Escape rejects just as the Cancel button does.
            if (escape)
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                QTest::mouseClick(dialog.cmdAnnuler, Qt::LeftButton);
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
        }
        QVERIFY(Snapshot() == before);
        QVERIFY(!RecordFileExists());
        QCOMPARE(OpenDialogs, 0);
    }

    // A reset during a timed connection: the next ticks count up from zero, and a limit
    // already reached warns again when the counter reaches it again.
    void tickCountsUpFromZero_data()
    {
        QTest::addColumn<QString>("row");
        QTest::newRow("session") << "Session";
        QTest::newRow("day") << "Jour";
        QTest::newRow("month") << "Mois";
    }

    void tickCountsUpFromZero()
    {
        QFETCH(QString, row);
        fake::SetTickMs(1'000'000);
        // These flags put the program in a timed connection, so AccountingTick counts the reset
        // row.
        ConnectOverride = 1;
        NewConnection = 0;
        TimingOn = InConnection = 1;
        State.DayDate = DateText(platform::Now().date()); // counting today: no turn at the tick
        SetCountersAndTexts();
        // At second 1000, with the tick's extra second, the session shows 1000 - (1000 - 3725 + 1)
        // + 1 = 3725 s, that is 01:02:05, the time in the title.
        SessionStart = 1000 - 3725 + 1;
        // Both marks follow the same rule, so at second 1000 the day and the month both show
        // DayElapsed seconds.
        DayStart = MonthStart = 1001 - DayElapsed;
        // Pointers pick the counter and warned flag of the row under test. Only that row gets a
        // limit, 10 seconds.
        qint32* count = &SessionTime;
        qint16* flag = &State.SessionWarned;
        if (row == QLatin1String("Session")) {
            State.SessionLimit = 10;
        } else if (row == QLatin1String("Jour")) {
            State.DayLimit = 10;
            count = &State.DayTime;
            flag = &State.DayWarned;
        } else {
            State.MonthLimit = 10;
            count = &State.MonthTime;
            flag = &State.MonthWarned;
        }

        frmReset dialog;
        QTest::mouseClick(BoxOf(dialog, row), Qt::LeftButton);
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);

        // The reset put the start at 1000. Advancing 3000 ms gives second 1003, and 1003 - 1000 +
        // 1 = 4, still below 10, so no warning yet.
        fake::AdvanceMs(3000);
        AccountingTick();
        // Three seconds on, plus the tick's one-second interval.
        QCOMPARE(*count, 4);
        QCOMPARE(*flag, qint16(0));
        // Another 6000 ms gives second 1009, and 1009 - 1000 + 1 = 10. That reaches the limit, so
        // the flag that the reset cleared is set again.
        fake::AdvanceMs(6000);
        AccountingTick();
        QCOMPARE(*count, 10);
        QCOMPARE(*flag, qint16(1));
    }
};

QTEST_MAIN(TestReset)
#include "tst_reset.moc"
