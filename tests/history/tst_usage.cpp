// SPDX-License-Identifier: MIT
// Connected time read back from the logs: splitting, de-duplication, damaged lines,
// ranges, the counters of ORV.DAT, and the CSV and JSON read back. Bytes read back from the
// data files beside them: per day and month, the running month over a kept copy, ranges,
// damaged and unreadable files, and the reports' byte columns.

#include "core/record_bytes.h"
#include "data/datafile.h"
#include "history/logline.h"
#include "history/usage.h"
#include "platform/fake/fake.h"
#include "support/files.h"

#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Files = QMap<QString, QByteArray>;

// "2024-03-31 600 1" per period, one a line, as the periods come; with `bytes`, received
// and sent after them: "2024-04-02 5400 1 4000 500".
QStringList PeriodRows(const UsageTotals& totals, bool bytes = false)
{
    // Rows are built in the order the periods come, so a comparison with an expected list also
    // checks that order.
    QStringList rows;
    for (const UsagePeriod& period : totals.periods) {
        // The name comes from the totals' own grouping, so one helper gives "2024-03-31" rows by
        // day and "2024-03" rows by month.
        QString row = QStringLiteral("%1 %2 %3")
                          .arg(PeriodName(period, totals.by))
                          .arg(period.seconds)
                          .arg(period.connections);
        // Bytes are added only on request, so time-only checks compare three fields and byte
        // checks compare five.
        if (bytes)
            row += QStringLiteral(" %1 %2").arg(period.received).arg(period.sent);
        rows << row;
    }
    return rows;
}

// This is the five-field form, used wherever received and sent bytes must match as well.
QStringList FullRows(const UsageTotals& totals)
{
    return PeriodRows(totals, true);
}

void PutFiles(const QString& folder, const Files& files)
{
    // The history subfolder is made even when no file lands in it. That is why the case that puts
    // a file at the name history removes that folder first.
    QDir().mkpath(folder + QStringLiteral("/history"));
    // Files is a QMap, so files are written in key order. Keys such as "history/2024-03.Log" find
    // their folder already made.
    for (auto it = files.begin(); it != files.end(); ++it)
        PutFile(folder + QLatin1Char('/') + it.key(), it.value());
}

// This lists every entry below the folder, hidden ones included, with its size, so a read can be
// shown to have made or resized nothing.
QStringList FolderListing(const QString& folder)
{
    QStringList listing;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        listing << it.next() + QLatin1Char(' ') + QString::number(QFileInfo(it.filePath()).size());
    // The listing is sorted so that two listings compare equal whatever order the iterator walked
    // the tree in.
    listing.sort();
    return listing;
}

// The line starts at 23:50 and runs 1200 seconds. It puts 600 seconds on March 31 and 600 on April
// 1, and many expectations below rest on that split.
const QByteArray MidnightLine = "- 03-31-2024   23:50:00   00:10:00   20 min 0 sec.\r\n";
// 90 minutes are 5400 seconds, all on April 2.
const QByteArray AprilLine = "- 04-02-2024   10:00:00   11:30:00   90 min 0 sec.\r\n";
// Each value is one way the unreadable-file cases spoil a path: a folder, a file, mode 0, a
// failing read, a foreign file, an oversized file, a pipe, or two kinds of link.
enum class Unreadable { Folder, File, Locked, ReadFails, NotOurs, TooBig, Pipe, LinkToNothing, LinkToFolder };

// April 2024 as Orvane.data holds it while running: its month line is the provider's figure,
// above the sum of its days (5000 and 700).
const QByteArray RunningApril = "Orvane data 1\n"
                                "counting-day 2024-04-02\n"
                                "month 2024-04 9000 900\n"
                                "day 2024-04-01 1000 200\n"
                                "day 2024-04-02 4000 500\n"
                                "session 10 10\n"
                                "last-day 1000 200\n"
                                "warned 0 0 0\n";
// A copy of April kept before the clock was set back and the month turned again.
const QByteArray StaleApril = "Orvane data 1\n"
                              "month 2024-04 100 10\n"
                              "day 2024-04-01 100 10\n";
// Its month line equals the sum of its days (1000 + 2000 and 100 + 200), unlike RunningApril's.
const QByteArray KeptMarch = "Orvane data 1\n"
                             "month 2024-03 3000 300\n"
                             "day 2024-03-30 1000 100\n"
                             "day 2024-03-31 2000 200\n";

// The asterisk marks a connection stopped by a quit. It adds 30 seconds on April 3.
const QByteArray StoppedLine = "- 04-03-2024   09:00:00   09:00:30   0 min 30 sec. *\r\n";

} // namespace

// This is needed so that Unreadable can be a QTest column type and be fetched with QFETCH.
Q_DECLARE_METATYPE(Unreadable)

class tst_Usage : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init before each test function, so every test starts from a reset fake
    // platform.
    void init();
    // Each slot ending in _data supplies the rows that its namesake runs once per row.
    void logLine_data();
    void logLine();
    void impossibleLinesAreDamaged_data();
    void impossibleLinesAreDamaged();
    void linesAcrossBlocksAndPastTheBound_data();
    void linesAcrossBlocksAndPastTheBound();
    void decadesApartTakeSeveralPasses();
    void unreadableFilesAreNamed_data();
    void unreadableFilesAreNamed();
    void cacheReadsOnlyChangedLogs();
    void totals_data();
    void totals();
    void dataTotals_data();
    void dataTotals();
    void dataChangesAreReadThroughTheCache();
    void textTable_data();
    void textTable();
    void twoYearsOfMonths();
    void counters_data();
    void counters();
    void missingFolderFindsNothingAndMakesNothing();
    void onlyRegularFilesAreRead();
    void csvAndJsonReadBack_data();
    void csvAndJsonReadBack();
    void hoursText_data();
    void hoursText();
};

// The platform's date, 2026-03-15, bounds the years a line may start in.
void tst_Usage::init()
{
    // This puts the fake platform back to its reset state, the date used for the year bounds
    // included.
    fake::Reset();
}

