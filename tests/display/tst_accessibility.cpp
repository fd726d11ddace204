// SPDX-License-Identifier: MIT
#include "dialogs/frmAjustement.h"
#include "dialogs/frmTimeLimit.h"
#include "display/digitdisplay.h"
#include "display/digits.h"
#include "display/outlineshape.h"
#include "support/fixture.h"
#include "support/timerows.h"

#include <QAccessible>
#include <QFrame>
#include <QtTest>

#include <memory>

namespace {

// Returns an element's whole text through its text interface, from character 0 to its character
// count. An element with no text interface gives a marker string instead, so the comparison that
// uses it fails with a readable value rather than dereferencing null.
QString ReadText(QAccessibleInterface* element)
{
    QAccessibleTextInterface* text = element->textInterface();
    return text ? text->text(0, text->characterCount()) : QStringLiteral("<no text interface>");
}

} // namespace

class tst_Accessibility : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void digitRowReadsAsLabelWithItsTime_data();
    void digitRowReadsAsLabelWithItsTime();
    void barsReadTheNumberTheyShow_data();
    void barsReadTheNumberTheyShow();

private:
    // Built fresh in init and released in cleanup after display, the widget that is built on it.
    std::unique_ptr<QFrame> frame;
    std::unique_ptr<DigitDisplay> display;
};

void tst_Accessibility::init()
{
    ResetAllGlobals();
    frame = std::make_unique<QFrame>();
    // The press callback is empty because no test here counts presses.
    display = std::make_unique<DigitDisplay>(frame.get(), [] {});
}

void tst_Accessibility::cleanup()
{
    // The display goes first, while the frame it was built on still exists.
    display.reset();
    frame.reset();
}

void tst_Accessibility::digitRowReadsAsLabelWithItsTime_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("time");
    QTest::newRow("session") << 0 << "Session"
                             << "00:12:40";
    QTest::newRow("day") << 1 << "Day"
                         << "01:02:03";
    QTest::newRow("month") << 2 << "Month"
                           << "99:59:59";
}

// A screen reader reads a label's name and its text: the counter, and the time the row shows.
void tst_Accessibility::digitRowReadsAsLabelWithItsTime()
{
    QFETCH(int, row);
    QFETCH(QString, name);
    QFETCH(QString, time);
    // The time is shown before the outline is queried; rows 0, 1 and 2 pick shpRect1, shpRect2 and
    // shpRect3 below.
    ShowDigits(time, static_cast<qint16>(row));
    const std::array<OutlineShape*, 3> outlines{display->shpRect1, display->shpRect2, display->shpRect3};

    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(outlines[static_cast<size_t>(row)]);
    QVERIFY(element);
    QCOMPARE(element->role(), QAccessible::StaticText);
    QCOMPARE(element->text(QAccessible::Name), name);
    QCOMPARE(ReadText(element), time);
    QCOMPARE(element->text(QAccessible::Value), time);
    // Characters 3 and 4 of "01:02:03" are "02", the minutes, so a partial range must give the
    // same slice as QString::mid(3, 2).
    QCOMPARE(element->textInterface()->text(3, 5), time.mid(3, 2));
    QCOMPARE(element->childCount(), 0);
}

void tst_Accessibility::barsReadTheNumberTheyShow_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("hoursMaximum");
    // Each row runs against both dialogs. RowOf takes the dialog's own row captions, "Jour" and
    // "Mois" for day and month, while the accessible names are in English.
    for (const char* dialog : {"frmAjustement", "frmTimeLimit"}) {
        QTest::addRow("%s, session", dialog)
            << dialog << "Session" << QStringList{"Session hours", "Session minutes", "Session seconds"}
            << 99;
        QTest::addRow("%s, day", dialog)
            << dialog << "Jour" << QStringList{"Day hours", "Day minutes", "Day seconds"} << 23;
        QTest::addRow("%s, month", dialog)
            << dialog << "Mois" << QStringList{"Month hours", "Month minutes", "Month seconds"} << 99;
    }
}

// Each bar is named by its counter and unit and reads the number its label shows, from 0 at
// its bottom end to its maximum at the top (a bar at 00 is not read as 99); a value set by
// assistive technology moves the bar and its label to that number.
void tst_Accessibility::barsReadTheNumberTheyShow()
{
    QFETCH(QString, dialog);
    QFETCH(QString, row);
    QFETCH(QStringList, names);
    QFETCH(int, hoursMaximum);
    std::unique_ptr<QWidget> window = dialog == QLatin1String("frmAjustement")
                                          ? std::unique_ptr<QWidget>(std::make_unique<frmAjustement>())
                                          : std::unique_ptr<QWidget>(std::make_unique<frmTimeLimit>());
    // The static_cast is chosen by the same comparison that built the window, so it matches the
    // window's real type.
    const TimeRow time = dialog == QLatin1String("frmAjustement")
                             ? RowOf(*static_cast<frmAjustement*>(window.get()), row)
                             : RowOf(*static_cast<frmTimeLimit*>(window.get()), row);
    // 3 * 3600 + 0 * 60 + 42 is 10842 seconds, shown as 3 hours, 0 minutes and 42 seconds; the
    // minutes bar at 0 checks that the bottom end reads 0.
    ShowSecondsOnBars(time.bars, 3 * 3600 + 0 * 60 + 42);

    const std::array<int, 3> shown{3, 0, 42};
    // Day hours stop at 23, session and month hours at 99, and minutes and seconds at 59.
    const std::array<int, 3> maxima{hoursMaximum, 59, 59};
    for (size_t i = 0; i < 3; ++i) {
        QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(time.bars[i]);
        QVERIFY(bar);
        QCOMPARE(bar->role(), QAccessible::ScrollBar);
        QCOMPARE(bar->text(QAccessible::Name), names[static_cast<int>(i)]);
        QAccessibleValueInterface* value = bar->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->currentValue().toInt(), shown[i]);
        QCOMPARE(value->minimumValue().toInt(), 0);
        QCOMPARE(value->maximumValue().toInt(), maxima[i]);
        QCOMPARE(bar->text(QAccessible::Value), QString::number(shown[i]));

        // Setting 7 through the value interface must redraw the matching label with two digits,
        // "07", and read back as 7.
        value->setCurrentValue(7);
        QCOMPARE(time.labels[i]->text(), QStringLiteral("07"));
        QCOMPARE(value->currentValue().toInt(), 7);
    }
}

QTEST_MAIN(tst_Accessibility)
#include "tst_accessibility.moc"
