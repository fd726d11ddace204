// SPDX-License-Identifier: MIT
// The digit rows of the main window: pictures, layout, and the last-time messages.

#include "core/state.h"
#include "display/digitart.h"
#include "display/digitdisplay.h"
#include "display/digits.h"
#include "display/outlineshape.h"
#include "support/fixture.h"
#include "support/windowchecks.h"

#include <QLabel>
#include <QSet>
#include <QTest>

namespace {

// Returns the named label's picture as RGB32, or a null image when no such label exists or it has
// no pixmap, so an empty place compares as null.
QImage PictureOf(QWidget* frame, const QString& name)
{
    auto* label = frame->findChild<QLabel*>(name);
    return label && !label->pixmap().isNull()
               ? label->pixmap().toImage().convertToFormat(QImage::Format_RGB32)
               : QImage();
}

// Converted to the same RGB32 format as PictureOf, so comparing the two compares pixels, not
// storage formats.
QImage Digit(int d)
{
    return DigitImage(d).convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestDigitDisplay : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void picturesAreSevenSegmentDigits();
    void showDigitsLightsItsRowOnly_data();
    void showDigitsLightsItsRowOnly();
    void placesStartEmpty();
    void layoutInTwips_data();
    void layoutInTwips();
    void drawsOutlinesAroundTheRows();
    void rightPressTellsLastTime_data();
    void rightPressTellsLastTime();
    void otherPressesOnlyReportThePress_data();
    void otherPressesOnlyReportThePress();

private:
    QWidget* frame = nullptr;
    DigitDisplay* display = nullptr;
    // Counts calls of the callback handed to DigitDisplay; init sets it back to 0.
    int presses = 0;
};

void TestDigitDisplay::init()
{
    ResetAllGlobals();
    presses = 0;
    frame = new QWidget;
    // The frame gets a fixed 244 by 144 size before the display is built on it.
    frame->resize(244, 144);
    // The callback adds one to presses, which the press tests expect to be exactly 1 after one
    // press.
    display = new DigitDisplay(frame, [this] { ++presses; });
}

void TestDigitDisplay::cleanup()
{
    delete frame;
    frame = nullptr;
    display = nullptr;
}

void TestDigitDisplay::picturesAreSevenSegmentDigits()
{
    QSet<QByteArray> distinct;
    const QRgb black = qRgb(0, 0, 0);
    const QRgb green = DigitGreen.rgb();
    // Each digit 0 to 9 must be 13 by 23 pixels, only black or DigitGreen, with at least one lit
    // pixel.
    for (int d = 0; d < 10; ++d) {
        const QImage image = Digit(d);
        QCOMPARE(image.size(), QSize(13, 23));
        int lit = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                QVERIFY2(pixel == black || pixel == green, qPrintable(QString::number(d)));
                lit += pixel == green;
            }
        }
        QVERIFY(lit > 0);
        // The raw bytes serve as the key, so two identical pictures collapse into one entry and
        // the count below falls under 10.
        distinct.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
    }
    QCOMPARE(distinct.size(), 10);

    // The colon: two 3 x 3 dots of the darker green, one above the other, on black.
    const QImage colon = ColonImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(colon.size(), QSize(7, 25));
    QSet<int> columns;
    QList<int> rows;
    int dots = 0;
    // Scanning top to bottom appends rows in ascending y, which the index checks below rely on.
    for (int y = 0; y < colon.height(); ++y) {
        for (int x = 0; x < colon.width(); ++x) {
            if (colon.pixel(x, y) != ColonGreen.rgb()) {
                QCOMPARE(colon.pixel(x, y), black);
                continue;
            }
            ++dots;
            columns.insert(x);
            if (!rows.contains(y))
                rows.append(y);
        }
    }
    // Two 3 by 3 dots make 18 pixels over 3 columns and 6 rows. Rows 0 to 2 and rows 3 to 5 each
    // span 2, so each dot's rows are adjacent, and the gap between rows 2 and 3 separates the two
    // dots.
    QCOMPARE(dots, 18);
    QCOMPARE(columns.size(), 3);
    QCOMPARE(rows.size(), 6);
    QCOMPARE(rows.at(2) - rows.at(0), 2);
    QCOMPARE(rows.at(5) - rows.at(3), 2);
    QVERIFY(rows.at(3) - rows.at(2) > 1);
}

void TestDigitDisplay::showDigitsLightsItsRowOnly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint16>("row");
    QTest::addColumn<QList<int>>("digits");
    // The place index is 6 * row + k, for k from 0 to 5, one place per digit with the colons left
    // out; row 2's "67:08:00" fills imgNum(12) to imgNum(17).
    QTest::newRow("session 99:59:59") << "99:59:59" << qint16(0) << QList<int>{9, 9, 5, 9, 5, 9};
    QTest::newRow("day 01:23:45") << "01:23:45" << qint16(1) << QList<int>{0, 1, 2, 3, 4, 5};
    QTest::newRow("month 67:08:00") << "67:08:00" << qint16(2) << QList<int>{6, 7, 0, 8, 0, 0};
}

