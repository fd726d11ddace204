// SPDX-License-Identifier: MIT
// The log files: line format, appending, rotation and emptying.

#include "blackbox/blackboxlog.h"
#include "dialogs/frmBlackBox.h"
#include "support/files.h"
#include "support/fixture.h"
#include "support/modalwatch.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

namespace {

// Two March lines in the log's format (date, start, end, duration, then CR LF); the second ends in
// " *", which AppendBlackBoxLine writes when its second argument is true.
const QByteArray MarchLines = "- 03-01-1996   10:00:00   10:05:00   5 min 0 sec.\r\n"
                              "- 03-15-1996   21:04:10   21:34:55   30 min 45 sec. *\r\n";
// One February line; tests that put it three times into the old log can then tell that log apart
// from a copy of another month.
const QByteArray FebruaryLines = "- 02-02-1996   08:00:00   08:01:00   1 min 0 sec.\r\n";

} // namespace

// Each private slot is a test; a slot ending in _data gives the rows its namesake fetches with
// QFETCH.
class tst_BlackBoxLog : public QObject {
    Q_OBJECT

private slots:
    void init();

    void durationText_data();
    void durationText();

    void appendLine_data();
    void appendLine();
    void appendToUnwritableLogTellsAndKeepsLine_data();
    void appendToUnwritableLogTellsAndKeepsLine();
    void appendNeverWritesIntoOtherFiles_data();
    void appendNeverWritesIntoOtherFiles();

    void rotateCopiesAndEmpties_data();
    void rotateCopiesAndEmpties();
    void rotateWithoutCurrentLogKeepsOldLog_data();
    void rotateWithoutCurrentLogKeepsOldLog();
    void rotateKeepsLinesWhenCopyFails();
    void rotateCutShortByFullDiskKeepsBothLogs();
    void rotateYesShowsEndedMonthAndEraseReachesCopy();
    void rotateYesWithoutCurrentLogGoesOn();
    void runningTurnAsksAfterwardsAndShowsTheEndedMonth();

    void emptyLogFile();
};

// QtTest calls init before every test function and before every data row, so no row sees the
// globals, fakes or files an earlier one left.
void tst_BlackBoxLog::init()
{
    ResetAllGlobals();
}

// Seconds are split into whole minutes and the rest, with no hours: 7503 is 125 × 60 + 3, and
// 2147483647 is 35791394 × 60 + 7. Zero and positive counts get a leading blank; any negative
// count, down to the lowest qint32, reads as zero with no blank.
void tst_BlackBoxLog::durationText_data()
{
    QTest::addColumn<qint32>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0 << " 0 min 0 sec.";
    QTest::newRow("59") << 59 << " 0 min 59 sec.";
    QTest::newRow("60") << 60 << " 1 min 0 sec.";
    QTest::newRow("minutes never fold into hours") << 7503 << " 125 min 3 sec.";
    QTest::newRow("largest") << 2147483647 << " 35791394 min 7 sec.";
    QTest::newRow("negative, no leading blank") << -1 << "0 min 0 sec.";
    QTest::newRow("most negative") << qint32(-2147483647 - 1) << "0 min 0 sec.";
}

void tst_BlackBoxLog::durationText()
{
    QFETCH(qint32, seconds);
    QFETCH(QString, text);
    QCOMPARE(DurationText(seconds), text);
}

// The line takes its date and start from StartDateText and StartTimeText and its end from the
// faked now. 21:04:10 to 21:34:55 is 1845 seconds, or 30 min 45 sec. Only the exact setting "ON"
// writes; "on" and an empty setting leave the file as it was or missing.
void tst_BlackBoxLog::appendLine_data()
{
    QTest::addColumn<QString>("blackBox");
    QTest::addColumn<QByteArray>("before"); // null: no file
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<QByteArray>("after"); // null: still no file

    const QByteArray line = "- 03-15-1996   21:04:10   21:34:55   30 min 45 sec.\r\n";
    const QByteArray stoppedLine = "- 03-15-1996   21:04:10   21:34:55   30 min 45 sec. *\r\n";
    QTest::newRow("connection gone, new log") << "ON" << QByteArray() << false << line;
    QTest::newRow("quit while timing") << "ON" << QByteArray() << true << stoppedLine;
    QTest::newRow("appended after the lines there") << "ON" << FebruaryLines << false << FebruaryLines + line;
    QTest::newRow("OFF creates nothing") << "OFF" << QByteArray() << false << QByteArray();
    QTest::newRow("OFF changes nothing") << "OFF" << FebruaryLines << true << FebruaryLines;
    QTest::newRow("only exactly ON counts") << "on" << FebruaryLines << false << FebruaryLines;
    QTest::newRow("empty setting") << "" << QByteArray() << false << QByteArray();
}