void tst_Usage::logLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("start"); // "" when the line is refused
    // The expected duration is compared only for lines that are read.
    QTest::addColumn<qint64>("seconds");

    // 30 min 45 sec gives 30 × 60 + 45 = 1845 seconds.
    QTest::newRow("written") << QByteArray("- 03-15-1996   21:04:10   21:34:55   30 min 45 sec.")
                             << "1996-03-15T21:04:10" << qint64(1845);
    // A single space then an asterisk after "sec." is accepted. The glued form among the refused
    // lines is not.
    QTest::newRow("stopped by a quit") << QByteArray("- 03-15-1996   21:04:10   21:04:11   0 min 1 sec. *")
                                       << "1996-03-15T21:04:10" << qint64(1);
    // Leading spaces, trailing spaces and a lone CR around the line are tolerated.
    QTest::newRow("CR LF and spaces around")
        << QByteArray("  - 12-31-2024   23:59:59   00:00:00   0 min 1 sec.  \r") << "2024-12-31T23:59:59"
        << qint64(1);
    // The minute count is not capped at 99. The seconds are 7400 × 60 + 5 = 444005, taken from the
    // count and not from the two times.
    QTest::newRow("counters past 99:59:59")
        << QByteArray("- 01-02-2024   10:00:00   05:20:05   7400 min 5 sec.") << "2024-01-02T10:00:00"
        << qint64(444005);
    // 35791394 × 60 + 7 = 2147483647, the largest 32-bit signed value, so this is the longest
    // duration accepted.
    QTest::newRow("nine digits of minutes")
        << QByteArray("- 01-02-2024   10:00:00   10:00:00   35791394 min 7 sec.") << "2024-01-02T10:00:00"
        << qint64(2147483647);
    // Each of these lines breaks one rule of the format. Examples are one second over 32 bits,
    // seconds of 60 or more, wrong spacing, a missing or glued mark, February 30, hour 24, minute
    // 61, a negative count, two records on one line, and an empty line.
    const QList<QByteArray> refused = {
        "- 01-02-2024   10:00:00   10:00:00   35791394 min 8 sec.", // past a 32-bit count
        "- 01-02-2024   10:00:00   10:00:00   1234567890 min 0 sec.",
        "- 01-02-2024   10:00:00   10:01:00   1 min 60 sec.",
        "- 01-02-2024   10:00:00   10:01:00   1 min 100 sec.",
        "- 01-02-2024   10:00:00   10:01:00     1 min 0 sec.",
        "- 01-02-2024   10:00:00   10:01:00 1 min 0 sec.",
        "- 01-02-2024   10:00:00   10:01:00   1 min 0 sec",
        "- 01-02-2024   10:00:00   10:01:00   1 min 0 sec. * x",
        "- 01-02-2024   10:00:00   10:01:00   1 min 0 sec.*",
        "- 01-02-2024   10:00:00   10:01:00   min 0 sec.",
        "- 1-02-2024   10:00:00   10:01:00   1 min 0 sec.",
        "- 01-02-24   10:00:00   10:01:00   1 min 0 sec.",
        "- 02-30-2024   10:00:00   10:01:00   1 min 0 sec.",
        "- 01-02-2024   24:00:00   10:01:00   1 min 0 sec.",
        "- 01-02-2024   10:00:00   10:61:00   1 min 0 sec.",
        "- 01-02-2024  10:00:00   10:01:00   1 min 0 sec.",
        "-01-02-2024   10:00:00   10:01:00   1 min 0 sec.",
        "- 01-02-2024   10:00:00   10:01:00   -1 min 0 sec.",
        "- 01-02-2024   10:00:00   10:01:00   1 min 0 sec. - 01-02-2024   10:00:00",
        "",
    };
    // Each refused line becomes its own row, named by its text. An empty start marks it as
    // refused, and its seconds are never compared.
    for (const QByteArray& line : refused)
        QTest::newRow(line.constData()) << line << "" << qint64(0);
}

// The hand-made reader takes exactly what the line format allows.
void tst_Usage::logLine()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, start);
    LoggedConnection connection;
    // ParseLogLine reports success and fills the connection only when the whole line fits the
    // format.
    const bool read = ParseLogLine(line, connection);
    // A line must be read exactly when a start is expected. Refused lines must not come back as
    // read.
    QCOMPARE(read, !start.isEmpty());
    if (read) {
        // The start is rebuilt from the day plus startSecond, the seconds since midnight. For
        // example, 21:04:10 is 75850 seconds.
        QCOMPARE(QDateTime(connection.day, QTime(0, 0).addSecs(connection.startSecond)).toString(Qt::ISODate),
                 start);
        // QTEST compares with the current row's "seconds" column.
        QTEST(connection.seconds, "seconds");
    }
}

void tst_Usage::impossibleLinesAreDamaged_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("possible");
    // The fake date is 2026-03-15, so year 9999 is far beyond any start allowed.
    QTest::newRow("year 9999") << QByteArray("- 01-02-9999   10:00:00   10:01:00   1 min 0 sec.") << false;
    // Starts may fall no later than the year after the fake date's. 2028 is refused and the last
    // day of 2027 is accepted.
    QTest::newRow("two years ahead") << QByteArray("- 01-01-2028   10:00:00   10:01:00   1 min 0 sec.")
                                     << false;
    QTest::newRow("next year") << QByteArray("- 12-31-2027   10:00:00   10:01:00   1 min 0 sec.") << true;
    // 1980 is the first year accepted. December 31, 1979 is one day too early.
    QTest::newRow("before 1980") << QByteArray("- 12-31-1979   10:00:00   10:01:00   1 min 0 sec.") << false;
    QTest::newRow("1980") << QByteArray("- 01-01-1980   10:00:00   10:01:00   1 min 0 sec.") << true;
    // This line reads, as the logLine cases show, but decades of duration are refused here.
    QTest::newRow("decades long") << QByteArray("- 01-02-2024   10:00:00   10:00:00   35791394 min 7 sec.")
                                  << false;
    // 31 days are 31 × 1440 = 44640 minutes. One more second makes the line damaged.
    QTest::newRow("a second past 31 days")
        << QByteArray("- 01-02-2024   10:00:00   10:00:01   44640 min 1 sec.") << false;
    QTest::newRow("31 days") << QByteArray("- 01-02-2024   10:00:00   10:00:00   44640 min 0 sec.") << true;
}

// A line that reads but cannot be true counts as damaged, not as years of use.
void tst_Usage::impossibleLinesAreDamaged()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, possible);
    // The temporary folder and everything in it are removed when the test returns.
    QTemporaryDir folder;
    // AprilLine comes first so that one good connection is always counted beside the line under
    // test.
    PutFiles(folder.path(), {{"BlackBox.Log", AprilLine + line + "\r\n"}});

    // Null dates leave the range open at both ends, as the rows with an empty from and to show.
    const UsageTotals totals = ReadUsage(folder.path(), {}, {}, UsageGrouping::Month);

    // A possible line adds a second connection. An impossible one leaves AprilLine alone and
    // counts as one damaged line.
    QCOMPARE(totals.connections, possible ? 2 : 1);
    QCOMPARE(totals.damagedLines, possible ? 0 : 1);
    // 5400 is AprilLine's own time, which proves the refused line added no seconds at all.
    if (!possible)
        QCOMPARE(totals.seconds, qint64(5400));
}