void TestDigitDisplay::showDigitsLightsItsRowOnly()
{
    QFETCH(QString, text);
    QFETCH(qint16, row);
    QFETCH(QList<int>, digits);

    ShowDigits(text, row);

    for (int r = 0; r < 3; ++r) {
        for (int k = 0; k < 6; ++k) {
            const QImage shown = PictureOf(frame, QStringLiteral("imgNum(%1)").arg(6 * r + k));
            // Only the requested row gets pictures; the places of the other two rows stay null.
            if (r == row)
                QCOMPARE(shown, Digit(digits.at(k)));
            else
                QVERIFY(shown.isNull());
        }
    }
    // The hidden source pictures are the ones the places copy.
    QCOMPARE(PictureOf(frame, QStringLiteral("imgNumber(%1)").arg(digits.first())), Digit(digits.first()));
    // imgNumber(d) holds digit d's picture, and the source picture for digit 0 stays hidden
    // whichever row is shown.
    QVERIFY(frame->findChild<QLabel*>(QStringLiteral("imgNumber(0)"))->isHidden());
}

void TestDigitDisplay::placesStartEmpty()
{
    // Three rows of six places, 18 in all, start with no picture.
    for (int index = 0; index < 18; ++index)
        QVERIFY(PictureOf(frame, QStringLiteral("imgNum(%1)").arg(index)).isNull());
    // A row set before the display exists shows once it is built.
    ShowDigits(QStringLiteral("12:34:56"), 2);
    // The row was set above, before this frame and display exist; for "12:34:56" on row 2, place
    // 12 takes the 1 and place 17 the 6.
    delete frame;
    frame = new QWidget;
    display = new DigitDisplay(frame, [] {});
    QCOMPARE(PictureOf(frame, QStringLiteral("imgNum(12)")), Digit(1));
    QCOMPARE(PictureOf(frame, QStringLiteral("imgNum(17)")), Digit(6));
}

void TestDigitDisplay::layoutInTwips_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QString>("caption");
    // Each row gives a control's rectangle in twips. Only label rows carry a caption, and an empty
    // caption skips the label checks.
    QTest::newRow("lblSession") << "lblSession" << QRect(135, 345, 915, 240) << "Session:";
    QTest::newRow("lblJour") << "lblJour" << QRect(315, 795, 735, 240) << "Day:";
    QTest::newRow("lblMois") << "lblMois" << QRect(315, 1245, 735, 240) << "Month:";
    QTest::newRow("imgNum(0)") << "imgNum(0)" << QRect(1080, 300, 225, 375) << "";
    QTest::newRow("imgNum(7)") << "imgNum(7)" << QRect(1290, 750, 225, 375) << "";
    QTest::newRow("imgNum(14)") << "imgNum(14)" << QRect(1560, 1200, 225, 375) << "";
    QTest::newRow("imgNum(3)") << "imgNum(3)" << QRect(1775, 300, 225, 375) << "";
    QTest::newRow("imgNum(10)") << "imgNum(10)" << QRect(2045, 750, 225, 375) << "";
    QTest::newRow("imgNum(17)") << "imgNum(17)" << QRect(2250, 1200, 225, 375) << "";
    QTest::newRow("imgPT(0)") << "imgPT(0)" << QRect(1485, 300, 105, 375) << "";
    QTest::newRow("imgPT(3)") << "imgPT(3)" << QRect(1965, 750, 105, 375) << "";
    QTest::newRow("imgPT(4)") << "imgPT(4)" << QRect(1485, 1200, 105, 375) << "";
    QTest::newRow("imgNumber(4)") << "imgNumber(4)" << QRect(990, 2115, 195, 345) << "";
    QTest::newRow("shpRect1") << "shpRect1" << QRect(1060, 285, 1430, 405) << "";
    QTest::newRow("shpRect2") << "shpRect2" << QRect(1060, 735, 1430, 405) << "";
    QTest::newRow("shpRect3") << "shpRect3" << QRect(1065, 1185, 1430, 405) << "";
    QTest::newRow("shpRectangle") << "shpRectangle" << QRect(90, 210, 2490, 1470) << "";
}

void TestDigitDisplay::layoutInTwips()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    QFETCH(QString, caption);

    auto* control = frame->findChild<QWidget*>(name);
    QVERIFY2(control, qPrintable(name));
    VERIFY_NO_DIFFERENCE(TwipsDifferences(control, twips));
    // Captioned labels must also be right-aligned and bold, with navy ink (0, 0, 128) on grey
    // (192, 192, 192).
    if (auto* label = qobject_cast<QLabel*>(control); label && !caption.isEmpty()) {
        QCOMPARE(label->text(), caption);
        QVERIFY(label->alignment() & Qt::AlignRight);
        QVERIFY(label->font().bold());
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 0, 128));
        QCOMPARE(label->palette().color(QPalette::Window), QColor(192, 192, 192));
    }
}