void tst_BlackBoxLog::appendLine()
{
    QFETCH(QString, blackBox);
    QFETCH(QByteArray, before);
    QFETCH(bool, stopped);
    QFETCH(QByteArray, after);

    State.BlackBox = blackBox;
    StartDateText = QStringLiteral("03-15-1996");
    StartTimeText = QStringLiteral("21:04:10");
    fake::SetNow(QDateTime(QDate(1996, 3, 15), QTime(21, 34, 55)));
    if (!before.isNull())
        PutProgramFile(CurrentLogName, before);

    AppendBlackBoxLine(1845, stopped);

    QCOMPARE(ProgramFileBytes(CurrentLogName), after);
}

// Two ways the log cannot be written: the program folder does not exist, or a folder sits at the
// log's own name (the empty column).
void tst_BlackBoxLog::appendToUnwritableLogTellsAndKeepsLine_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("missing folder") << "missing/deeper";
    QTest::newRow("log is a folder") << "";
}

// A line that cannot be written is told once and kept: once the log can be written
// again, the next append writes it before its own, in order.
void tst_BlackBoxLog::appendToUnwritableLogTellsAndKeepsLine()
{
    // Two appends fail, then the third succeeds: 60, 61 and 62 seconds become 1 min 0, 1 and 2
    // sec., in that order. Only the last is marked stopped.
    QFETCH(QString, folder);
    const QString home = platform::ProgramFolder();
    if (folder.isEmpty())
        QVERIFY(QDir(home).mkdir(CurrentLogName));
    else
        fake::SetProgramFolder(home + QLatin1Char('/') + folder);
    State.BlackBox = QStringLiteral("ON");
    StartDateText = QStringLiteral("03-15-1996");
    StartTimeText = QStringLiteral("21:04:10");
    fake::SetNow(QDateTime(QDate(1996, 3, 15), QTime(21, 34, 55)));

    AppendBlackBoxLine(60, false);
    AppendBlackBoxLine(61, false);

    // The failure is told as one notice naming the log, never as a message box, although two
    // appends failed.
    QVERIFY(!QFileInfo(ProgramFile(CurrentLogName)).isFile());
    QCOMPARE(fake::ShownBoxes().size(), 0);
    QCOMPARE(fake::Notices().size(), 1);
    QVERIFY(fake::Notices().first().text.contains(CurrentLogName));

    // Undoes whichever blocking the row set up, so the log can be written again.
    if (folder.isEmpty())
        QVERIFY(QDir(home).rmdir(CurrentLogName));
    else
        QVERIFY(QDir().mkpath(platform::ProgramFolder()));
    AppendBlackBoxLine(62, true);
    QCOMPARE(ProgramFileBytes(CurrentLogName), "- 03-15-1996   21:04:10   21:34:55   1 min 0 sec.\r\n"
                                               "- 03-15-1996   21:04:10   21:34:55   1 min 1 sec.\r\n"
                                               "- 03-15-1996   21:04:10   21:34:55   1 min 2 sec. *\r\n");
}

// Three things that may sit at the log's name that are not regular files: a named pipe, a link to
// one, and a link to /dev/null.
void tst_BlackBoxLog::appendNeverWritesIntoOtherFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("named pipe") << "fifo";
    QTest::newRow("link to a named pipe") << "link to fifo";
    QTest::newRow("link to a device") << "link to device";
}