void tst_Usage::linesAcrossBlocksAndPastTheBound_data()
{
    QTest::addColumn<QByteArray>("before"); // what comes before 3000 good lines
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<int>("damaged");
    QTest::newRow("nothing else") << QByteArray() << QByteArray() << 0;
    // 1 << 20 is 1048576 bytes of 'x' with no "- ", so the line can only count as damaged.
    QTest::newRow("a line of 1 MB") << QByteArray(1 << 20, 'x') + "\n" << QByteArray() << 1;
    // The content is a valid StoppedLine, but the padding makes it longer than LongestLogLine. It
    // is skipped whole as damaged.
    QTest::newRow("a good line padded past the bound")
        << StoppedLine.trimmed() + QByteArray(LongestLogLine, ' ') + "\n"
        << QByteArray() << 1;
    // Padded to exactly LongestLogLine bytes, the line is still read and adds one connection.
    QTest::newRow("a good line padded up to the bound")
        << StoppedLine.trimmed() + QByteArray(LongestLogLine - StoppedLine.trimmed().size(), ' ') + "\n"
        << QByteArray() << 0;
    // 2 << 20 is two MiB with no line end before end of file. It still counts as one damaged line.
    QTest::newRow("2 MB without a line end at the end") << QByteArray() << QByteArray(2 << 20, 'x') << 1;
}

// Lines are whole whatever block of the file they straddle; one past the bound is skipped
// whole and the reading goes on at the next line end.
void tst_Usage::linesAcrossBlocksAndPastTheBound()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QByteArray lines = before;
    const QDate first(2024, 1, 1);
    // There are ten lines a day, at hours 10 to 19, over 300 days from 2024-01-01. Each start is
    // distinct, so none is dropped as a duplicate.
    for (int i = 0; i < 3000; ++i) {
        const QDate day = first.addDays(i / 10);
        lines += "- " + day.toString("MM-dd-yyyy").toLatin1() + "   " +
                 QTime(10 + i % 10, 0).toString("HH:mm:ss").toLatin1() + "   00:00:00   " +
                 QByteArray::number(i % 50) + " min 1 sec.\r\n";
    }
    QTemporaryDir folder;
    PutFiles(folder.path(), {{"BlackBox.Log", lines + after}});

    const UsageTotals totals = ReadUsage(folder.path(), {}, {}, UsageGrouping::Month);

    QFETCH(int, damaged);
    // One more connection is expected only when the leading text is itself a log line and nothing
    // was damaged.
    QCOMPARE(totals.connections, 3000 + (before.startsWith("- ") && damaged == 0 ? 1 : 0));
    QCOMPARE(totals.damagedLines, damaged);
}

// Starts decades apart do not fit one pass: each pass reads again only the logs that hold
// older starts, and a line in two logs still counts once.
void tst_Usage::decadesApartTakeSeveralPasses()
{
    QByteArray lines;
    // There are ten lines, 1981 to 2026 in steps of five. Each runs 7200 seconds from 23:00 on
    // December 31, half in each year.
    for (int year = 1981; year <= 2026; year += 5)
        lines += "- 12-31-" + QByteArray::number(year) + "   23:00:00   01:00:00   120 min 0 sec.\r\n";
    const QByteArray recent = "- 03-01-2026   10:00:00   10:01:00   1 min 0 sec.\r\n";
    QTemporaryDir folder;
    // The same ten lines stand in both logs. Only the current log adds the recent line, so the
    // count is 11, not 21.
    PutFiles(folder.path(), {{"OldBBox.Log", lines}, {"BlackBox.Log", recent + lines}});

    const UsageTotals totals = ReadUsage(folder.path(), {}, {}, UsageGrouping::Month);
    QCOMPARE(totals.connections, 11);
    // Ten crossings of 7200 seconds plus the recent line's 60 seconds.
    QCOMPARE(totals.seconds, 10 * 7200 + 60);
    QCOMPARE(totals.periods.size(), 21); // December and January of each year, and March 2026
    QCOMPARE(totals.damagedLines, 0);

    // The 2016 line reaches the range through its January 1, 2017 half, and the 2021 line through
    // both of its halves.
    const UsageTotals since =
        ReadUsage(folder.path(), QDate(2017, 1, 1), QDate(2022, 1, 1), UsageGrouping::Day);
    QCOMPARE(PeriodRows(since), (QStringList{"2017-01-01 3600 1", "2021-12-31 3600 1", "2022-01-01 3600 1"}));
}

void tst_Usage::unreadableFilesAreNamed_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Unreadable>("made"); // a folder or a file in its place, or no right to read it
    QTest::addColumn<int>("connections");
    // Two connections mean both the kept February log and the old log were read. One means the
    // spoiled path took one of them away.
    QTest::newRow("the log is a folder") << "BlackBox.Log" << Unreadable::Folder << 2;
    QTest::newRow("a kept month is a folder") << "history/2024-03.Log" << Unreadable::Folder << 2;
    QTest::newRow("ORV.DAT is a folder") << "ORV.DAT" << Unreadable::Folder << 2;
    // The history folder is replaced by a file holding AprilLine. The kept February log goes with
    // the folder, and the file is not read as a log.
    QTest::newRow("history is a file") << "history" << Unreadable::File << 1;
    QTest::newRow("the old log may not be read") << "OldBBox.Log" << Unreadable::Locked << 1;
    QTest::newRow("history may not be listed") << "history" << Unreadable::Locked << 1;
    // ORV.DAT and the data files hold no connections, so spoiling them leaves both counts at 2.
    QTest::newRow("ORV.DAT may not be read") << "ORV.DAT" << Unreadable::Locked << 2;
    QTest::newRow("the log's read fails") << "BlackBox.Log" << Unreadable::ReadFails << 2;
    QTest::newRow("a kept data month is a folder") << "history/2024-03.Data" << Unreadable::Folder << 2;
    QTest::newRow("Orvane.data may not be read") << "Orvane.data" << Unreadable::Locked << 2;
    QTest::newRow("Orvane.data is not ours") << "Orvane.data" << Unreadable::NotOurs << 2;
    QTest::newRow("a kept data month is too big") << "history/2024-03.Data" << Unreadable::TooBig << 2;
    // Whatever else can stand at a kept month's name: named, never passed over in silence.
    for (const QString kept : {"history/2024-03.Log", "history/2024-03.Data"}) {
        const QByteArray month = kept.toUtf8();
        // addRow takes a printf format, so each row name carries the path it spoils.
        QTest::addRow("%s is a pipe", month.constData()) << kept << Unreadable::Pipe << 2;
        QTest::addRow("%s is a link to nothing", month.constData()) << kept << Unreadable::LinkToNothing << 2;
        QTest::addRow("%s is a link to a folder", month.constData()) << kept << Unreadable::LinkToFolder << 2;
        QTest::addRow("%s may not be read", month.constData()) << kept << Unreadable::Locked << 2;
    }
}

