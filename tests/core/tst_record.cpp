// SPDX-License-Identifier: MIT
// ORV.DAT byte for byte: the layout of the field table, reading back what was written,
// and records that are cut, overlong or not records at all.

#include "core/record_file.h"
#include "support/model_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTest>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// The field table, spelt out independently of the writer under test.
QByteArray LittleEndian(quint32 value, int bytes)
{
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    return out;
}

QByteArray Le16(qint16 value)
{
    return LittleEndian(static_cast<quint16>(value), 2);
}

QByteArray Le32(qint32 value)
{
    return LittleEndian(static_cast<quint32>(value), 4);
}

QByteArray Text(const QByteArray& latin1)
{
    return Le16(static_cast<qint16>(latin1.size())) + latin1;
}

// Every field holds a value of its own, so that a swapped, shifted or narrowed field
// shows.
StateRecord DistinctRecord()
{
    StateRecord r;
    r.BlackBox = QStringLiteral("OFF");
    r.EraseMonthly = QStringLiteral("ON");
    r.MonthNumber = 11;
    r.DayDate = QStringLiteral("11-30-1999");
    r.MonthTime = 359999;
    r.DayTime = 86399;
    r.WindowLeft = -15;
    r.WindowTop = 0x01020304;
    r.OnTop = QStringLiteral("ON");
    r.AskOnConnect = QStringLiteral("OFF");
    r.ComPort = QStringLiteral("COM4");
    r.SessionLimit = -1;
    r.DayLimit = 3600;
    r.MonthLimit = 0;
    r.SessionWarned = 1;
    r.DayWarned = 0;
    r.MonthWarned = 1;
    r.LastSessionTime = 125;
    r.LastDayTime = 7322;
    r.LastMonthTime = -2;
    r.TipTimer = 4;
    r.Reserved1 = QStringLiteral("caf\u00e9");
    r.Reserved2 = QString();
    return r;
}

QByteArray DistinctRecordBytes()
{
    return Text("OFF") + Text("ON") + Le16(11) + Text("11-30-1999") + Le32(359999) + Le32(86399) + Le32(-15) +
           Le32(0x01020304) + Text("ON") + Text("OFF") + Text("COM4") + Le32(-1) + Le32(3600) + Le32(0) +
           Le16(1) + Le16(0) + Le16(1) + Le32(125) + Le32(7322) + Le32(-2) + Le32(4) + Text("caf\xe9") +
           Text("");
}

// What every field holds before a read, to tell a field that was read from one that
// kept its value.
StateRecord Sentinel()
{
    StateRecord r;
    r.BlackBox = r.EraseMonthly = r.DayDate = r.OnTop = QStringLiteral("old");
    r.AskOnConnect = r.ComPort = r.Reserved1 = r.Reserved2 = QStringLiteral("old");
    r.MonthNumber = r.SessionWarned = r.DayWarned = r.MonthWarned = 77;
    r.MonthTime = r.DayTime = r.WindowLeft = r.WindowTop = 777;
    r.SessionLimit = r.DayLimit = r.MonthLimit = 777;
    r.LastSessionTime = r.LastDayTime = r.LastMonthTime = r.TipTimer = 777;
    return r;
}