void tst_BlackBoxLog::appendNeverWritesIntoOtherFiles()
{
    QFETCH(QString, kind);
    const QString path = ProgramFile(CurrentLogName);
    const QString pipe = ProgramFile(QStringLiteral("pipe"));
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    if (kind == QLatin1String("link to fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QVERIFY(QFile::link(pipe, path));
    }
    if (kind == QLatin1String("link to device"))
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), path));
    State.BlackBox = QStringLiteral("ON");

    // Neither the append nor EmptyLogFile writes through it. The name stays what it was (a link
    // stays a link), and exactly one notice is given across both calls.
    AppendBlackBoxLine(60, false);
    QCOMPARE(EmptyLogFile(CurrentLogName), false);

    QVERIFY(!QFileInfo(path).isFile());
    QCOMPARE(QFileInfo(path).isSymLink(), kind.startsWith(QLatin1String("link")));
    QCOMPARE(fake::Notices().size(), 1);
}

// As with BlackBox, only the exact "ON" empties the current log after copying it; "OFF" and "On"
// keep its lines.
void tst_BlackBoxLog::rotateCopiesAndEmpties_data()
{
    QTest::addColumn<QString>("eraseMonthly");
    QTest::addColumn<QByteArray>("currentAfter");
    QTest::newRow("erase monthly") << "ON" << QByteArray("");
    QTest::newRow("keep every month") << "OFF" << MarchLines;
    QTest::newRow("only exactly ON erases") << "On" << MarchLines;
}

// The queued IDNO answers the new-month question, so no viewer opens. The copy over the old log
// waits for FinishRotation, so the old log keeps its three February lines until then and holds
// March afterwards.
void tst_BlackBoxLog::rotateCopiesAndEmpties()
{
    QFETCH(QString, eraseMonthly);
    QFETCH(QByteArray, currentAfter);
    State.EraseMonthly = eraseMonthly;
    PutProgramFile(CurrentLogName, MarchLines);
    PutProgramFile(OldLogName, FebruaryLines + FebruaryLines + FebruaryLines);
    fake::QueueAnswer(platform::IDNO);

    RotateBlackBox();

    QCOMPARE(fake::Beeps(), QList<int>{platform::MB_ICONQUESTION});
    QCOMPARE(fake::ShownBoxes().size(), 1);
    const fake::ShownBox box = fake::ShownBoxes().first();
    QCOMPARE(box.text, "A new month began, do you want to take a look a the Black box ?");
    QCOMPARE(box.title, "Orvane");
    QCOMPARE(box.style, 36);
    QCOMPARE(ProgramFileBytes(CurrentLogName), currentAfter);
    QCOMPARE(OpenDialogs, 0);
    // Last month stays the old log until the record that says the new month is saved.
    QVERIFY(RotationPending());
    QCOMPARE(ProgramFileBytes(OldLogName), FebruaryLines + FebruaryLines + FebruaryLines);
    RotateBlackBox(); // a pending rotation is never made twice
    QCOMPARE(fake::ShownBoxes().size(), 1);
    FinishRotation();
    QVERIFY(!RotationPending());
    QCOMPARE(ProgramFileBytes(OldLogName), MarchLines);
    QCOMPARE(ProgramFileBytes(CurrentLogName), currentAfter);
}

// With no current log nothing is copied and the old log keeps its February line. An erasing
// setting still leaves an empty current log; otherwise it stays missing. The filter counts hidden
// files too, so a leftover temporary copy would push the count past two.
void tst_BlackBoxLog::rotateWithoutCurrentLogKeepsOldLog_data()
{
    QTest::addColumn<QString>("eraseMonthly");
    QTest::addColumn<QByteArray>("currentAfter");
    QTest::newRow("erase monthly creates an empty log") << "ON" << QByteArray("");
    QTest::newRow("no erase leaves it missing") << "OFF" << QByteArray();
}

