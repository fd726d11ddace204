// SPDX-License-Identifier: MIT
// The data folder's rule: ORVANE_HOME when set; else the executable's folder only when
// it already holds ORV.DAT (a portable copy); else the per-user folder. A chosen folder
// that cannot be written gives way to the per-user folder, never to the executable's,
// and its record comes along unless the per-user folder has one of its own.

#include "helper_process.h"
#include "platform/platform.h"
#include "platform/posix/folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum Chosen { HomeFolder, ExeFolder, PerUserFolder };
// What stands at the name ORV.DAT.
enum Record { NoRecord, RecordFile, RecordFolder, RecordPipe };
// What the per-user folder holds as ORV.DAT afterwards.
enum PerUserRecord { NoneThere, CopiedRecord, OwnRecord };

const QByteArray ChosenBytes("record of the chosen folder\0\x01\xff\n", 32);
const QByteArray PerUserBytes("record saved in the per-user folder");

bool ProbeWrites(const QString& folder)
{
    QTemporaryFile probe(folder + QStringLiteral("/probe-XXXXXX"));
    return probe.open();
}

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

Q_DECLARE_METATYPE(Chosen)
Q_DECLARE_METATYPE(Record)
Q_DECLARE_METATYPE(PerUserRecord)

class tst_platform_folder : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void choose_data();
    void choose();
    void decidedFromEnvironment_data();
    void decidedFromEnvironment();
    void portableCopyUsesItsOwnFolder();

private:
    QString Path(const QString& name) const { return dir->filePath(name); }
    // Puts `record` at folder/ORV.DAT; false when that failed.
    bool Place(const QString& folder, Record record);
    // Makes the folder unwritable for this process; empty when done, else why not.
    QString MakeReadOnly(const QString& folder);

    std::unique_ptr<QTemporaryDir> dir;
    QStringList readOnly;
    QStringList immutable;
};