// What is there but cannot be read is named, and the rest is read all the same.
void tst_Usage::unreadableFilesAreNamed()
{
    QFETCH(QString, name);
    QFETCH(Unreadable, made);
    QTemporaryDir data;
    PutFiles(data.path(), {{"history/2024-02.Log", MidnightLine}, {"OldBBox.Log", AprilLine}});
    // This is the path spoiled for this row. The error message must name it in full.
    const QString path = data.path() + QLatin1Char('/') + name;
    if (made == Unreadable::Folder) {
        // mkpath makes a folder at the name, and its parents when needed.
        QVERIFY(QDir().mkpath(path));
    } else if (made == Unreadable::File) {
        // PutFiles already made history as a folder, so it is removed, with the kept log inside,
        // before a file takes its name.
        QVERIFY(QDir(path).removeRecursively());
        PutFile(path, AprilLine);
    } else if (made == Unreadable::ReadFails) {
        // A regular file that opens, whose first read fails with EIO.
        QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), path));
    } else if (made == Unreadable::NotOurs) {
        // The file opens with a different heading from the one every data sample here starts with.
        PutFile(path, "[General]\nmonth 2024-03 1 1\n");
    } else if (made == Unreadable::TooBig) {
        // Our heading and lines, but more than a month could ever hold.
        PutFile(path, KeptMarch + QByteArray(LargestDataFile, '\n'));
    } else if (made == Unreadable::Pipe) {
        // Nothing ever writes to it: a read would wait forever.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (made == Unreadable::LinkToNothing) {
        // The link points at a name that is never created.
        QVERIFY(QFile::link(data.path() + QStringLiteral("/gone"), path));
    } else if (made == Unreadable::LinkToFolder) {
        QVERIFY(QDir(data.path()).mkdir(QStringLiteral("elsewhere")));
        // The link points at a real folder, so following it yields a folder, not a file.
        QVERIFY(QFile::link(data.path() + QStringLiteral("/elsewhere"), path));
    } else {
        // This branch is the Locked case, which needs mode bits to be obeyed.
        if (::geteuid() == 0)
            QSKIP("root reads whatever the mode says");
        // Names with nothing yet at them get a 64-byte file, so that there is something to lock.
        if (!QFileInfo::exists(path))
            PutFile(path, QByteArray(64, '\0'));
        // Mode 0 takes away reading, and for history also listing.
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0), 0);
    }

    const UsageTotals totals = ReadUsage(data.path(), {}, {}, UsageGrouping::Day);
    if (made == Unreadable::Locked)
        ::chmod(QFile::encodeName(path).constData(), 0700);

    // Exactly one complaint is allowed. It starts with the full path and ": ", and QVERIFY2 prints
    // it when it does not.
    QCOMPARE(totals.unreadable.size(), 1);
    QVERIFY2(totals.unreadable.first().startsWith(path + QStringLiteral(": ")),
             qPrintable(totals.unreadable.first()));
    QTEST(totals.connections, "connections");
}

// Rewrites a file behind the cache's back: other bytes, as many of them, the same time.
void ChangeInPlace(const QString& path, const QByteArray& from, const QByteArray& to)
{
    // The modification time is kept so it can be put back after the rewrite.
    const QDateTime written = QFileInfo(path).lastModified();
    QByteArray bytes = FileBytes(path);
    // Equal lengths keep the size the same, so both size and time match what a cache saw before.
    QVERIFY(bytes.contains(from) && from.size() == to.size());
    PutFile(path, bytes.replace(from, to));
    QFile file(path);
    // setFileTime needs an open file. The time written earlier is restored over the one the
    // rewrite left.
    QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(written, QFileDevice::FileModificationTime));
}

// With a cache, a read of the same range takes the unchanged logs from it and reads again
// only those whose size or time changed, and a log too big to keep.
void tst_Usage::cacheReadsOnlyChangedLogs()
{
    QTemporaryDir folder;
    QByteArray big;
    // The same line is repeated 100000 times. It is one connection, but the file is too large for
    // the cache to keep.
    for (int i = 0; i < 100000; ++i)
        big += "- 02-01-2024   10:00:00   10:00:00   0 min 1 sec.\r\n"; // one connection, many copies
    // The kept March log and the current log each hold one "damaged" line. Their damaged count is
    // 1.
    PutFiles(folder.path(), {{"history/2024-03.Log", MidnightLine + "damaged\r\n"},
                             {"OldBBox.Log", big + MidnightLine + AprilLine},
                             {"BlackBox.Log", AprilLine + StoppedLine + "damaged\r\n"}});
    UsageCache cache;
    // The range is March and April by day. Passing the cache is what lets later reads take
    // unchanged logs from it.
    UsageQuery query{
        QDate(2024, 3, 1), QDate(2024, 4, 30), UsageGrouping::Day, QDate(2024, 5, 1), nullptr, &cache};
    // MidnightLine splits across March 31 and April 1. AprilLine and StoppedLine fill April 2 and
    // 3, and the February lines fall outside the range.
    const QStringList rows{"2024-03-31 600 1", "2024-04-01 600 1", "2024-04-02 5400 1", "2024-04-03 30 1"};
    const UsageTotals first = ReadUsage(folder.path(), query);
    QCOMPARE(PeriodRows(first), rows);
    QCOMPARE(first.damagedLines, 1);
    QCOMPARE(cache.logs.size(), 2); // not the old log, past the lines a log may keep

    // Same size and same time: the cache keeps its earlier reading of the kept month, so the rows
    // below still show twenty minutes.
    ChangeInPlace(folder.path() + "/history/2024-03.Log", " 20 min ", " 10 min ");
    // The old log was never cached, so it is read again. April 2 falls to 80 minutes, or 4800
    // seconds.
    ChangeInPlace(folder.path() + "/OldBBox.Log", "   90 min ", "   80 min ");
    // The current log changes size, so it is read again and its new damaged line raises the count
    // to 2.
    PutFiles(folder.path(), {{"BlackBox.Log", AprilLine + StoppedLine + "damaged\r\nother damage\r\n"}});
    const UsageTotals second = ReadUsage(folder.path(), query);
    QCOMPARE(PeriodRows(second),
             (QStringList{"2024-03-31 600 1", "2024-04-01 600 1", "2024-04-02 4800 1", "2024-04-03 30 1"}));
    QCOMPARE(second.damagedLines, 2);

    // Another range does not take what was kept for this one.
    query.from = QDate(2024, 3, 2);
    QCOMPARE(PeriodRows(ReadUsage(folder.path(), query)),
             (QStringList{"2024-03-31 600 1", "2024-04-02 4800 1", "2024-04-03 30 1"}));
}