// The first `count` fields from `read`, the rest from `kept`.
StateRecord FirstFields(const StateRecord& read, const StateRecord& kept, int count)
{
    using Copy = std::function<void(StateRecord&, const StateRecord&)>;
    const QList<Copy> fields = {
        [](auto& a, auto& b) { a.BlackBox = b.BlackBox; },
        [](auto& a, auto& b) { a.EraseMonthly = b.EraseMonthly; },
        [](auto& a, auto& b) { a.MonthNumber = b.MonthNumber; },
        [](auto& a, auto& b) { a.DayDate = b.DayDate; },
        [](auto& a, auto& b) { a.MonthTime = b.MonthTime; },
        [](auto& a, auto& b) { a.DayTime = b.DayTime; },
        [](auto& a, auto& b) { a.WindowLeft = b.WindowLeft; },
        [](auto& a, auto& b) { a.WindowTop = b.WindowTop; },
        [](auto& a, auto& b) { a.OnTop = b.OnTop; },
        [](auto& a, auto& b) { a.AskOnConnect = b.AskOnConnect; },
        [](auto& a, auto& b) { a.ComPort = b.ComPort; },
        [](auto& a, auto& b) { a.SessionLimit = b.SessionLimit; },
        [](auto& a, auto& b) { a.DayLimit = b.DayLimit; },
        [](auto& a, auto& b) { a.MonthLimit = b.MonthLimit; },
        [](auto& a, auto& b) { a.SessionWarned = b.SessionWarned; },
        [](auto& a, auto& b) { a.DayWarned = b.DayWarned; },
        [](auto& a, auto& b) { a.MonthWarned = b.MonthWarned; },
        [](auto& a, auto& b) { a.LastSessionTime = b.LastSessionTime; },
        [](auto& a, auto& b) { a.LastDayTime = b.LastDayTime; },
        [](auto& a, auto& b) { a.LastMonthTime = b.LastMonthTime; },
        [](auto& a, auto& b) { a.TipTimer = b.TipTimer; },
        [](auto& a, auto& b) { a.Reserved1 = b.Reserved1; },
        [](auto& a, auto& b) { a.Reserved2 = b.Reserved2; },
    };
    StateRecord result = kept;
    for (int i = 0; i < count; ++i)
        fields[i](result, read);
    return result;
}

QByteArray Junk(qsizetype size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& b : bytes)
        b = static_cast<char>(random.bounded(256));
    return bytes;
}

} // namespace

class TstRecord : public QObject {
    Q_OBJECT

private slots:
    void init();

    void firstRunWritesTheFieldTable();
    void everyFieldHasItsPlace();
    void writtenRecordReadsBackEqual();
    void cutRecordKeepsWhatItReached_data();
    void cutRecordKeepsWhatItReached();
    void damagedFileLoadsAndIsRepaired_data();
    void damagedFileLoadsAndIsRepaired();
    void hugeFileIsReadOnlyAsFarAsARecordGoes();
    void longestTextsFillTheLargestRecord();
    void notARegularFileIsToldAndKept_data();
    void notARegularFileIsToldAndKept();
    void linkToARegularFileIsFollowed();
    void saveReplacesTheWholeFile();
    void failedSaveLeavesTheOldFile();
};

void TstRecord::init()
{
    ResetModelGlobals();
}

void TstRecord::firstRunWritesTheFieldTable()
{
    QVERIFY(LoadState());
    SaveState();

    const QByteArray expected = Text("ON") + Text("ON") + Le16(3) + Text("03-15-2026") + Le32(0) + Le32(0) +
                                Le32(5850) + Le32(4725) + Text("") + Text("") + Text("COM1") + Le32(-1) +
                                Le32(-1) + Le32(-1) + Le16(0) + Le16(0) + Le16(0) + Le32(0) + Le32(0) +
                                Le32(0) + Le32(1) + Text("") + Text("");
    const QByteArray bytes = RecordFileBytes();
    QVERIFY(bytes.startsWith(QByteArray::fromHex("02004F4E")));
    QCOMPARE(bytes.toHex(' '), expected.toHex(' '));
    QCOMPARE(bytes.size(), RecordFixedBytes + 18);
}

void TstRecord::everyFieldHasItsPlace()
{
    QCOMPARE(WriteRecord(DistinctRecord()).toHex(' '), DistinctRecordBytes().toHex(' '));

    StateRecord read = Sentinel();
    ReadRecord(DistinctRecordBytes(), read);
    QCOMPARE(read, DistinctRecord());
}

void TstRecord::writtenRecordReadsBackEqual()
{
    // Bytes after the record (an older, longer record's tail) are not part of it.
    const QByteArray withTail = WriteRecord(DistinctRecord()) + QByteArray::fromHex("0A00414243");
    StateRecord read;
    ReadRecord(withTail, read);
    QCOMPARE(read, DistinctRecord());

    State = DistinctRecord();
    SaveState();
    State = StateRecord{};
    ReadRecord(RecordFileBytes(), State);
    QCOMPARE(State, DistinctRecord());
}

