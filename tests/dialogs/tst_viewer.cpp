// SPDX-License-Identifier: MIT
// The black box viewer and its bounded reading of a log.

#include "blackbox/blackboxlog.h"
#include "blackbox/logreader.h"
#include "dialogs/frmBlackBox.h"
#include "support/files.h"
#include "support/fixture.h"
#include "support/modalwatch.h"
#include "support/windowchecks.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace {

// These are the lines the reader appends after cutting a log short, one text for the current log
// and one for the old.
const QString CurrentTooBig = QStringLiteral("** The Black box is too big to be shown entirely **");
const QString OldTooBig = QStringLiteral("** The old Black box is too big to be shown entirely **");
// Uses the viewer's own cap, so the rows below follow it; 1000 lines of 64 characters fill it
// exactly.
constexpr qint64 Cap = frmBlackBox::ListCap;

// `count` numbered lines of `width` characters, each ended by CR LF.
QByteArray NumberedLines(int count, int width, char fill = '-')
{
    // For count 3 and width 4, this gives "---1\r\n---2\r\n---3\r\n".
    QByteArray bytes;
    for (int i = 1; i <= count; ++i)
        bytes += QByteArray::number(i).rightJustified(width, fill) + "\r\n";
    return bytes;
}

QString NumberedLine(int number, int width, char fill = '-')
{
    // The same line as the viewer lists it, without the CR LF.
    return QString::fromLatin1(QByteArray::number(number).rightJustified(width, fill));
}

QStringList Items(const frmBlackBox& viewer)
{
    QStringList items;
    for (int i = 0; i < viewer.lstLog->count(); ++i)
        items << viewer.lstLog->item(i)->text();
    return items;
}

// Shows the viewer as a user would see it, up to the activation that reads the log.
void ShowAndActivate(frmBlackBox& viewer)
{
    // Waiting for activation matters because the log is read then, not at construction.
    viewer.show();
    QVERIFY(QTest::qWaitForWindowActive(&viewer));
}

} // namespace

// The reading tests call ReadLogLines directly on files written to the program folder. The rest
// drive frmBlackBox through show, clicks and exec, reading its message boxes and beeps from the
// fake platform layer.
class tst_Viewer : public QObject {
    Q_OBJECT

private slots:
    void init();

    void boundedReading_data();
    void boundedReading();
    void hugeFileReadsOnlyItsStart();
    void missingFileFailsToOpen();

    void readsLogWithItsTooBigLine_data();
    void readsLogWithItsTooBigLine();
    void emptyCurrentLogShowsEmptyList();
    void missingCurrentLogClosesAtOnce();
    void failedReadingKeepsWindowOpen();
    void readsOncePerShowing();

    void eraseNamesTheLogShown_data();
    void eraseNamesTheLogShown();
    void failedEraseReportsAndClearsList();

    void closesAndCountsAsOpenDialog_data();
    void closesAndCountsAsOpenDialog();
    void fixedTexts();
};

void tst_Viewer::init()
{
    ResetAllGlobals();
}