void tst_BlackBoxLog::rotateWithoutCurrentLogKeepsOldLog()
{
    QFETCH(QString, eraseMonthly);
    QFETCH(QByteArray, currentAfter);
    State.EraseMonthly = eraseMonthly;
    PutProgramFile(OldLogName, FebruaryLines);
    fake::QueueAnswer(platform::IDNO);

    RotateBlackBox();
    FinishRotation();

    QCOMPARE(ProgramFileBytes(OldLogName), FebruaryLines);
    QCOMPARE(ProgramFileBytes(CurrentLogName), currentAfter);
    QDir folder(platform::ProgramFolder());
    folder.setFilter(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    QVERIFY2(folder.count() <= 2, "a temporary copy was left behind");
}

// Emptying a month that could not be copied would lose it for good.
void tst_BlackBoxLog::rotateKeepsLinesWhenCopyFails()
{
    // A folder at the old log's name makes the copy fail. The current log then keeps its March
    // lines even with erasing on, and the rotation is no longer pending.
    State.EraseMonthly = QStringLiteral("ON");
    PutProgramFile(CurrentLogName, MarchLines);
    QVERIFY(QDir(platform::ProgramFolder()).mkdir(OldLogName));
    fake::QueueAnswer(platform::IDNO);

    RotateBlackBox();
    FinishRotation();

    QVERIFY(QFileInfo(ProgramFile(OldLogName)).isDir());
    QCOMPARE(ProgramFileBytes(CurrentLogName), MarchLines);
    QVERIFY(!RotationPending());
}

// A disk that fills during the copy must not leave a cut copy in place of last month.
void tst_BlackBoxLog::rotateCutShortByFullDiskKeepsBothLogs()
{
    State.EraseMonthly = QStringLiteral("OFF");
    PutProgramFile(OldLogName, FebruaryLines);
    PutProgramFile(CurrentLogName, MarchLines);
    fake::QueueAnswer(platform::IDNO);

    // The file-size limit is set to half the March lines, so writing the copy fails partway.
    // SIGXFSZ is ignored so the process gets an error instead of ending. Both are put back before
    // FinishRotation, so only the rotation's writes are cut short.
    rlimit saved{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = saved;
    tight.rlim_cur = MarchLines.size() / 2;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    RotateBlackBox();
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &saved), 0);
    std::signal(SIGXFSZ, oldHandler);
    FinishRotation();

    // Neither log changes: the cut copy never replaces February.
    QCOMPARE(ProgramFileBytes(OldLogName), FebruaryLines);
    QCOMPARE(ProgramFileBytes(CurrentLogName), MarchLines);
}

void tst_BlackBoxLog::rotateYesShowsEndedMonthAndEraseReachesCopy()
{
    const frmOrvane window; // the view that shows the viewer
    // The first IDYES opens the viewer. The second answers its erase question, which the click on
    // cmdEffacer raises.
    State.EraseMonthly = QStringLiteral("OFF");
    PutProgramFile(CurrentLogName, MarchLines);
    PutProgramFile(OldLogName, FebruaryLines);
    fake::QueueAnswer(platform::IDYES); // the new-month question
    fake::QueueAnswer(platform::IDYES); // the viewer's erase question

    QStringList shown;
    int openDialogs = -1;
    ModalWatch watch;
    watch.Then<frmBlackBox>([&](frmBlackBox* viewer) {
        for (int i = 0; i < viewer->lstLog->count(); ++i)
            shown << viewer->lstLog->item(i)->text();
        openDialogs = OpenDialogs;
        viewer->cmdEffacer->click();
        viewer->cmdOK->click();
    });
    RotateBlackBox();
    FinishRotation();

    // The viewer lists March without blank entries. OpenDialogs is 1 while it is open and back to
    // 0 once OK closes it. Its erase empties both the current log and the copy that becomes the
    // old log.
    QCOMPARE(shown, QString::fromLatin1(MarchLines).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));
    QCOMPARE(openDialogs, 1);
    QCOMPARE(OpenDialogs, 0);
    QCOMPARE(ProgramFileBytes(CurrentLogName), QByteArray(""));
    QCOMPARE(ProgramFileBytes(OldLogName), QByteArray(""));
}