void tst_Usage::totals_data()
{
    QTest::addColumn<Files>("files");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("byMonth");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<int>("connections");
    QTest::addColumn<int>("damaged");

    const Files april{{"BlackBox.Log", MidnightLine + AprilLine + StoppedLine}};
    // The total is 600 + 600 + 5400 + 30 = 6630 seconds over three connections.
    QTest::newRow("midnight splits, stopped line counts")
        << april << ""
        << "" << false
        << QStringList{"2024-03-31 600 1", "2024-04-01 600 1", "2024-04-02 5400 1", "2024-04-03 30 1"}
        << qint64(6630) << 3 << 0;
    // The crossing connection counts in both months' rows but only once in the total of 3. April
    // is 600 + 5400 + 30 = 6030.
    QTest::newRow("by month the crossing counts in both months")
        << april << ""
        << "" << true << QStringList{"2024-03 600 1", "2024-04 6030 3"} << qint64(6630) << 3 << 0;
    // Only MidnightLine's second half and AprilLine fall in range: 600 + 5400 = 6000.
    QTest::newRow("range keeps only the part after midnight")
        << april << "2024-04-01"
        << "2024-04-02" << false << QStringList{"2024-04-01 600 1", "2024-04-02 5400 1"} << qint64(6000) << 2
        << 0;
    QTest::newRow("range keeps only the part before midnight")
        << april << ""
        << "2024-03-31" << false << QStringList{"2024-03-31 600 1"} << qint64(600) << 1 << 0;
    // 1680 minutes are 100800 seconds: 7200 before midnight, a full 86400 on May 2, and 7200 on
    // May 3.
    QTest::newRow("longer than a day spreads over three days")
        << Files{{"BlackBox.Log", "- 05-01-2024   22:00:00   02:00:00   1680 min 0 sec.\r\n"}} << ""
        << "" << false << QStringList{"2024-05-01 7200 1", "2024-05-02 86400 1", "2024-05-03 7200 1"}
        << qint64(100800) << 1 << 0;
    // MidnightLine stands in the kept month and in the old log. It counts once, so April has 600 +
    // 5400 = 6000.
    QTest::newRow("month kept and still the old log counts once")
        << Files{{"history/2024-03.Log", MidnightLine},
                 {"OldBBox.Log", MidnightLine},
                 {"BlackBox.Log", AprilLine}}
        << ""
        << "" << true << QStringList{"2024-03 600 1", "2024-04 6000 2"} << qint64(6600) << 2 << 0;
    // A second log kept for March is read too. Its shared line counts once and its own line adds
    // 60 seconds: 600 + 60 = 660.
    QTest::newRow("another log of a kept month, kept beside it, counts too, and once")
        << Files{{"history/2024-03.Log", MidnightLine},
                 {"history/2024-03.2.Log",
                  MidnightLine + "- 03-20-2024   10:00:00   10:01:00   1 min 0 sec.\r\n"}}
        << ""
        << "" << true << QStringList{"2024-03 660 2", "2024-04 600 1"} << qint64(1260) << 2 << 0;
    // The pending file and both logs repeat lines. Each line still counts once.
    QTest::newRow("a pending rotation and logs that are copied, not emptied")
        << Files{{"OldBBox.Log", MidnightLine},
                 {"OldBBox.Log.pending", MidnightLine + AprilLine},
                 {"BlackBox.Log", MidnightLine + AprilLine + StoppedLine}}
        << ""
        << "" << true << QStringList{"2024-03 600 1", "2024-04 6030 3"} << qint64(6630) << 3 << 0;
    // notes.Log is no month name and is not read. Months between November and February have no
    // rows at all.
    QTest::newRow("months with no file are simply absent")
        << Files{{"history/2023-11.Log", "- 11-05-2023   10:00:00   10:01:00   1 min 0 sec.\r\n"},
                 {"history/2024-02.Log", "- 02-29-2024   10:00:00   10:02:00   2 min 0 sec.\r\n"},
                 {"history/notes.Log", "- 01-01-2024   10:00:00   10:02:00   2 min 0 sec.\r\n"}}
        << ""
        << "" << true << QStringList{"2023-11 60 1", "2024-02 120 1"} << qint64(180) << 2 << 0;
    // Every line but AprilLine is refused, so one period of 5400 seconds remains.
    QTest::newRow("damaged lines skipped, each counted once")
        << Files{{"OldBBox.Log", "- 02-30-2024   10:00:00   10:01:00   1 min 0 sec.\r\n"
                                 "- 03-01-2024   10:00:00   10:01:00   1 min 75 sec.\r\n"
                                 "- 03-01-2024   25:00:00   10:01:00   1 min 0 sec.\r\n"
                                 "hand-written note\r\n"
                                 "\r\n"},
                 {"BlackBox.Log", "hand-written note\r\n" + AprilLine + "- 04-05-2024   10:0"}}
        << ""
        << "" << false << QStringList{"2024-04-02 5400 1"} << qint64(5400) << 1 << 5;
    // Two spaces before the count, the width a minus sign would leave, are accepted with a bare
    // LF. The last line has no line end and still reads.
    QTest::newRow("a line without its CR, a negative count's spacing")
        << Files{{"BlackBox.Log", "- 04-02-2024   10:00:00   10:00:00  0 min 0 sec.\n"
                                  "- 04-03-2024   10:00:00   10:00:07   0 min 7 sec."}}
        << ""
        << "" << false << QStringList{"2024-04-02 0 1", "2024-04-03 7 1"} << qint64(7) << 2 << 0;
    // With no files there are no rows and every total is zero.
    QTest::newRow("no logs") << Files{} << ""
                             << "" << false << QStringList{} << qint64(0) << 0 << 0;
}

namespace {

// The row's files, put in a folder of their own, read over the row's range and grouping.
UsageTotals ReadRowFiles()
{
    // QFETCH in a helper reads the current row of the test function that calls it.
    QFETCH(Files, files);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, byMonth);
    QTemporaryDir folder;
    // The folder is removed when the helper returns. The totals are returned by value and outlive
    // it.
    PutFiles(folder.path(), files);
    // An empty string parses to a null QDate, which leaves that end of the range open.
    return ReadUsage(folder.path(), QDate::fromString(from, Qt::ISODate), QDate::fromString(to, Qt::ISODate),
                     byMonth ? UsageGrouping::Month : UsageGrouping::Day);
}

} // namespace

void tst_Usage::totals()
{
    const UsageTotals totals = ReadRowFiles();

    QTEST(PeriodRows(totals), "rows");
    QTEST(totals.seconds, "seconds");
    QTEST(totals.connections, "connections");
    QTEST(totals.damagedLines, "damaged");
}

