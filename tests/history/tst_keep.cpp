// SPDX-License-Identifier: MIT
// Every ended month kept in history/: named by its lines, copied byte for byte, never
// replaced, one copy whatever crash comes between the rotation and its end.

#include "blackbox/blackboxlog.h"
#include "history/keep.h"
#include "support/model_fixture.h"

#include <QDir>
#include <QtTest>

#include <csignal>
#include <optional>
#include <sys/resource.h>

namespace {

const QByteArray MarchLines = "- 03-01-2026   10:00:00   10:05:00   5 min 0 sec.\r\n"
                              "- 03-15-2026   21:04:10   21:34:55   30 min 45 sec. *\r\n";
const QByteArray AprilLines = "- 04-02-2026   08:00:00   08:01:00   1 min 0 sec.\r\n";

QString HistoryFolder()
{
    return ProgramFile(QStringLiteral("history"));
}

// The history folder's names, hidden ones too (a temporary file left behind shows).
QStringList HistoryNames()
{
    return QDir(HistoryFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

enum class Obstacle { FileNamedHistory, FullDisk };

// Files of this process cannot grow past `bytes` while it lives, as on a full disk: a
// write beyond fails (EFBIG) instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &before);
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = before;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &before); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit before{};
};

} // namespace

class tst_Keep : public QObject {
    Q_OBJECT

private slots:
    void init();

    void monthOfLog_data();
    void monthOfLog();
    void keepCopiesAndNeverReplaces();
    void rotationKeepsEachMonth_data();
    void rotationKeepsEachMonth();
    void billingMonthsKeptApart();
    void crashBeforeTheEndKeepsOneCopy_data();
    void crashBeforeTheEndKeepsOneCopy();
    void monthNeverLostOnItsWay_data();
    void monthNeverLostOnItsWay();
};

void tst_Keep::init()
{
    ResetModelGlobals();
}

void tst_Keep::monthOfLog_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("month");
    QTest::newRow("one month") << MarchLines << "2026-03";
    QTest::newRow("a month that began by crossing midnight")
        << QByteArray("- 03-31-2026   23:50:00   00:10:00   20 min 0 sec.\r\n") << "2026-03";
    QTest::newRow("a log kept whole, latest date wins, out of order")
        << QByteArray(AprilLines + MarchLines + "- 12-30-2025   10:00:00   10:01:00   1 min 0 sec.\r\n")
        << "2026-04";
    QTest::newRow("damaged lines name nothing")
        << QByteArray("- 05-01-2026   10:0\r\n" + MarchLines +
                      "- 13-01-2026   10:00:00   10:01:00   1 min 0 sec.\r\n")
        << "2026-03";
    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("only damaged lines") << QByteArray("note\r\n") << QString();
}

// The month a log is kept under: named by its lines, nothing kept when none can name it.
void tst_Keep::monthOfLog()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, month);
    const QString log = ProgramFile(QStringLiteral("set-aside.Log"));
    PutFile(log, bytes);

    QVERIFY(KeepMonth(log, platform::ProgramFolder()));
    QCOMPARE(HistoryNames(), month.isEmpty() ? QStringList{} : QStringList{month + ".Log"});
}

void tst_Keep::keepCopiesAndNeverReplaces()
{
    const QString log = ProgramFile(QStringLiteral("set-aside.Log"));
    PutFile(log, MarchLines + "note\r\n");
    QVERIFY(KeepMonth(log, platform::ProgramFolder()));
    QCOMPARE(HistoryNames(), QStringList{"2026-03.Log"});
    QCOMPARE(FileBytes(HistoryFolder() + "/2026-03.Log"), MarchLines + "note\r\n");

    // The same month kept again (a rotation finished again after a crash): no second copy.
    QVERIFY(KeepMonth(log, platform::ProgramFolder()));
    QCOMPARE(HistoryNames(), QStringList{"2026-03.Log"});

    // Another log of the same month (a hand-edited copy, another machine's month) never
    // replaces the kept one: it takes the next free name.
    PutFile(log, MarchLines.left(50) + "\r\n");
    QVERIFY(KeepMonth(log, platform::ProgramFolder()));
    QCOMPARE(HistoryNames(), (QStringList{"2026-03.2.Log", "2026-03.Log"}));
    QCOMPARE(FileBytes(HistoryFolder() + "/2026-03.Log"), MarchLines + "note\r\n");
    QCOMPARE(FileBytes(HistoryFolder() + "/2026-03.2.Log"), MarchLines.left(50) + "\r\n");

    // No connection in it: nothing to keep, and nothing is lost by letting it go.
    PutFile(log, "");
    QVERIFY(KeepMonth(log, platform::ProgramFolder()));
    QCOMPARE(HistoryNames().size(), 2);

    // A temporary file that a crash left behind goes with the next month kept.
    PutFile(HistoryFolder() + "/.keep-Ab12Cd", AprilLines.left(20));
    PutFile(log, AprilLines);
    QVERIFY(KeepMonth(log, platform::ProgramFolder()));
    QCOMPARE(HistoryNames(), (QStringList{"2026-03.2.Log", "2026-03.Log", "2026-04.Log"}));
}

void tst_Keep::rotationKeepsEachMonth_data()
{
    QTest::addColumn<QString>("eraseMonthly");
    QTest::addColumn<QByteArray>("aprilKept");
    QTest::newRow("erased monthly") << "ON" << AprilLines;
    QTest::newRow("copied, never erased") << "OFF" << QByteArray(MarchLines + AprilLines);
}