void TstRecord::cutRecordKeepsWhatItReached_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("wholeFields");

    const QByteArray full = DistinctRecordBytes();
    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("inside the first length") << full.left(1) << 0;
    QTest::newRow("inside the first text") << full.left(4) << 0;
    QTest::newRow("after the first text") << full.left(5) << 1;
    QTest::newRow("inside MonthNumber") << full.left(10) << 2;
    QTest::newRow("inside MonthTime") << full.left(25) << 4;
    QTest::newRow("after WindowTop") << full.left(39) << 8;
    QTest::newRow("inside ComPort") << full.left(50) << 10;
    QTest::newRow("inside TipTimer") << full.left(full.size() - 9) << 20;
    QTest::newRow("before the last text") << full.left(full.size() - 2) << 22;
    QTest::newRow("one byte of the last length") << full.left(full.size() - 1) << 22;

    // A text whose length runs past the end: it and all after it are not reached.
    const QByteArray longLength = full.left(39) + QByteArray::fromHex("FFFF") + "ON";
    QTest::newRow("length past the end") << longLength << 8;
}

void TstRecord::cutRecordKeepsWhatItReached()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, wholeFields);

    StateRecord read = Sentinel();
    ReadRecord(bytes, read);
    QCOMPARE(read, FirstFields(DistinctRecord(), Sentinel(), wholeFields));
}

void TstRecord::damagedFileLoadsAndIsRepaired_data()
{
    QTest::addColumn<QByteArray>("bytes");

    const QByteArray full = WriteRecord(DistinctRecord());
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("cut inside the first text") << full.left(3);
    QTest::newRow("cut inside DayDate") << full.left(21);
    QTest::newRow("cut inside LastDayTime") << full.left(78);
    QTest::newRow("length past the end") << QByteArray(full.left(43) + QByteArray::fromHex("FF7F") + "COM");
    QTest::newRow("random bytes") << Junk(300, 1);
    QTest::newRow("megabytes of junk") << Junk(3 * 1024 * 1024, 2);
    QTest::newRow("megabytes of 0xFF") << QByteArray(2 * 1024 * 1024, char(0xFF));
}

// Whatever the file holds, LoadState keeps the fields it could read and ends with a
// usable record: the repaired fields in range, the window on the screen.
void TstRecord::damagedFileLoadsAndIsRepaired()
{
    QFETCH(QByteArray, bytes);
    StateRecord raw;
    ReadRecord(bytes.left(RecordMaxBytes), raw);

    PutRecordFile(bytes);
    fake::QueueAnswer(platform::IDNO); // a new month may ask to see the black box
    const bool isNew = LoadState();

    QCOMPARE(isNew, raw.MonthNumber == 0);
    QCOMPARE(State.OnTop, raw.OnTop);
    QCOMPARE(State.AskOnConnect, raw.AskOnConnect);
    QCOMPARE(State.LastSessionTime, raw.LastSessionTime);
    QCOMPARE(State.Reserved1, raw.Reserved1);
    QCOMPARE(State.Reserved2, raw.Reserved2);
    if (!isNew) {
        QCOMPARE(State.BlackBox, raw.BlackBox);
        QCOMPARE(State.SessionLimit, raw.SessionLimit);
    }

    QVERIFY(QStringList({"COM1", "COM2", "COM3", "COM4"}).contains(State.ComPort));
    QVERIFY(State.TipTimer >= 1 && State.TipTimer <= 4);
    QVERIFY(State.WindowLeft >= 0 && State.WindowLeft <= platform::ScreenWidthTwips());
    QVERIFY(State.WindowTop >= 0 && State.WindowTop <= platform::ScreenHeightTwips());
    QCOMPARE(State.DayDate, QStringLiteral("03-15-2026"));
    QCOMPARE(State.SessionWarned, qint16(0));
    QCOMPARE(DayBase, State.DayTime);
    QCOMPARE(MonthBase, State.MonthTime);
}

void TstRecord::hugeFileIsReadOnlyAsFarAsARecordGoes()
{
    PutRecordFile(Junk(5 * 1024 * 1024, 3));
    QCOMPARE(ReadRecordFile(RecordFilePath()).size(), RecordMaxBytes);
}

void TstRecord::longestTextsFillTheLargestRecord()
{
    StateRecord longest = DistinctRecord();
    const QString full(65535, QLatin1Char('x'));
    longest.BlackBox = longest.EraseMonthly = longest.DayDate = longest.OnTop = full;
    longest.AskOnConnect = longest.ComPort = longest.Reserved1 = full;
    longest.Reserved2 = full + QStringLiteral("cut off");

    const QByteArray bytes = WriteRecord(longest);
    QCOMPARE(bytes.size(), RecordMaxBytes);

    PutRecordFile(bytes + Junk(1000, 4));
    StateRecord read;
    ReadRecord(ReadRecordFile(RecordFilePath()), read);
    longest.Reserved2 = full;
    QCOMPARE(read, longest);
}