void tst_Usage::dataTotals_data()
{
    QTest::addColumn<Files>("files");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("byMonth");
    QTest::addColumn<QStringList>("rows"); // period, seconds, connections, received, sent
    QTest::addColumn<qint64>("received");
    QTest::addColumn<qint64>("sent");

    // Orvane.data alone, with no log, so only the byte columns carry values.
    const Files running{{"Orvane.data", RunningApril}};
    // By day, the days hold what was counted and the total the month's figure as well.
    QTest::newRow("data only, by day: the day lines")
        << running << ""
        << "" << false << QStringList{"2024-04-01 0 0 1000 200", "2024-04-02 0 0 4000 500"} << qint64(9000)
        << qint64(900);
    // By month the row takes the month line's 9000 and 900, not the days' 5000 and 700.
    QTest::newRow("data only, by month: the month line, not the sum of its days")
        << running << ""
        << "" << true << QStringList{"2024-04 0 0 9000 900"} << qint64(9000) << qint64(900);
    // With no data file the byte fields are present but zero.
    QTest::newRow("time only: no bytes")
        << Files{{"BlackBox.Log", MidnightLine + AprilLine}} << ""
        << "" << true << QStringList{"2024-03 600 1 0 0", "2024-04 6000 2 0 0"} << qint64(0) << qint64(0);
    // March 31 has time only. April's days have both time and bytes, matched by date.
    QTest::newRow("both, by day: a day of time and bytes, days of either")
        << Files{{"BlackBox.Log", MidnightLine + AprilLine}, {"Orvane.data", RunningApril}} << ""
        << "" << false
        << QStringList{"2024-03-31 600 1 0 0", "2024-04-01 600 1 1000 200", "2024-04-02 5400 1 4000 500"}
        << qint64(9000) << qint64(900);
    QTest::newRow("both, by month") << Files{{"BlackBox.Log", MidnightLine + AprilLine},
                                             {"Orvane.data", RunningApril}}
                                    << ""
                                    << "" << true
                                    << QStringList{"2024-03 600 1 0 0", "2024-04 6000 2 9000 900"}
                                    << qint64(9000) << qint64(900);
    // The kept April copy gives way to Orvane.data, which holds the same month.
    QTest::newRow("the running month wins over a stale kept copy, by day")
        << Files{{"history/2024-04.Data", StaleApril}, {"Orvane.data", RunningApril}} << ""
        << "" << false << QStringList{"2024-04-01 0 0 1000 200", "2024-04-02 0 0 4000 500"} << qint64(9000)
        << qint64(900);
    QTest::newRow("the running month wins over a stale kept copy, by month")
        << Files{{"history/2024-04.Data", StaleApril}, {"Orvane.data", RunningApril}} << ""
        << "" << true << QStringList{"2024-04 0 0 9000 900"} << qint64(9000) << qint64(900);
    // The totals add both month lines: 3000 + 9000 and 300 + 900.
    QTest::newRow("kept months and the running one side by side")
        << Files{{"history/2024-03.Data", KeptMarch}, {"Orvane.data", RunningApril}} << ""
        << "" << true << QStringList{"2024-03 0 0 3000 300", "2024-04 0 0 9000 900"} << qint64(12000)
        << qint64(1200);
    QTest::newRow("a range taking the whole month gives its month line")
        << running << "2024-04-01"
        << "2024-04-30" << true << QStringList{"2024-04 0 0 9000 900"} << qint64(9000) << qint64(900);
    // From April 2 only that day falls in range, so its day line's 4000 and 500 make both the row
    // and the totals.
    QTest::newRow("a range cutting a month gives its days in range")
        << running << "2024-04-02"
        << "" << true << QStringList{"2024-04 0 0 4000 500"} << qint64(4000) << qint64(500);
    // The counting day is April 2, and the range ends on April 1. Only the kept March 31 and the
    // running April 1 are read: 2000 + 1000 and 200 + 200.
    QTest::newRow("a range before the running day leaves it out")
        << Files{{"history/2024-03.Data", KeptMarch}, {"Orvane.data", RunningApril}} << "2024-03-31"
        << "2024-04-01" << false << QStringList{"2024-03-31 0 0 2000 200", "2024-04-01 0 0 1000 200"}
        << qint64(3000) << qint64(400);
    // These day lines are refused: a negative count, an extra field, April 31 and the scribble.
    // The month line still gives the totals.
    QTest::newRow("damaged lines are skipped, the rest read")
        << Files{{"Orvane.data", "Orvane data 1\n"
                                 "month 2024-04 9000 900\n"
                                 "day 2024-04-01 -1000 200\n"
                                 "day 2024-04-02 4000 500 7\n"
                                 "day 2024-04-31 1 1\n"
                                 "scribbled over\n"
                                 "day 2024-04-03 30 3\n"}}
        << ""
        << "" << false << QStringList{"2024-04-03 0 0 30 3"} << qint64(9000) << qint64(900);
    // The month line lacks its sent count. The days add up to 3000 and 300, and the name 2024-03
    // gives the month.
    QTest::newRow("a damaged month line: its days add up, the file's name names it")
        << Files{{"history/2024-03.Data", "Orvane data 1\n"
                                          "month 2024-03 3000\n"
                                          "day 2024-03-30 1000 100\n"
                                          "day 2024-03-31 2000 200\n"}}
        << ""
        << "" << true << QStringList{"2024-03 0 0 3000 300"} << qint64(3000) << qint64(300);
    // A day of zero bytes with no connection makes no row.
    QTest::newRow("a day without bytes is no period")
        << Files{{"Orvane.data", "Orvane data 1\nmonth 2024-04 0 0\nday 2024-04-01 0 0\n"}} << ""
        << "" << false << QStringList{} << qint64(0) << qint64(0);
    // Unlike a second kept log, a data file under such a name is not read.
    QTest::newRow("names that are no kept month are not read")
        << Files{{"history/2024-03.2.Data", KeptMarch}, {"history/notes.Data", KeptMarch}} << ""
        << "" << true << QStringList{} << qint64(0) << qint64(0);
}

void tst_Usage::dataTotals()
{
    const UsageTotals totals = ReadRowFiles();

    QTEST(FullRows(totals), "rows");
    QTEST(totals.received, "received");
    QTEST(totals.sent, "sent");
    // No data case may leave a complaint. On failure the complaints are printed.
    QVERIFY2(totals.unreadable.isEmpty(), qPrintable(totals.unreadable.join('\n')));
    QCOMPARE(totals.damagedLines, 0); // a data file's lines are not the logs' to count
}

// The data files are read at every read, the cache's logs or not, and the stamp follows
// them: a window that reads only on a new stamp shows new bytes.
void tst_Usage::dataChangesAreReadThroughTheCache()
{
    QTemporaryDir folder;
    PutFiles(folder.path(), {{"BlackBox.Log", AprilLine}, {"Orvane.data", RunningApril}});
    UsageCache cache;
    const UsageQuery query{
        QDate(2024, 3, 1), QDate(2024, 4, 30), UsageGrouping::Month, QDate(2024, 4, 2), nullptr, &cache};
    // The stamp is taken before any read. Reading must not change it.
    const QByteArray stamp = UsageStamp(folder.path(), query);
    QCOMPARE(FullRows(ReadUsage(folder.path(), query)), QStringList{"2024-04 5400 1 9000 900"});
    QCOMPARE(UsageStamp(folder.path(), query), stamp);

    QByteArray more = RunningApril;
    // The new month line is one byte longer, so the file changes in size as well as content.
    PutFiles(folder.path(),
             {{"Orvane.data", more.replace("month 2024-04 9000 900", "month 2024-04 19999 999")}});
    const QByteArray changed = UsageStamp(folder.path(), query);
    QVERIFY(changed != stamp);
    // The log comes from the cache, but the new month line shows: data files are read again.
    QCOMPARE(FullRows(ReadUsage(folder.path(), query)), QStringList{"2024-04 5400 1 19999 999"});

    PutFiles(folder.path(), {{"history/2024-03.Data", KeptMarch}});
    // A new kept data month changes the stamp as well.
    QVERIFY(UsageStamp(folder.path(), query) != changed);
    QCOMPARE(FullRows(ReadUsage(folder.path(), query)),
             (QStringList{"2024-03 0 0 3000 300", "2024-04 5400 1 19999 999"}));
}

