// SPDX-License-Identifier: MIT
// The counter text, its unbounded form and the uptime sentence.

#include "core/timetext.h"

#include <QTest>

#include <limits>

// Each _data slot builds a table of seconds and expected text, and QTest runs the paired slot once
// per row, fetching both columns by name and comparing the formatter's output with the text.
class TstTimeText : public QObject {
    Q_OBJECT

private slots:
    void formatHms_data();
    void formatHms();
    void formatHmsWide_data();
    void formatHmsWide();
    void formatHmsRow_data();
    void formatHmsRow();
    void uptimeText_data();
    void uptimeText();
};

void TstTimeText::formatHms_data()
{
    QTest::addColumn<qint32>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0 << "00:00:00";
    QTest::newRow("one second") << 1 << "00:00:01";
    QTest::newRow("59") << 59 << "00:00:59";
    QTest::newRow("one minute") << 60 << "00:01:00";
    QTest::newRow("3599") << 3599 << "00:59:59";
    QTest::newRow("one hour") << 3600 << "01:00:00";
    // 45296 = 12*3600 + 34*60 + 56, so each field is taken from what is left after the larger one.
    QTest::newRow("mixed fields") << 45296 << "12:34:56";
    QTest::newRow("day bound") << 86399 << "23:59:59";
    // The hours field is not reduced modulo 24, so a full day of 86400 seconds reads as 24 hours.
    QTest::newRow("hours not wrapped at a day") << 86400 << "24:00:00";
    QTest::newRow("largest") << 359999 << "99:59:59";
    // From 360000 seconds upward two hour digits no longer suffice, and FormatHms gives all zeros,
    // as it does for every negative count below.
    QTest::newRow("past the largest") << 360000 << "00:00:00";
    QTest::newRow("negative") << -1 << "00:00:00";
    QTest::newRow("most negative") << std::numeric_limits<qint32>::min() << "00:00:00";
    QTest::newRow("most positive") << std::numeric_limits<qint32>::max() << "00:00:00";
}

void TstTimeText::formatHms()
{
    QFETCH(qint32, seconds);
    QFETCH(QString, text);
    QCOMPARE(FormatHms(seconds), text);
}

void TstTimeText::formatHmsWide_data()
{
    QTest::addColumn<qint32>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0 << "00:00:00";
    QTest::newRow("59") << 59 << "00:00:59";
    QTest::newRow("3723") << 3723 << "01:02:03";
    QTest::newRow("largest counter") << 359999 << "99:59:59";
    QTest::newRow("three hour digits") << 360000 << "100:00:00";
    // 2147483647 = 596523*3600 + 847, and 847 = 14*60 + 7, so the hours field grows to six digits
    // instead of being zeroed.
    QTest::newRow("most positive") << std::numeric_limits<qint32>::max() << "596523:14:07";
}

void TstTimeText::formatHmsWide()
{
    QFETCH(qint32, seconds);
    QFETCH(QString, text);
    QCOMPARE(FormatHmsWide(seconds), text);
}

// The digit rows have two hour places: a session or month past 99:59:59 fills the row.
void TstTimeText::formatHmsRow_data()
{
    QTest::addColumn<qint32>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0 << "00:00:00";
    QTest::newRow("largest") << 359999 << "99:59:59";
    // Unlike FormatHms, the row form holds at 99:59:59 past its range instead of dropping to
    // zeros.
    QTest::newRow("past the largest") << 360000 << "99:59:59";
    QTest::newRow("most positive") << std::numeric_limits<qint32>::max() << "99:59:59";
    QTest::newRow("negative") << -1 << "00:00:00";
}

void TstTimeText::formatHmsRow()
{
    QFETCH(qint32, seconds);
    QFETCH(QString, text);
    QCOMPARE(FormatHmsRow(seconds), text);
}

void TstTimeText::uptimeText_data()
{
    QTest::addColumn<qint32>("seconds");
    QTest::addColumn<QString>("text");
    // The sentence starts with a space and ends with a period; a count of 0 or 1 takes the
    // singular unit.
    QTest::newRow("0") << 0 << " 0 second.";
    QTest::newRow("1") << 1 << " 1 second.";
    QTest::newRow("45") << 45 << " 45 seconds.";
    // Minutes and hours appear only once reached, and lower fields are then written even when
    // zero, singular as "0 minute".
    QTest::newRow("60") << 60 << " 1 minute and 0 second.";
    QTest::newRow("61") << 61 << " 1 minute and 1 second.";
    QTest::newRow("125") << 125 << " 2 minutes and 5 seconds.";
    QTest::newRow("3600") << 3600 << " 1 hour, 0 minute and 0 second.";
    QTest::newRow("3723") << 3723 << " 1 hour, 2 minutes and 3 seconds.";
    QTest::newRow("7322") << 7322 << " 2 hours, 2 minutes and 2 seconds.";
    QTest::newRow("86399") << 86399 << " 23 hours, 59 minutes and 59 seconds.";
    // Hours have no upper bound here, unlike the two-digit counter forms.
    QTest::newRow("360000") << 360000 << " 100 hours, 0 minute and 0 second.";
    QTest::newRow("2147483647") << 2147483647 << " 596523 hours, 14 minutes and 7 seconds.";
}

void TstTimeText::uptimeText()
{
    QFETCH(qint32, seconds);
    QFETCH(QString, text);
    QCOMPARE(UptimeText(seconds), text);
}

// A test runner without a GUI application object, since formatting text needs no widgets.
QTEST_GUILESS_MAIN(TstTimeText)
#include "tst_timetext.moc"