void tst_Viewer::boundedReading_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("items");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("secondLast");
    QTest::addColumn<QString>("last");
    // maxBytesRead bounds how much of the file may be consumed, which shows that reading stops
    // once the cap is met.
    QTest::addColumn<qint64>("maxBytesRead");

    // No bound: these rows are small enough to be read whole.
    const qint64 whole = std::numeric_limits<qint64>::max();

    // 1254 lines make 63954 characters; the 1255th takes the count to 64005.
    QTest::newRow("1300 lines of 51") << NumberedLines(1300, 51) << 1256 << NumberedLine(1, 51)
                                      << NumberedLine(1255, 51) << CurrentTooBig << whole;
    // 1000 lines of 64 characters reach the cap without passing it, so nothing is cut and no
    // too-big line follows.
    QTest::newRow("exactly the cap") << NumberedLines(1000, 64) << 1000 << NumberedLine(1, 64)
                                     << NumberedLine(999, 64) << NumberedLine(1000, 64) << whole;
    // One character past the cap, "z" is still listed as its own line before the too-big line,
    // giving 1002 items. The line that crosses the cap is kept, like the 1255th in the first row.
    QTest::newRow("one past the cap")
        << NumberedLines(1000, 64) + "z" << 1002 << NumberedLine(1, 64) << "z" << CurrentTooBig << whole;
    // An empty file opens and gives no items, not even the too-big line.
    QTest::newRow("empty file") << QByteArray("") << 0 << QString() << QString() << QString() << whole;
    // clang-format off
    QTest::newRow("CR, LF, CR LF, none") << QByteArray("a\rb\nc\r\nd") << 4 << "a" << "c" << "d" << whole;
    // CR, LF and CR LF each end one line, so this gives a, "", "", b; the final line end adds no
    // empty item.
    QTest::newRow("blank lines kept") << QByteArray("a\r\n\r\n\nb\r\n") << 4 << "a" << "" << "b" << whole;
    // clang-format on
    const QByteArray straddling = QByteArray(LogReadChunk - 1, 'a') + "\r\nb";
    // A CR as the last byte of one read and its LF as the first byte of the next still count as
    // one line end, giving two items with no blank between.
    QTest::newRow("CR LF split between reads")
        << straddling << 2 << QString(LogReadChunk - 1, QLatin1Char('a'))
        << QString(LogReadChunk - 1, QLatin1Char('a')) << "b" << whole;

    // With no line end, the first Cap characters become one line and the too-big line follows.
    // Reading stops within one chunk past the cap rather than going through all 5 × Cap bytes.
    const QByteArray endless(5 * Cap, 'x');
    QTest::newRow("no line ends") << endless << 2 << QString(Cap, QLatin1Char('x'))
                                  << QString(Cap, QLatin1Char('x')) << CurrentTooBig << Cap + LogReadChunk;

    QByteArray binary;
    // Every byte value but CR and LF, repeated. Bytes are taken as Latin-1, so each byte is one
    // character.
    for (int i = 0; binary.size() < 5 * Cap; ++i) {
        const char byte = static_cast<char>(i % 256);
        if (byte != '\r' && byte != '\n')
            binary += byte;
    }
    const QString binaryStart = QString::fromLatin1(binary.left(Cap));
    QTest::newRow("binary bytes") << binary << 2 << binaryStart << binaryStart << CurrentTooBig
                                  << Cap + LogReadChunk;

    // An empty line counts as one character, so line ends alone cannot fill memory.
    QTest::newRow("only line ends") << QByteArray(40 * Cap, '\n') << int(Cap) + 2 << ""
                                    << "" << CurrentTooBig << Cap + 1 + LogReadChunk;

    // 100 lines of 10 characters take 1200 bytes with their CR LF. The long line after them is cut
    // to Cap characters, so no single line exceeds the cap.
    const QByteArray longAfterShort = NumberedLines(100, 10) + QByteArray(3 * Cap, 'y') + "\r\nafter\r\n";
    QTest::newRow("long line after short ones")
        << longAfterShort << 102 << NumberedLine(1, 10) << QString(Cap, QLatin1Char('y')) << CurrentTooBig
        << 1200 + Cap + LogReadChunk;
}

void tst_Viewer::boundedReading()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, items);
    QFETCH(QString, first);
    QFETCH(QString, secondLast);
    QFETCH(QString, last);
    QFETCH(qint64, maxBytesRead);
    PutProgramFile(CurrentLogName, bytes);

    // The too-big text is passed in, so the same reader serves both logs.
    const LogListing listing = ReadLogLines(ProgramFile(CurrentLogName), CurrentTooBig, Cap);

    QVERIFY(listing.opened);
    QCOMPARE(listing.lines.size(), items);
    if (items > 0) {
        QCOMPARE(listing.lines.first(), first);
        QCOMPARE(listing.lines.last(), last);
    }
    if (items > 1)
        QCOMPARE(listing.lines.at(items - 2), secondLast);
    for (const QString& line : listing.lines)
        QVERIFY(line.size() <= Cap);
    // On failure, the message gives the number of bytes actually read.
    QVERIFY2(listing.bytesRead <= maxBytesRead, QByteArray::number(listing.bytesRead));
}