void TestDigitDisplay::drawsOutlinesAroundTheRows()
{
    ShowDigits(QStringLiteral("88:88:88"), 0);
    // The frame is painted grey 192, so the pixel just inside shpRectangle's two-pixel pen reads
    // as ground.
    frame->setAutoFillBackground(true);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, QColor(192, 192, 192));
    frame->setPalette(palette);
    const QImage shot = frame->grab().toImage().convertToFormat(QImage::Format_RGB32);

    // shpRect1 one pixel outside the session row, in grey; shpRectangle two pixels of black.
    const QRect outline = display->shpRect1->geometry();
    // At the outline's centre column, its top and bottom rows are grey 128.
    QCOMPARE(QColor(shot.pixel(outline.center().x(), outline.top())), QColor(128, 128, 128));
    QCOMPARE(QColor(shot.pixel(outline.center().x(), outline.bottom())), QColor(128, 128, 128));
    const QRect box = display->shpRectangle->geometry();
    QCOMPARE(QColor(shot.pixel(box.left(), box.center().y())), QColor(Qt::black));
    QCOMPARE(QColor(shot.pixel(box.left() + 1, box.center().y())), QColor(Qt::black));
    QCOMPARE(QColor(shot.pixel(box.left() + 2, box.center().y())), QColor(192, 192, 192));
    // The digits are drawn above the outlines: the middle bar of an 8 inside its border.
    const QRect place = display->imgNum[1]->geometry();
    // The offset of 1 skips the border pixel around the place, and (6, 10) inside a 13 by 23 digit
    // picture falls on the middle bar.
    QCOMPARE(QColor(shot.pixel(place.left() + 1 + 6, place.top() + 1 + 10)), DigitGreen);
    QCOMPARE(display->shpRect2->colour(), QColor(128, 128, 128));
    QCOMPARE(display->shpRectangle->penWidth(), 2);
}

void TestDigitDisplay::rightPressTellsLastTime_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    // The session row uses places 0 to 5 and colons 0 and 1; imgNum(11) is the last place of the
    // day row, which spans places 6 to 11.
    QTest::newRow("session digit, none yet") << "imgNum(0)"
                                             << "Last session time: 00:00:00"
                                             << "Session timer";
    QTest::newRow("session colon") << "imgPT(1)"
                                   << "Last session time: 00:00:00"
                                   << "Session timer";
    // A text has room for every hour a counter can hold.
    QTest::newRow("day digit, beyond the row") << "imgNum(11)"
                                               << "Last day time: 100:00:00"
                                               << "Day timer";
    QTest::newRow("day colon") << "imgPT(2)"
                               << "Last day time: 100:00:00"
                               << "Day timer";
    // Colons are numbered two per row, so imgPT(4) is the month row's first colon, between hours
    // and minutes.
    QTest::newRow("month colon hours-minutes") << "imgPT(4)"
                                               << "Last month time: 01:02:05"
                                               << "Month timer";
    QTest::newRow("month last digit") << "imgNum(17)"
                                      << "Last month time: 01:02:05"
                                      << "Month timer";
}

void TestDigitDisplay::rightPressTellsLastTime()
{
    QFETCH(QString, element);
    QFETCH(QString, text);
    QFETCH(QString, title);
    // 0 seconds is 00:00:00; 360000 is 100 hours, a three-digit hour shown as 100:00:00; 3725 is 1
    // hour, 2 minutes and 5 seconds, shown as 01:02:05.
    State.LastSessionTime = 0;
    State.LastDayTime = 360000;
    State.LastMonthTime = 3725;
    frame->show();

    QTest::mousePress(frame->findChild<QLabel*>(element), Qt::RightButton);

    QCOMPARE(presses, 1);
    // One right press gives one beep and one box, both carrying the same value 64, as well as the
    // counted press.
    QCOMPARE(fake::Beeps(), QList<int>{64});
    const QList<fake::ShownBox> boxes = fake::ShownBoxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().text, text);
    QCOMPARE(boxes.first().title, title);
    QCOMPARE(boxes.first().style, 64);
}

void TestDigitDisplay::otherPressesOnlyReportThePress_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left on a digit") << "imgNum(5)" << Qt::LeftButton;
    QTest::newRow("middle on a colon") << "imgPT(3)" << Qt::MiddleButton;
    // A label is neither a digit nor a colon, so a right press on it only counts the press.
    QTest::newRow("right on a label") << "lblMois" << Qt::RightButton;
}

void TestDigitDisplay::otherPressesOnlyReportThePress()
{
    QFETCH(QString, element);
    QFETCH(Qt::MouseButton, button);
    frame->show();

    QTest::mousePress(frame->findChild<QLabel*>(element), button);

    // The callback fires for any button on any of these controls, with no beep and no box.
    QCOMPARE(presses, 1);
    QVERIFY(fake::Beeps().isEmpty());
    QVERIFY(fake::ShownBoxes().isEmpty());
}

QTEST_MAIN(TestDigitDisplay)
#include "tst_digitdisplay.moc"