void tst_Keep::rotationKeepsEachMonth()
{
    QFETCH(QString, eraseMonthly);
    QFETCH(QByteArray, aprilKept);
    State.EraseMonthly = eraseMonthly;
    PutProgramFile(CurrentLogName, MarchLines);
    for (const QByteArray& next : {AprilLines, QByteArray()}) {
        fake::QueueAnswer(platform::IDNO);
        RotateBlackBox();
        FinishRotation();
        if (!next.isEmpty())
            PutProgramFile(CurrentLogName, ProgramFileBytes(CurrentLogName) + next);
    }

    QCOMPARE(HistoryNames(), (QStringList{"2026-03.Log", "2026-04.Log"}));
    QCOMPARE(FileBytes(HistoryFolder() + "/2026-03.Log"), MarchLines);
    QCOMPARE(FileBytes(HistoryFolder() + "/2026-04.Log"), aprilKept);
    QCOMPARE(ProgramFileBytes(OldLogName), aprilKept);
}

// With the month turning on the 15th, both months below end in calendar March: each is
// still kept, under the name of the month it began in.
void tst_Keep::billingMonthsKeptApart()
{
    Options.billingDay = 15;
    State.EraseMonthly = QStringLiteral("ON");
    const QByteArray february = MarchLines.left(MarchLines.indexOf('\n') + 1); // March 1st
    const QByteArray march = MarchLines.mid(february.size());                  // March 15th
    for (const QByteArray& month : {february, march}) {
        PutProgramFile(CurrentLogName, month);
        fake::QueueAnswer(platform::IDNO);
        RotateBlackBox();
        FinishRotation();
    }

    QCOMPARE(HistoryNames(), (QStringList{"2026-02.Log", "2026-03.Log"}));
    QCOMPARE(FileBytes(HistoryFolder() + "/2026-02.Log"), february);
    QCOMPARE(FileBytes(HistoryFolder() + "/2026-03.Log"), march);
}

void tst_Keep::crashBeforeTheEndKeepsOneCopy_data()
{
    QTest::addColumn<bool>("keptBeforeCrash");
    QTest::newRow("crash after the log was set aside") << false;
    QTest::newRow("crash after the month was kept, before the old log was replaced") << true;
}

void tst_Keep::crashBeforeTheEndKeepsOneCopy()
{
    QFETCH(bool, keptBeforeCrash);
    State.EraseMonthly = QStringLiteral("ON");
    PutProgramFile(CurrentLogName, MarchLines);
    fake::QueueAnswer(platform::IDNO);
    RotateBlackBox();
    QVERIFY(RotationPending());
    if (keptBeforeCrash)
        QVERIFY(KeepMonth(ProgramFile(OldLogName + ".pending"), platform::ProgramFolder()));
    // The next start: April's first connection is logged before the rotation is finished.
    PutProgramFile(CurrentLogName, AprilLines);
    ResetBlackBoxGlobals();

    FinishRotation();
    FinishRotation();

    QVERIFY(!RotationPending());
    QCOMPARE(HistoryNames(), QStringList{"2026-03.Log"});
    QCOMPARE(FileBytes(HistoryFolder() + "/2026-03.Log"), MarchLines);
    QCOMPARE(ProgramFileBytes(OldLogName), MarchLines);
}

void tst_Keep::monthNeverLostOnItsWay_data()
{
    QTest::addColumn<int>("obstacle");
    QTest::newRow("a file holds the name history") << int(Obstacle::FileNamedHistory);
    QTest::newRow("the disk is full") << int(Obstacle::FullDisk);
}

// A month that cannot be kept stays where it is: the rotation waits, the user is told once,
// every save tries again, and the next month's turn drops nothing. Once the way is clear,
// both months end up kept and the old log becomes the first.
void tst_Keep::monthNeverLostOnItsWay()
{
    QFETCH(int, obstacle);
    State.EraseMonthly = QStringLiteral("ON");
    PutProgramFile(CurrentLogName, MarchLines);
    if (obstacle == int(Obstacle::FileNamedHistory))
        PutFile(HistoryFolder(), "not a folder");
    std::optional<FileSizeLimit> full;
    if (obstacle == int(Obstacle::FullDisk))
        full.emplace(MarchLines.size() - 1);

    RotateBlackBoxNow();
    FinishRotation();
    FinishRotation(); // the next save

    QVERIFY(RotationPending());
    QVERIFY(!QFileInfo::exists(ProgramFile(OldLogName)));
    QCOMPARE(fake::Notices().size(), 1);
    // April turns to May meanwhile: April's lines wait in the current log.
    PutProgramFile(CurrentLogName, AprilLines);
    RotateBlackBoxNow();
    FinishRotation();
    QCOMPARE(ProgramFileBytes(CurrentLogName), AprilLines);
    QCOMPARE(ProgramFileBytes(OldLogName + ".pending"), MarchLines);

    full.reset();
    QFile::remove(HistoryFolder());
    FinishRotation();
    QVERIFY(!RotationPending());
    QCOMPARE(FileBytes(HistoryFolder() + "/2026-03.Log"), MarchLines);
    QCOMPARE(ProgramFileBytes(OldLogName), MarchLines);
    RotateBlackBoxNow();
    FinishRotation();
    QCOMPARE(HistoryNames(), (QStringList{"2026-03.Log", "2026-04.Log"}));
    QCOMPARE(ProgramFileBytes(OldLogName), AprilLines);
    QCOMPARE(fake::Notices().size(), 1);
}

QTEST_MAIN(tst_Keep)
#include "tst_keep.moc"