void tst_Viewer::hugeFileReadsOnlyItsStart()
{
    QFile file(ProgramFile(CurrentLogName));
    QVERIFY(file.open(QIODevice::WriteOnly));
    if (!file.resize(qint64(3) << 30)) // sparse: no disk space is used
        QSKIP("the temporary folder cannot hold a 3 GiB sparse file");
    file.close();

    const LogListing listing = ReadLogLines(ProgramFile(CurrentLogName), CurrentTooBig, Cap);

    // The extended part reads as zero bytes with no line end. The listing is one line of Cap NUL
    // characters plus the too-big line, after reading about one chunk past the cap.
    QCOMPARE(listing.lines.size(), 2);
    QCOMPARE(listing.lines.first(), QString(Cap, QChar(0)));
    QCOMPARE(listing.lines.last(), CurrentTooBig);
    QVERIFY(listing.bytesRead <= Cap + LogReadChunk);
}

void tst_Viewer::missingFileFailsToOpen()
{
    // A missing file reports opened as false with no lines, unlike an empty file, which opens with
    // none.
    const LogListing listing = ReadLogLines(ProgramFile(OldLogName), OldTooBig, Cap);
    QVERIFY(!listing.opened);
    QVERIFY(listing.lines.isEmpty());

    // A folder with the log's name cannot be opened as a file either.
    QVERIFY(QDir(platform::ProgramFolder()).mkdir(OldLogName));
    QVERIFY(!ReadLogLines(ProgramFile(OldLogName), OldTooBig, Cap).opened);
}

void tst_Viewer::readsLogWithItsTooBigLine_data()
{
    QTest::addColumn<QString>("button"); // empty: the activation's own reading
    QTest::addColumn<char>("fill");
    QTest::addColumn<QString>("tooBig");
    QTest::addColumn<bool>("oldLogShown");
    // The fill character shows whose lines are listed: 'c' for the current log, 'o' for the old.
    // With two clicks, the last one decides.
    QTest::newRow("activation reads the current log") << "" << 'c' << CurrentTooBig << false;
    QTest::newRow("Old") << "cmdOld" << 'o' << OldTooBig << true;
    QTest::newRow("Old, then Current") << "cmdOld,cmdCurrent" << 'c' << CurrentTooBig << false;
}

void tst_Viewer::readsLogWithItsTooBigLine()
{
    QFETCH(QString, button);
    QFETCH(char, fill);
    QFETCH(QString, tooBig);
    QFETCH(bool, oldLogShown);
    // Both logs hold 1300 lines of 51 characters, so whichever is shown gives 1255 lines plus its
    // own too-big line.
    PutProgramFile(CurrentLogName, NumberedLines(1300, 51, 'c'));
    PutProgramFile(OldLogName, NumberedLines(1300, 51, 'o'));

    frmBlackBox viewer;
    ShowAndActivate(viewer);
    // Clicks the buttons in the order listed; an empty string clicks none.
    for (const QString& name : button.split(QLatin1Char(','), Qt::SkipEmptyParts))
        viewer.findChild<QPushButton*>(name)->click();

    const QStringList items = Items(viewer);
    QCOMPARE(items.size(), 1256);
    QCOMPARE(items.first(), NumberedLine(1, 51, fill));
    // Index 1254 is the 1255th line, the one whose characters cross the cap.
    QCOMPARE(items.at(1254), NumberedLine(1255, 51, fill));
    QCOMPARE(items.last(), tooBig);
    QCOMPARE(viewer.OldLogShown, oldLogShown);
    // Reading a log that was cut short shows no message box.
    QCOMPARE(fake::ShownBoxes().size(), 0);
}

void tst_Viewer::emptyCurrentLogShowsEmptyList()
{
    PutProgramFile(CurrentLogName, "");
    frmBlackBox viewer;
    ShowAndActivate(viewer);
    // Lets the events queued by the activation run before the list is checked.
    QCoreApplication::processEvents();

    QCOMPARE(viewer.lstLog->count(), 0);
    QVERIFY(viewer.isVisible());
    QCOMPARE(fake::ShownBoxes().size(), 0);
}

