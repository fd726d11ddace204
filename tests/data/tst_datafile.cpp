// SPDX-License-Identifier: MIT
// The data counts' files: what is written reads back the same, and whatever else is found
// under their names (damage, a stranger's file, a pipe, a link, something huge) never stops
// the program, never hangs it and never gives a negative count.

#include "data/datafile.h"
#include "support/databytes_text.h"
#include "support/model_fixture.h"

#include <QFile>
#include <QTest>

#include <utility>

#include <sys/stat.h>

namespace {

// Each field gets its own value, so a round trip that drops or swaps a field fails. The month's
// received count of 9,000,000,000,000 lies beyond 32 bits. The kept days are the 1st and 14th and
// leave out the running day, the 15th.
DataCounts SampleCounts()
{
    DataCounts counts;
    counts.dayDate = QDate(2026, 3, 15);
    counts.month = QDate(2026, 3, 1);
    counts.session = {1, 2};
    counts.day = {3'000'000, 40'000};
    counts.monthTotal = {9'000'000'000'000LL, 500'000'000};
    counts.lastSession = {5, 6};
    counts.lastDay = {7, 8};
    counts.lastMonth = {9, 10};
    counts.days = {{QDate(2026, 3, 1), {11, 12}}, {QDate(2026, 3, 14), {13, 14}}};
    counts.warned = {false, true, true};
    return counts;
}

} // namespace

class TstDataFile : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test, so Options and Data start from their reset values and data counting
    // is off unless a test turns it on.
    void init() { ResetModelGlobals(); }

    void countsReadBackAsWritten();
    void runningFileReadsAsItsMonth();
    void damagedFiles_data();
    void damagedFiles();
    void loadingWhatIsNoFile_data();
    void loadingWhatIsNoFile();
    void nothingIsReadOrWrittenWhenOff();
};

void TstDataFile::countsReadBackAsWritten()
{
    // FormatDataCounts then ParseDataCounts must give back a DataCounts equal field for field, and
    // the parse must report the bytes as its own file.
    const DataCounts written = SampleCounts();
    DataCounts read;
    QVERIFY(ParseDataCounts(FormatDataCounts(written), read));
    QCOMPARE(read, written);
}

// A report reads the running month from the same file as a kept one: its running day is
// one of its days.
void TstDataFile::runningFileReadsAsItsMonth()
{
    DataMonth month;
    // ParseDataMonth reads a running counts file as a month.
    QVERIFY(ParseDataMonth(FormatDataCounts(SampleCounts()), month));
    QCOMPARE(month.month, QDate(2026, 3, 1));
    QCOMPARE(month.total, (DataBytes{9'000'000'000'000LL, 500'000'000}));
    // The month's days are the two kept days followed by the running day, the 15th, which carries
    // the day counts {3'000'000, 40'000}.
    const QList<DataDay> days{{QDate(2026, 3, 1), {11, 12}},
                              {QDate(2026, 3, 14), {13, 14}},
                              {QDate(2026, 3, 15), {3'000'000, 40'000}}};
    QCOMPARE(month.days, days);

    DataMonth kept;
    // A second round trip, through FormatDataMonth, keeps the same days and total.
    QVERIFY(ParseDataMonth(FormatDataMonth(month), kept));
    QCOMPARE(kept.days, days);
    QCOMPARE(kept.total, month.total);
}

void TstDataFile::damagedFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("ours");
    QTest::addColumn<DataBytes>("day");
    QTest::addColumn<DataBytes>("month");
    // The heading and counting day put the running day at 2026-03-15, so "day 2026-03-15" lines
    // land in counts.day.
    const QByteArray head = "Orvane data 1\ncounting-day 2026-03-15\n";
    // Only bytes without the heading make the parse return false; damaged lines after a heading
    // still return true.
    QTest::newRow("empty") << QByteArray() << false << DataBytes{} << DataBytes{};
    QTest::newRow("a stranger's file")
        << QByteArray("[Data]\nCount=true\n") << false << DataBytes{} << DataBytes{};
    QTest::newRow("heading only") << QByteArray("Orvane data 1\n") << true << DataBytes{} << DataBytes{};
    QTest::newRow("CR LF line ends") << QByteArray("Orvane data 1\r\ncounting-day 2026-03-15\r\n"
                                                   "day 2026-03-15 5 6\r\nmonth 2026-03 7 8\r\n")
                                     << true << DataBytes{5, 6} << DataBytes{7, 8};
    QTest::newRow("negative counts are skipped") << head + "day 2026-03-15 -5 6\nmonth 2026-03 7 -8\n"
                                                 << true << DataBytes{} << DataBytes{};
    // 9223372036854775808 is one past the largest qint64, so that day line is dropped whole, while
    // the month line at exactly the largest value is kept.
    QTest::newRow("counts past 2^63 are skipped")
        << head + "day 2026-03-15 9223372036854775808 1\nmonth 2026-03 9223372036854775807 0\n"
        << true << DataBytes{} << DataBytes{9223372036854775807LL, 0};
    // The day line with one number and the month line with three are skipped; only the later
    // complete day line gives {1, 1}.
    QTest::newRow("words missing or extra")
        << head + "day 2026-03-15 5\nmonth 2026-03 7 8 9\nday 2026-03-15 1 1\n"
        << true << DataBytes{1, 1} << DataBytes{};
    QTest::newRow("not numbers, not dates")
        << head + "day 2026-03-15 5x 6\nday 2026-02-30 1 1\nmonth 2026-13 1 1\nday 2026-03-15 0x10 1\n"
        << true << DataBytes{} << DataBytes{};
    QTest::newRow("a line far too long") << head + "day 2026-03-15 1 " + QByteArray(300, '1') + "\n"
                                         << true << DataBytes{} << DataBytes{};
    // Two lines for one day are summed: 1 + 10 and 2 + 20 give {11, 22}.
    QTest::newRow("the same day twice adds up") << head + "day 2026-03-15 1 2\nday 2026-03-15 10 20\n"
                                                << true << DataBytes{11, 22} << DataBytes{};
    // The length argument takes exactly 10 bytes, the leading NUL included. Those noise lines are
    // skipped, and the month line after them still reads {3, 4}.
    QTest::newRow("binary noise") << head + QByteArray("\0\xff\x01 day\n\n\n", 10) + "month 2026-03 3 4\n"
                                  << true << DataBytes{} << DataBytes{3, 4};
}

void TstDataFile::damagedFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, ours);
    QFETCH(DataBytes, day);
    QFETCH(DataBytes, month);
    // Default-constructed, so whatever a parse skips stays at DataBytes{} for the comparisons.
    DataCounts counts;
    QCOMPARE(ParseDataCounts(bytes, counts), ours);
    QCOMPARE(counts.day, day);
    QCOMPARE(counts.monthTotal, month);
}