// Two years kept month by month, one hour a day from 23:30, each hour split at midnight.
void tst_Usage::twoYearsOfMonths()
{
    QTemporaryDir folder;
    QDir().mkpath(folder.path() + QStringLiteral("/history"));
    const QDate first(2022, 1, 1);
    // This loop writes 24 months, one log per month under history.
    for (QDate month = first; month < first.addYears(2); month = month.addMonths(1)) {
        QByteArray lines;
        for (int day = 1; day <= month.daysInMonth(); ++day) {
            lines += "- " + QDate(month.year(), month.month(), day).toString("MM-dd-yyyy").toLatin1() +
                     "   23:30:00   00:30:00   60 min 0 sec.\r\n";
        }
        // The quoted parts of the format are literal text, so the name comes out as
        // /history/2022-01.Log.
        PutFile(folder.path() + month.toString("/'history'/yyyy-MM'.Log'"), lines);
    }

    const UsageTotals totals = ReadUsage(folder.path(), {}, {}, UsageGrouping::Month);

    // 2022 and 2023 have 365 days each, so there are 730 lines.
    QCOMPARE(totals.connections, 730);
    QCOMPARE(totals.seconds, 730 * 3600);
    QCOMPARE(totals.periods.size(), 25);                     // the last half hour falls on 2024-01-01
    // February gets 28 hours, less February 28's last half hour, plus January 31's last half hour:
    // 28 × 3600 = 100800.
    QCOMPARE(PeriodRows(totals).at(1), "2022-02 100800 29"); // 28 days, and Jan 31's last half hour
    QCOMPARE(PeriodRows(totals).last(), "2024-01 1800 1");
    const UsageTotals days =
        ReadUsage(folder.path(), QDate(2022, 6, 1), QDate(2022, 6, 30), UsageGrouping::Day);
    QCOMPARE(days.periods.size(), 30);
    QCOMPARE(days.seconds, 30 * 3600);
    QCOMPARE(days.connections, 31); // May 31's connection ends on June 1
}

void tst_Usage::counters_data()
{
    QTest::addColumn<bool>("withLimits");
    QTest::newRow("no limits") << false;
    QTest::newRow("limits set") << true;
}

void tst_Usage::counters()
{
    QFETCH(bool, withLimits);
    QTemporaryDir folder;
    StateRecord record;
    record.LastSessionTime = 600;
    record.DayTime = 3725;
    record.MonthTime = 7200;
    // -1 stands for no limit. The JSON case shows such a limit coming back as null.
    record.SessionLimit = withLimits ? 1800 : -1;
    // With limits set, a day limit of zero must come back as zero, not as "no limit".
    record.DayLimit = withLimits ? 0 : -1;
    record.MonthLimit = withLimits ? 360000 : -1;
    // The record is written in ORV.DAT's byte form. The same bytes are checked unchanged after the
    // read.
    const QByteArray bytes = WriteRecord(record);
    PutFile(folder.path() + QStringLiteral("/ORV.DAT"), bytes);

    const UsageCounters counters = ReadUsage(folder.path(), {}, {}, UsageGrouping::Day).counters;

    QVERIFY(counters.found);
    QCOMPARE(counters.session, 600);
    QCOMPARE(counters.day, 3725);
    QCOMPARE(counters.month, 7200);
    QCOMPARE(counters.sessionLimit, record.SessionLimit);
    QCOMPARE(counters.dayLimit, record.DayLimit);
    QCOMPARE(counters.monthLimit, record.MonthLimit);
    QCOMPARE(FileBytes(folder.path() + QStringLiteral("/ORV.DAT")), bytes);
}

void tst_Usage::missingFolderFindsNothingAndMakesNothing()
{
    QTemporaryDir parent;
    // The data folder is never made, so the read finds nothing at all.
    const QString missing = parent.path() + QStringLiteral("/data");
    const UsageTotals none = ReadUsage(missing, {}, {}, UsageGrouping::Day);
    QVERIFY(none.periods.isEmpty());
    QVERIFY(!none.counters.found);
    // Reading must not create the missing folder.
    QVERIFY(!QFileInfo::exists(missing));

    // A folder without ORV.DAT is left as it was: no record is made.
    PutFiles(parent.path(), {{"BlackBox.Log", AprilLine}});
    // The listing records names and sizes before the read. An equal listing after it shows no
    // ORV.DAT or other file was made.
    const QStringList before = FolderListing(parent.path());
    const UsageTotals totals = ReadUsage(parent.path(), {}, {}, UsageGrouping::Day);
    QCOMPARE(totals.connections, 1);
    QVERIFY(!totals.counters.found);
    QCOMPARE(FolderListing(parent.path()), before);
}

void tst_Usage::onlyRegularFilesAreRead()
{
    QTemporaryDir folder;
    PutFiles(folder.path(), {{"OldBBox.Log", AprilLine}});
    // A folder stands at a kept month's name.
    QVERIFY(QDir(folder.path()).mkpath("history/2024-03.Log"));
    // A pipe stands at the current log's name. Nothing writes to it, so reading it would block.
    QCOMPARE(::mkfifo(QFile::encodeName(folder.path() + "/BlackBox.Log").constData(), 0600), 0);
    // A pipe under a data file's name is never waited on either.
    QCOMPARE(::mkfifo(QFile::encodeName(folder.path() + "/Orvane.data").constData(), 0600), 0);

    const UsageTotals totals = ReadUsage(folder.path(), {}, {}, UsageGrouping::Day);

    // Only the old log's AprilLine is read.
    QCOMPARE(PeriodRows(totals), QStringList{"2024-04-02 5400 1"});
    // Each complaint's exact text is expected, in this order: the kept month, the log, then the
    // data file.
    const QStringList unreadable{folder.path() + "/history/2024-03.Log: is a folder",
                                 folder.path() + "/BlackBox.Log: not a regular file",
                                 folder.path() + "/Orvane.data: It is not a regular file"};
    QCOMPARE(totals.unreadable, unreadable);
}

void tst_Usage::csvAndJsonReadBack_data()
{
    QTest::addColumn<bool>("withData");
    QTest::addColumn<QStringList>("rows"); // the CSV's, after its header
    QTest::addColumn<qint64>("received");  // the JSON's total
    QTest::addColumn<qint64>("sent");
    QTest::newRow("no data: the byte columns are zeros")
        << false
        << QStringList{"2024-04-01,600,00:10:00,1,0,0", "2024-04-02,5400,01:30:00,1,0,0",
                       "2024-04-03,30,00:00:30,1,0,0"}
        << qint64(0) << qint64(0);
    QTest::newRow("data beside the time")
        << true
        << QStringList{"2024-04-01,600,00:10:00,1,1000,200", "2024-04-02,5400,01:30:00,1,4000,500",
                       "2024-04-03,30,00:00:30,1,0,0"}
        << qint64(9000) << qint64(900); // April from its first day: its month line in the total
}