void tst_Viewer::missingCurrentLogClosesAtOnce()
{
    PutProgramFile(OldLogName, "old\r\n");
    {
        frmBlackBox viewer;
        // exec returns because the viewer closes itself when it cannot open the current log.
        const int result = viewer.exec(); // returns only when the viewer closes itself

        QCOMPARE(result, int(QDialog::Rejected));
        // After exec returns the viewer still exists and still counts as open; the count drops
        // only when it is destroyed.
        QCOMPARE(OpenDialogs, 1);
    }
    QCOMPARE(OpenDialogs, 0);
    QCOMPARE(fake::Beeps(), QList<int>{platform::MB_ICONERROR});
    QCOMPARE(fake::ShownBoxes().size(), 1);
    QCOMPARE(fake::ShownBoxes().first().text, "Couldn't open the Black box");
    QCOMPARE(fake::ShownBoxes().first().title, "Error");
    // Expects one error box with style 16, preceded by one error beep.
    QCOMPARE(fake::ShownBoxes().first().style, 16);
}

void tst_Viewer::failedReadingKeepsWindowOpen()
{
    PutProgramFile(CurrentLogName, "current\r\n");
    PutProgramFile(OldLogName, "old\r\n");
    frmBlackBox viewer;
    ShowAndActivate(viewer);
    // Shows the old log, then removes the current one so the next click cannot read it.
    viewer.cmdOld->click();
    QVERIFY(QFile::remove(ProgramFile(CurrentLogName)));

    viewer.cmdCurrent->click();
    QCoreApplication::processEvents();

    QVERIFY(viewer.isVisible());
    // The failed reading empties the list but leaves the window open.
    QCOMPARE(viewer.lstLog->count(), 0);
    QVERIFY(viewer.OldLogShown); // a failed reading keeps it
    QCOMPARE(fake::ShownBoxes().size(), 1);
    QCOMPARE(fake::ShownBoxes().first().text, "Couldn't open the Black box");
    QCOMPARE(fake::Beeps(), QList<int>{platform::MB_ICONERROR});
}

// Coming back to the front (after a message box, or from another window) is no new
// showing: the list keeps what the user chose to see.
void tst_Viewer::readsOncePerShowing()
{
    PutProgramFile(CurrentLogName, "first\r\n");
    PutProgramFile(OldLogName, "old\r\n");
    frmBlackBox viewer;
    ShowAndActivate(viewer);
    viewer.cmdOld->click();
    // The current log grows after the switch. A reread on activation would show it, so the list
    // must still hold only "old".
    PutProgramFile(CurrentLogName, "first\r\nsecond\r\n");

    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    viewer.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&viewer));
    QCOMPARE(Items(viewer), QStringList{"old"});
    QVERIFY(viewer.OldLogShown);
}

void tst_Viewer::eraseNamesTheLogShown_data()
{
    QTest::addColumn<bool>("oldExists");
    QTest::addColumn<QString>("buttons");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("currentErased");
    QTest::addColumn<bool>("oldErased");
    QTest::addColumn<int>("itemsAfter");

    const QString current = QStringLiteral("Are you sure you want to erase the Black box ?");
    const QString old = QStringLiteral("Are you sure you want to erase the old Black box ?");
    // The question names the log last read successfully. In "Old failed" the old log is missing,
    // so Old only reports an error and the erase still names the current log.
    QTest::newRow("current") << true << "" << platform::IDYES << current << true << false << 0;
    QTest::newRow("Old") << true << "cmdOld" << platform::IDYES << old << false << true << 0;
    QTest::newRow("Old, then Current")
        << true << "cmdOld,cmdCurrent" << platform::IDYES << current << true << false << 0;
    QTest::newRow("Old failed") << false << "cmdOld" << platform::IDYES << current << true << false << 0;
    // Answering No keeps both files and the listed line.
    QTest::newRow("No keeps all") << true << "cmdOld" << platform::IDNO << old << false << false << 1;
}