// Loading with data counted: what cannot be read starts at nothing, is told once, and the
// next save puts a good file in its place where one can be.
void TstDataFile::loadingWhatIsNoFile_data()
{
    // "what" chooses what sits at DataFilePath() before loading; "told" is whether exactly one
    // notice is shown.
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("told");
    QTest::newRow("missing") << "missing" << false;
    QTest::newRow("named pipe") << "fifo" << true;
    QTest::newRow("folder") << "folder" << true;
    QTest::newRow("larger than any month") << "huge" << true;
    QTest::newRow("link to a good file") << "link" << false;
    QTest::newRow("dangling link") << "dangling" << true;
}

void TstDataFile::loadingWhatIsNoFile()
{
    QFETCH(QString, what);
    QFETCH(bool, told);
    Options.data.count = true;
    const QString path = DataFilePath();
    // A good file is written elsewhere, so the "link" case has a readable target. The "missing"
    // case creates nothing at the path.
    const QString good = ProgramFile(QStringLiteral("elsewhere.data"));
    PutFile(good, FormatDataCounts(SampleCounts()));
    if (what == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (what == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(path));
    else if (what == QLatin1String("huge"))
        PutFile(path, "Orvane data 1\n" + QByteArray(LargestDataFile, '\n'));
    else if (what == QLatin1String("link"))
        QVERIFY(QFile::link(good, path));
    else if (what == QLatin1String("dangling"))
        QVERIFY(QFile::link(ProgramFile(QStringLiteral("gone")), path));

    LoadDataCounts();
    // A missing file and a link to a good file give no notice; each of the other cases gives
    // exactly one.
    QCOMPARE(fake::Notices().size(), told ? 1 : 0);
    DataCounts started = SampleCounts(); // a start begins a new session
    // std::exchange moves the read session {1, 2} into lastSession and leaves session empty.
    started.lastSession = std::exchange(started.session, {});
    // Only the followed link yields counts; every other case must leave Data at its default.
    if (what == QLatin1String("link"))
        QCOMPARE(Data, started);
    else
        QCOMPARE(Data, DataCounts{});
}

void TstDataFile::nothingIsReadOrWrittenWhenOff()
{
    // Options.data.count is still off from init, so LoadDataCounts must ignore this readable file.
    PutFile(DataFilePath(), FormatDataCounts(SampleCounts()));
    LoadDataCounts();
    QCOMPARE(Data, DataCounts{});
    // The file is removed first, so its absence afterwards shows that SaveDataCounts wrote
    // nothing.
    QFile::remove(DataFilePath());
    Data = SampleCounts();
    SaveDataCounts();
    QVERIFY(!QFile::exists(DataFilePath()));
}

QTEST_GUILESS_MAIN(TstDataFile)
#include "tst_datafile.moc"