void tst_Usage::csvAndJsonReadBack()
{
    QFETCH(bool, withData);
    QFETCH(QStringList, rows);
    QTemporaryDir folder;
    // The trailing damaged line gives damaged_lines 1 in the JSON.
    PutFiles(folder.path(), {{"BlackBox.Log", MidnightLine + AprilLine + StoppedLine + "damaged\r\n"}});
    if (withData)
        PutFiles(folder.path(), {{"Orvane.data", RunningApril}});
    StateRecord record;
    record.LastSessionTime = 30;
    record.DayTime = 90;
    record.MonthTime = 6030;
    record.DayLimit = 3600;
    // The session and month limits of -1 must come out as null in the JSON.
    record.SessionLimit = -1;
    record.MonthLimit = -1;
    PutFile(folder.path() + QStringLiteral("/ORV.DAT"), WriteRecord(record));
    // From April 1 with no end: MidnightLine's March half is left out, so the total is 600 + 5400
    // + 30 = 6030.
    const UsageTotals totals = ReadUsage(folder.path(), QDate(2024, 4, 1), {}, UsageGrouping::Day);

    QStringList csv = UsageCsv(totals).split(QLatin1Char('\n'));
    // The CSV ends with a line end, so splitting leaves an empty last piece.
    QCOMPARE(csv.takeLast(), QString()); // ends with its line end
    QCOMPARE(csv.takeFirst(), "period,seconds,hms,connections,received_bytes,sent_bytes");
    QCOMPARE(csv, rows);

    QJsonParseError error;
    const QJsonObject json = QJsonDocument::fromJson(UsageJson(totals), &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(json.value("from").toString(), "2024-04-01");
    // An open end comes out as null, not as an empty string.
    QVERIFY(json.value("to").isNull());
    QCOMPARE(json.value("by").toString(), "day");
    const QJsonArray periods = json.value("periods").toArray();
    QCOMPARE(periods.size(), 3);
    QCOMPARE(periods.at(1).toObject().value("period").toString(), "2024-04-02");
    QCOMPARE(periods.at(1).toObject().value("seconds").toInteger(), 5400);
    QCOMPARE(periods.at(1).toObject().value("connections").toInt(), 1);
    // Always there, as numbers, so that a reader need not ask whether data was counted.
    for (int index = 0; index < periods.size(); ++index) {
        const QStringList cells = rows.at(index).split(',');
        const QJsonObject period = periods.at(index).toObject();
        // The byte fields are JSON numbers, zero or not.
        QVERIFY(period.value("received_bytes").isDouble() && period.value("sent_bytes").isDouble());
        // Each period's bytes must equal the CSV's fifth and sixth cells for the same row.
        QCOMPARE(period.value("received_bytes").toInteger(), cells.at(4).toLongLong());
        QCOMPARE(period.value("sent_bytes").toInteger(), cells.at(5).toLongLong());
    }
    const QJsonObject total = json.value("total").toObject();
    QCOMPARE(total.value("seconds").toInteger(), 6030);
    QCOMPARE(total.value("connections").toInt(), 3);
    QVERIFY(total.value("received_bytes").isDouble() && total.value("sent_bytes").isDouble());
    QTEST(total.value("received_bytes").toInteger(), "received");
    QTEST(total.value("sent_bytes").toInteger(), "sent");
    const QJsonObject counters = json.value("counters").toObject();
    QVERIFY(counters.value("found").toBool());
    QCOMPARE(counters.value("session").toInt(), 30);
    QCOMPARE(counters.value("day").toInt(), 90);
    QCOMPARE(counters.value("month").toInt(), 6030);
    const QJsonObject limits = json.value("limits").toObject();
    // A limit of -1 becomes null, while the day limit of 3600 stays a number.
    QVERIFY(limits.value("session").isNull());
    QCOMPARE(limits.value("day").toInt(), 3600);
    QVERIFY(limits.value("month").isNull());
    QCOMPARE(json.value("damaged_lines").toInt(), 1);
}

void tst_Usage::textTable_data()
{
    QTest::addColumn<Files>("files");
    QTest::addColumn<bool>("byMonth");
    QTest::addColumn<QString>("text");

    // Every table ends with this note, since no case here writes an ORV.DAT.
    const QString noCounters = "\nNo counters found (ORV.DAT).\n";
    // With no data file the table has no Data column.
    QTest::newRow("no data: the table as it always was")
        << Files{{"BlackBox.Log", MidnightLine + AprilLine}} << true
        << "Month             Time  Connections\n"
           "2024-03       00:10:00            1\n"
           "2024-04       01:40:00            2\n"
           "Total         01:50:00            2\n" +
               noCounters;
    // 2000000000 + 1210000000 = 3210000000 bytes, shown as 3.21 GB in powers of 1000. March's zero
    // month still shows as 0 B.
    QTest::newRow("data: a column in SI units, zeros where none")
        << Files{{"BlackBox.Log", MidnightLine + AprilLine},
                 {"history/2024-03.Data", "Orvane data 1\nmonth 2024-03 0 0\n"},
                 {"Orvane.data", "Orvane data 1\nmonth 2024-04 2000000000 1210000000\n"}}
        << true
        << "Month             Time  Connections        Data\n"
           "2024-03       00:10:00            1         0 B\n"
           "2024-04       01:40:00            2     3.21 GB\n"
           "Total         01:50:00            2     3.21 GB\n" +
               noCounters;
    // A day with bytes but no logged connection still gets a row, with zero time.
    QTest::newRow("data without a connection")
        << Files{{"Orvane.data", "Orvane data 1\nmonth 2026-03 1500000 0\nday 2026-03-15 1500000 0\n"}}
        << false
        << "Day               Time  Connections        Data\n"
           "2026-03-15    00:00:00            0     1.50 MB\n"
           "Total         00:00:00            0     1.50 MB\n" +
               noCounters;
    // With no periods a placeholder line stands between the header and the zero total.
    QTest::newRow("nothing at all") << Files{} << false
                                    << "Day               Time  Connections\n"
                                       "(no connection found)\n"
                                       "Total         00:00:00            0\n" +
                                           noCounters;
}

void tst_Usage::textTable()
{
    QFETCH(Files, files);
    QFETCH(bool, byMonth);
    QTemporaryDir folder;
    PutFiles(folder.path(), files);
    const UsageTotals totals =
        ReadUsage(folder.path(), {}, {}, byMonth ? UsageGrouping::Month : UsageGrouping::Day);
    QTEST(UsageText(totals), "text");
}

void tst_Usage::hoursText_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "00:00:00";
    // 3 × 3600 + 25 × 60 + 7 = 12307 seconds.
    QTest::newRow("every field") << qint64(3 * 3600 + 25 * 60 + 7) << "03:25:07";
    // The hours are neither capped nor wrapped: 731 hours show as 731.
    QTest::newRow("past 99 hours") << qint64(731 * 3600 + 59) << "731:00:59";
}

void tst_Usage::hoursText()
{
    QFETCH(qint64, seconds);
    QTEST(HoursText(seconds), "text");
}

// The tests run without a GUI application object.
QTEST_GUILESS_MAIN(tst_Usage)
#include "tst_usage.moc"