void tst_Viewer::eraseNamesTheLogShown()
{
    QFETCH(bool, oldExists);
    QFETCH(QString, buttons);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(bool, currentErased);
    QFETCH(bool, oldErased);
    QFETCH(int, itemsAfter);
    const QByteArray currentLines = "current\r\n";
    const QByteArray oldLines = "old\r\n";
    PutProgramFile(CurrentLogName, currentLines);
    if (oldExists)
        PutProgramFile(OldLogName, oldLines);

    frmBlackBox viewer;
    ShowAndActivate(viewer);
    for (const QString& name : buttons.split(QLatin1Char(','), Qt::SkipEmptyParts))
        viewer.findChild<QPushButton*>(name)->click();
    // Counted after the clicks, so the error box and beep of "Old failed" are not taken as part of
    // the erase.
    const qsizetype boxesBefore = fake::ShownBoxes().size();
    const qsizetype beepsBefore = fake::Beeps().size();
    // Sets the answer the fake message box returns next.
    fake::QueueAnswer(answer);
    viewer.cmdEffacer->click();

    QCOMPARE(fake::ShownBoxes().size(), boxesBefore + 1);
    const fake::ShownBox box = fake::ShownBoxes().last();
    QCOMPARE(box.text, question);
    QCOMPARE(box.title, "Erase");
    QCOMPARE(box.style, 36);
    QCOMPARE(fake::Beeps().mid(beepsBefore), QList<int>{platform::MB_ICONQUESTION});
    // Erasing empties the file to zero bytes rather than removing it, and clears the list.
    QCOMPARE(ProgramFileBytes(CurrentLogName), currentErased ? QByteArray("") : currentLines);
    if (oldExists)
        QCOMPARE(ProgramFileBytes(OldLogName), oldErased ? QByteArray("") : oldLines);
    QCOMPARE(viewer.lstLog->count(), itemsAfter);
    QVERIFY(viewer.isVisible());
}

void tst_Viewer::failedEraseReportsAndClearsList()
{
    PutProgramFile(CurrentLogName, "current\r\n");
    frmBlackBox viewer;
    ShowAndActivate(viewer);
    QCOMPARE(viewer.lstLog->count(), 1);
    QVERIFY(QFile::remove(ProgramFile(CurrentLogName)));
    // A folder now stands where the log was, so erasing it fails.
    QVERIFY(QDir(platform::ProgramFolder()).mkdir(CurrentLogName));

    viewer.cmdEffacer->click();

    // Expects two boxes: the question first, then the error.
    QCOMPARE(fake::ShownBoxes().size(), 2);
    QCOMPARE(fake::ShownBoxes().last().text, "The specified Black box cannot be erased");
    QCOMPARE(fake::ShownBoxes().last().title, "Error");
    QCOMPARE(fake::ShownBoxes().last().style, 16);
    QCOMPARE(fake::Beeps(), (QList<int>{platform::MB_ICONQUESTION, platform::MB_ICONERROR}));
    QCOMPARE(viewer.lstLog->count(), 0);
    QVERIFY(viewer.isVisible());
}

void tst_Viewer::closesAndCountsAsOpenDialog_data()
{
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("OK") << false;
    QTest::newRow("Esc") << true;
}

void tst_Viewer::closesAndCountsAsOpenDialog()
{
    QFETCH(bool, byEscape);
    PutProgramFile(CurrentLogName, "current\r\n");
    int openWhileShown = -1;
    bool modal = false;
    {
        frmBlackBox viewer;
        ModalWatch watch;
        // Runs once the viewer is shown modal. It records the open count and modality from inside,
        // then closes the viewer by Esc or OK so exec can return.
        watch.Then<frmBlackBox>([&](frmBlackBox* shown) {
            openWhileShown = OpenDialogs;
            modal = shown->isModal();
            if (byEscape)
                QTest::keyClick(shown, Qt::Key_Escape);
            else
                shown->cmdOK->click();
        });
        viewer.exec();
        QVERIFY(!viewer.isVisible());
    }
    // One dialog is open while the viewer is shown, and none after it is destroyed.
    QCOMPARE(openWhileShown, 1);
    QVERIFY(modal);
    QCOMPARE(OpenDialogs, 0);
}

void tst_Viewer::fixedTexts()
{
    frmBlackBox viewer;
    QCOMPARE(viewer.objectName(), "frmBlackBox");
    VERIFY_NO_DIFFERENCE(DialogWindowDifferences(viewer, {QStringLiteral("Black box"), 5445, 3885}));
    QCOMPARE(viewer.lblheureTemps->text(), "Total time of connections:");
    QCOMPARE(viewer.lblNote->text(), "Note: An * means that Orvane has been stopped during");
    QCOMPARE(viewer.lblNoteSuite->text(), "this connection. The connection time is probably higher.");
    // The header text is compared exactly, spaces included.
    QCOMPARE(viewer.lblHeader->text(), "  Date         Start       End      Lenght");
    QVERIFY(viewer.cmdOK->isDefault());
}

QTEST_MAIN(tst_Viewer)
#include "tst_viewer.moc"