void TstRecord::notARegularFileIsToldAndKept_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder") << "folder";
    QTest::newRow("named pipe, nobody writing") << "fifo";
    QTest::newRow("link to a named pipe") << "link to fifo";
    QTest::newRow("link to a device") << "link to device";
}

// Whatever stands under the record's name that is no regular file is told to the user
// once, set up with no first-run dialogs, and never replaced, truncated or written into.
void TstRecord::notARegularFileIsToldAndKept()
{
    QFETCH(QString, kind);
    const QString path = RecordFilePath();
    const QString pipe = platform::ProgramFolder() + QStringLiteral("/pipe");
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(path));
    if (kind.contains(QLatin1String("fifo")))
        QCOMPARE(::mkfifo(QFile::encodeName(kind == QLatin1String("fifo") ? path : pipe).constData(), 0600), 0);
    if (kind == QLatin1String("link to fifo"))
        QVERIFY(QFile::link(pipe, path));
    if (kind == QLatin1String("link to device"))
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), path));
    const QFileInfo before(path);

    QVERIFY(!LoadState());
    QCOMPARE(State.BlackBox, QStringLiteral("ON"));
    QCOMPARE(fake::Notices().size(), 1);
    QVERIFY(fake::Notices().first().text.contains(path));

    State.DayTime = 42;
    SaveState();
    SaveState();
    const QFileInfo after(path);
    QCOMPARE(after.isDir(), before.isDir());
    QCOMPARE(after.isSymLink(), before.isSymLink());
    QCOMPARE(after.symLinkTarget(), before.symLinkTarget());
    QVERIFY(!after.isFile());
    QCOMPARE(fake::Notices().size(), 1); // the same cause is told once
}

// A link to a regular file is followed: the record is saved where the link points and
// the link stays a link.
void TstRecord::linkToARegularFileIsFollowed()
{
    const QString target = platform::ProgramFolder() + QStringLiteral("/elsewhere.dat");
    PutFile(target, WriteRecord(SetUpRecord()));
    QVERIFY(QFile::link(target, RecordFilePath()));

    QVERIFY(!LoadState());
    QCOMPARE(State.DayTime, SetUpRecord().DayTime);
    State.DayTime = 42;
    SaveState();
    QVERIFY(QFileInfo(RecordFilePath()).isSymLink());
    QCOMPARE(FileBytes(target), WriteRecord(State));
    QVERIFY(fake::Notices().isEmpty());
}

void TstRecord::saveReplacesTheWholeFile()
{
    // An older, longer record: the new one replaces it and no stale tail remains.
    StateRecord longer = DistinctRecord();
    longer.Reserved1 = QString(300, QLatin1Char('r'));
    PutRecordFile(WriteRecord(longer));

    State = SetUpRecord();
    SaveState();
    QCOMPARE(RecordFileBytes(), WriteRecord(SetUpRecord()));
    // Only ORV.DAT is left in the folder: no temporary file stays behind.
    QCOMPARE(QDir(platform::ProgramFolder()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("ORV.DAT")});
}

// A write that fails halfway (here: the file-size limit, as a full disk would) leaves
// the old record whole and no temporary file behind.
void TstRecord::failedSaveLeavesTheOldFile()
{
    State = SetUpRecord();
    SaveState();
    const QByteArray before = RecordFileBytes();

    rlimit saved{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = saved;
    tight.rlim_cur = 40;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    State.Reserved1 = QString(500, QLatin1Char('x'));
    SaveState();
    SaveState();
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &saved), 0);
    std::signal(SIGXFSZ, oldHandler);

    QCOMPARE(RecordFileBytes(), before);
    // Told once for the two failures, naming the file.
    QCOMPARE(fake::Notices().size(), 1);
    QVERIFY(fake::Notices().first().text.contains(RecordFilePath()));
    QCOMPARE(QDir(platform::ProgramFolder()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("ORV.DAT")});
}

QTEST_MAIN(TstRecord)
#include "tst_record.moc"