void tst_platform_folder::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    // A file: nothing can ever be made below it, whoever runs the test.
    QFile blocker(Path(QStringLiteral("file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    QVERIFY(QDir().mkpath(Path(QStringLiteral("exe"))));
    // The helper's per-user folder lies below it, never in the real ~/.local/share.
    qputenv("XDG_DATA_HOME", QFile::encodeName(Path(QStringLiteral("xdg"))));
}

void tst_platform_folder::cleanup()
{
    for (const QString& folder : std::as_const(immutable)) {
        const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        int flags = 0;
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        if (fd >= 0)
            ::close(fd);
    }
    for (const QString& folder : std::as_const(readOnly))
        ::chmod(QFile::encodeName(folder).constData(), 0700);
    immutable.clear();
    readOnly.clear();
    dir.reset();
}

bool tst_platform_folder::Place(const QString& folder, Record record)
{
    const QString path = folder + QStringLiteral("/ORV.DAT");
    switch (record) {
    case NoRecord:
        return true;
    case RecordFile: {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(ChosenBytes) == ChosenBytes.size();
    }
    case RecordFolder:
        return QDir().mkdir(path);
    case RecordPipe:
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    }
    return false;
}

// Mode 0555 stops a user. Root writes whatever the mode says, so for root the folder is
// also made immutable, which binds root as a read-only mount would.
QString tst_platform_folder::MakeReadOnly(const QString& folder)
{
    if (::chmod(QFile::encodeName(folder).constData(), 0555) != 0)
        return QStringLiteral("cannot change the folder's mode");
    readOnly << folder;
    if (!ProbeWrites(folder))
        return {};
    bool set = false;
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int flags = 0;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
        flags |= FS_IMMUTABLE_FL;
        set = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    if (fd >= 0)
        ::close(fd);
    if (set)
        immutable << folder;
    if (set && !ProbeWrites(folder))
        return {};
    return QStringLiteral("a folder of mode 0555 can still be written (running as root?), and the "
                          "file system does not take the immutable flag: no read-only folder to try");
}

void tst_platform_folder::choose_data()
{
    QTest::addColumn<QString>("home");
    QTest::addColumn<Record>("homeRecord");
    QTest::addColumn<Record>("exeRecord");
    QTest::addColumn<bool>("askedReadOnly"); // home when set, else the executable's folder
    QTest::addColumn<bool>("perUserHasRecord");
    QTest::addColumn<Chosen>("chosen");
    QTest::addColumn<PerUserRecord>("perUserAfter");

    const QString home = QStringLiteral("home");
    const QString none;
    // clang-format off
    QTest::newRow("home set and writable")
        << home << RecordFile << NoRecord << false << false << HomeFolder << NoneThere;
    QTest::newRow("home made when missing")
        << QStringLiteral("home/orvane") << NoRecord << NoRecord << false << false << HomeFolder << NoneThere;
    QTest::newRow("home writable: the per-user record is left alone")
        << home << RecordFile << NoRecord << false << true << HomeFolder << OwnRecord;
    QTest::newRow("home read-only")
        << home << NoRecord << NoRecord << true << false << PerUserFolder << NoneThere;
    QTest::newRow("home that cannot be made")
        << QStringLiteral("file/home") << NoRecord << NoRecord << false << false << PerUserFolder << NoneThere;
    QTest::newRow("home that cannot be made, beside a portable copy")
        << QStringLiteral("file/home") << NoRecord << RecordFile << false << false << PerUserFolder << NoneThere;
    QTest::newRow("portable: executable's folder with ORV.DAT")
        << none << NoRecord << RecordFile << false << false << ExeFolder << NoneThere;
    QTest::newRow("executable's folder without ORV.DAT, writable")
        << none << NoRecord << NoRecord << false << false << PerUserFolder << NoneThere;
    QTest::newRow("executable's folder whose ORV.DAT is a folder")
        << none << NoRecord << RecordFolder << false << false << PerUserFolder << NoneThere;
    QTest::newRow("read-only home: its record copied to per-user")
        << home << RecordFile << NoRecord << true << false << PerUserFolder << CopiedRecord;
    QTest::newRow("read-only portable folder: its record copied to per-user")
        << none << NoRecord << RecordFile << true << false << PerUserFolder << CopiedRecord;
    QTest::newRow("read-only home, per-user has a record: not overwritten")
        << home << RecordFile << NoRecord << true << true << PerUserFolder << OwnRecord;
    QTest::newRow("read-only portable folder, per-user has a record: not overwritten")
        << none << NoRecord << RecordFile << true << true << PerUserFolder << OwnRecord;
    QTest::newRow("read-only home whose ORV.DAT is a pipe: nothing copied")
        << home << RecordPipe << NoRecord << true << false << PerUserFolder << NoneThere;
    // clang-format on
}

void tst_platform_folder::choose()
{
    QFETCH(QString, home);
    QFETCH(Record, homeRecord);
    QFETCH(Record, exeRecord);
    QFETCH(bool, askedReadOnly);
    QFETCH(bool, perUserHasRecord);
    QFETCH(Chosen, chosen);
    QFETCH(PerUserRecord, perUserAfter);

    const QString homePath = home.isEmpty() ? QString() : Path(home);
    const QString exePath = Path(QStringLiteral("exe"));
    const QString perUserPath = Path(QStringLiteral("peruser"));
    if (!homePath.isEmpty() && (homeRecord != NoRecord || askedReadOnly)) {
        QVERIFY(QDir().mkpath(homePath));
        QVERIFY(Place(homePath, homeRecord));
    }
    QVERIFY(Place(exePath, exeRecord));
    if (perUserHasRecord) {
        QVERIFY(QDir().mkpath(perUserPath));
        QFile own(perUserPath + QStringLiteral("/ORV.DAT"));
        QVERIFY(own.open(QIODevice::WriteOnly));
        QCOMPARE(own.write(PerUserBytes), PerUserBytes.size());
    }
    if (askedReadOnly) {
        const QString why = MakeReadOnly(home.isEmpty() ? exePath : homePath);
        if (!why.isEmpty())
            QSKIP(qPrintable(why));
    }

    const QString folder = platform::posix::ChooseProgramFolder(homePath, exePath, perUserPath);

    const QString expected = chosen == HomeFolder ? homePath : chosen == ExeFolder ? exePath : perUserPath;
    QCOMPARE(folder, QDir::cleanPath(expected));
    QVERIFY(QFileInfo(folder).isDir());

    // The per-user folder's record: copied over, its own kept, or none.
    const QString perUserRecord = perUserPath + QStringLiteral("/ORV.DAT");
    switch (perUserAfter) {
    case NoneThere:
        QVERIFY(!QFileInfo::exists(perUserRecord));
        break;
    case CopiedRecord:
        QVERIFY(QFileInfo(perUserRecord).isFile());
        QCOMPARE(Contents(perUserRecord), ChosenBytes);
        break;
    case OwnRecord:
        QCOMPARE(Contents(perUserRecord), PerUserBytes);
        break;
    }

    // Nothing else was made anywhere: the write test and the copy leave no file behind,
    // and nothing is ever written beside the executable.
    const auto entries = [](const QString& path) {
        return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    };
    const QStringList record = {QStringLiteral("ORV.DAT")};
    QCOMPARE(entries(exePath), exeRecord == NoRecord ? QStringList() : record);
    if (!homePath.isEmpty() && QFileInfo(homePath).isDir())
        QCOMPARE(entries(homePath), homeRecord == NoRecord ? QStringList() : record);
    if (QFileInfo(perUserPath).isDir())
        QCOMPARE(entries(perUserPath), perUserAfter == NoneThere ? QStringList() : record);
    // The folder given up keeps its record as it was.
    if (homeRecord == RecordFile)
        QCOMPARE(Contents(homePath + QStringLiteral("/ORV.DAT")), ChosenBytes);
    if (exeRecord == RecordFile)
        QCOMPARE(Contents(exePath + QStringLiteral("/ORV.DAT")), ChosenBytes);
}

void tst_platform_folder::decidedFromEnvironment_data()
{
    QTest::addColumn<QString>("home");
    QTest::addColumn<bool>("homeChosen");

    QTest::newRow("ORVANE_HOME") << QStringLiteral("data") << true;
    QTest::newRow("ORVANE_HOME unusable") << QStringLiteral("file/data") << false;
    QTest::newRow("no ORVANE_HOME, no ORV.DAT beside the program") << QString() << false;
}

// Through the real program's path: the environment, the executable's folder, the
// per-user folder that Qt names (below XDG_DATA_HOME).
void tst_platform_folder::decidedFromEnvironment()
{
    QFETCH(QString, home);
    QFETCH(bool, homeChosen);

    const QString exeFolder = QFileInfo(QStringLiteral(ORVANE_PLATFORM_HELPER)).absolutePath();
    QVERIFY2(!QFileInfo::exists(exeFolder + QStringLiteral("/ORV.DAT")),
             "a record beside the test helper would make it a portable copy");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (home.isEmpty())
        environment.remove(QStringLiteral("ORVANE_HOME"));
    else
        environment.insert(QStringLiteral("ORVANE_HOME"), Path(home));
    HelperProcess helper(environment);
    QVERIFY(helper.Start(QStringLiteral("program-folder")));
    const QString folder = QString::fromLocal8Bit(helper.ReadLine());
    QVERIFY(helper.Finish());

    if (homeChosen)
        QCOMPARE(folder, Path(home));
    else
        QVERIFY2(folder.startsWith(Path(QStringLiteral("xdg")) + QLatin1Char('/')), qPrintable(folder));
    QVERIFY(QFileInfo(folder).isDir());
    QVERIFY(!QFileInfo::exists(exeFolder + QStringLiteral("/ORV.DAT")));
}

// A copy of the program put in a folder of its own with its record: it keeps to it.
void tst_platform_folder::portableCopyUsesItsOwnFolder()
{
    const QString portable = Path(QStringLiteral("portable"));
    QVERIFY(QDir().mkpath(portable));
    const QString program = portable + QStringLiteral("/platform_helper");
    QVERIFY(QFile::copy(QStringLiteral(ORVANE_PLATFORM_HELPER), program));
    QVERIFY(Place(portable, RecordFile));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("ORVANE_HOME"));
    HelperProcess helper(environment);
    QVERIFY(helper.Start(QStringLiteral("program-folder"), program));
    const QString folder = QString::fromLocal8Bit(helper.ReadLine());
    QVERIFY(helper.Finish());
    QCOMPARE(folder, portable);
}

QTEST_GUILESS_MAIN(tst_platform_folder)
#include "tst_platform_folder.moc"