void tst_BlackBoxLog::rotateYesWithoutCurrentLogGoesOn()
{
    const frmOrvane window; // the view that shows the viewer
    // Answering Yes with no current log gives a second box, an error with the error beep after the
    // question's. The rotation still completes, and erasing leaves an empty current log.
    State.EraseMonthly = QStringLiteral("ON");
    PutProgramFile(OldLogName, FebruaryLines);
    fake::QueueAnswer(platform::IDYES);

    RotateBlackBox(); // returns only once the viewer has closed itself
    FinishRotation();

    QCOMPARE(fake::ShownBoxes().size(), 2);
    QCOMPARE(fake::ShownBoxes().at(1).text, "Couldn't open the Black box");
    QCOMPARE(fake::ShownBoxes().at(1).title, "Error");
    QCOMPARE(fake::ShownBoxes().at(1).style, 16);
    QCOMPARE(fake::Beeps(), (QList<int>{platform::MB_ICONQUESTION, platform::MB_ICONERROR}));
    QCOMPARE(OpenDialogs, 0);
    QCOMPARE(ProgramFileBytes(OldLogName), FebruaryLines);
    QCOMPARE(ProgramFileBytes(CurrentLogName), QByteArray(""));
}

// A month that turns while the program runs: set aside at once, asked about afterwards,
// one question however many turns come before the answer; Yes shows the month that ended,
// which is the old log by then.
void tst_BlackBoxLog::runningTurnAsksAfterwardsAndShowsTheEndedMonth()
{
    const frmOrvane window; // the view that shows the viewer
    State.EraseMonthly = QStringLiteral("ON");
    PutProgramFile(CurrentLogName, MarchLines);

    // RotateBlackBoxNow copies and empties without asking. The question comes only from
    // AskToSeeEndedMonth, and a second call while it is open adds no second question.
    RotateBlackBoxNow();
    FinishRotation(); // the save that follows the turn
    QVERIFY(fake::ShownBoxes().isEmpty());
    QCOMPARE(ProgramFileBytes(OldLogName), MarchLines);
    QCOMPARE(ProgramFileBytes(CurrentLogName), QByteArray(""));
    AskToSeeEndedMonth();
    AskToSeeEndedMonth();
    QCOMPARE(fake::OpenQuestions(), 1);
    QCOMPARE(fake::ShownBoxes().size(), 1);
    QCOMPARE(fake::ShownBoxes().first().text,
             "A new month began, do you want to take a look a the Black box ?");
    QCOMPARE(fake::ShownBoxes().first().style, 36);

    QStringList shown;
    bool oldShown = false;
    ModalWatch watch;
    watch.Then<frmBlackBox>([&](frmBlackBox* viewer) {
        for (int i = 0; i < viewer->lstLog->count(); ++i)
            shown << viewer->lstLog->item(i)->text();
        oldShown = viewer->OldLogShown;
        viewer->cmdOK->click();
    });
    // Answering Yes shows the old log, which by now holds March, with OldLogShown set.
    fake::AnswerQuestion(platform::IDYES);

    QCOMPARE(shown, QString::fromLatin1(MarchLines).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));
    QVERIFY(oldShown);
    QCOMPARE(OpenDialogs, 0);
    // Once the first question is answered, a later call opens a new one, so OpenQuestions is 1
    // again.
    AskToSeeEndedMonth(); // the next month asks again
    QCOMPARE(fake::OpenQuestions(), 1);
}

// EmptyLogFile empties an existing file and creates an empty one where none was. Both return true.
// It returns false when the program folder does not exist.
void tst_BlackBoxLog::emptyLogFile()
{
    PutProgramFile(OldLogName, FebruaryLines);
    QVERIFY(EmptyLogFile(OldLogName));
    QCOMPARE(ProgramFileBytes(OldLogName), QByteArray(""));

    QVERIFY(EmptyLogFile(CurrentLogName));
    QCOMPARE(ProgramFileBytes(CurrentLogName), QByteArray(""));

    fake::SetProgramFolder(platform::ProgramFolder() + QStringLiteral("/missing"));
    QVERIFY(!EmptyLogFile(CurrentLogName));
}

// QTEST_MAIN supplies main, which runs the slots in declaration order. The moc file included after
// it carries the meta-object for the Q_OBJECT class declared in this .cpp.
QTEST_MAIN(tst_BlackBoxLog)
#include "tst_blackboxlog.moc"
