// SPDX-License-Identifier: MIT
// The single-copy lock, between real processes: each helper is one copy of the program.
// Only a live holder of the kernel lock keeps a copy out; nothing left in the file does.

#include "helper_process.h"
#include "platform/platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

enum Thing { Folder, Pipe, LinkToFile, DanglingLink, FileOfAnotherUser };

} // namespace

Q_DECLARE_METATYPE(Thing)

class tst_platform_single_copy : public QObject {
    Q_OBJECT

private slots:
    void init();
    void secondCopySeesFirst();
    void crashedCopyReleasesAtOnce();
    void onlyTheKernelLockCounts();
    void leftoverFileLetsStartThrough_data();
    void leftoverFileLetsStartThrough();
    void unlockableNameLetsEveryStartThrough_data();
    void unlockableNameLetsEveryStartThrough();
    void noRuntimeFolderUsesPrivateTempFolder();
    void worldWritableRuntimeFolderIsNotUsed();
    void takenRuntimeFolderFallsBackToOwnFolder();

private:
    // A copy of the program whose first answer is already read.
    std::unique_ptr<HelperProcess> StartCopy(const QByteArray& expected);
    static QString LockFile(const QString& folder)
    {
        return folder + QStringLiteral("/orvane-") + QString::number(::getuid()) + QStringLiteral(".lock");
    }
    // The private folder Qt makes in TMPDIR when XDG_RUNTIME_DIR is unset or unfit.
    static QString TempRuntimeFolder(const QString& temp)
    {
        const passwd* user = ::getpwuid(::geteuid());
        return temp + QStringLiteral("/runtime-") + QString::fromLocal8Bit(user ? user->pw_name : "");
    }

    std::unique_ptr<QTemporaryDir> runtime;
    QProcessEnvironment environment;
};

namespace {

ino_t Inode(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// A PID that was a process a moment ago and is none now.
qint64 DeadPid()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// What QLockFile wrote, as an earlier Orvane left it: PID, program name, host name.
QByteArray QLockFileText(qint64 pid)
{
    return QByteArray::number(pid) + "\norvane\n" + QSysInfo::machineHostName().toUtf8() + '\n';
}

} // namespace

void tst_platform_single_copy::init()
{
    runtime = std::make_unique<QTemporaryDir>();
    QVERIFY(runtime->isValid());
    environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime->path());
}

std::unique_ptr<HelperProcess> tst_platform_single_copy::StartCopy(const QByteArray& expected)
{
    auto copy = std::make_unique<HelperProcess>(environment);
    if (!copy->Start(QStringLiteral("single-copy")))
        return nullptr;
    const QByteArray answer = copy->ReadLine();
    if (answer != expected) {
        qWarning() << "copy answered" << answer << "instead of" << expected;
        return nullptr;
    }
    return copy;
}

void tst_platform_single_copy::secondCopySeesFirst()
{
    auto first = StartCopy("0");
    QVERIFY(first);
    const QString lock = LockFile(runtime->path());
    QVERIFY(QFileInfo(lock).isFile());
    QCOMPARE(QFileInfo(lock).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
             QFile::ReadOwner | QFile::WriteOwner);
    auto second = StartCopy("1");
    QVERIFY(second);

    first->Send("again");
    QCOMPARE(first->ReadLine(), QByteArray("0"));
    QVERIFY(first->Finish());
    // The file stays (removing it would let two copies lock two files); only the lock goes.
    QVERIFY(QFileInfo(lock).isFile());

    // The answer is decided once: the second copy already told its user to go away.
    second->Send("again");
    QCOMPARE(second->ReadLine(), QByteArray("1"));
    QVERIFY(second->Finish());

    auto third = StartCopy("0");
    QVERIFY(third);
    QVERIFY(StartCopy("1"));
}

void tst_platform_single_copy::crashedCopyReleasesAtOnce()
{
    auto crashed = StartCopy("0");
    QVERIFY(crashed);
    QVERIFY(crashed->Crash()); // SIGKILL: no clean-up at all
    QVERIFY(QFile::exists(LockFile(runtime->path())));

    auto next = StartCopy("0");
    QVERIFY(next);
    QVERIFY(StartCopy("1")); // the lock taken over is really held
}

// Whatever the file says, a holder of the lock keeps copies out, and only while it holds it.
void tst_platform_single_copy::onlyTheKernelLockCounts()
{
    const QByteArray name = QFile::encodeName(LockFile(runtime->path()));
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, "\0\xff garbage", 10), ssize_t(10));
    QCOMPARE(::flock(fd, LOCK_EX | LOCK_NB), 0);
    QVERIFY(StartCopy("1"));
    ::close(fd);
    QVERIFY(StartCopy("0"));
}

void tst_platform_single_copy::leftoverFileLetsStartThrough_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("mode");

    const int ours = 0600;
    QTest::newRow("empty") << QByteArray() << ours;
    QTest::newRow("garbage bytes") << QByteArray("\x00\x01\xfe\xff\n\n-1 \x7f", 10) << ours;
    QTest::newRow("PID of a dead process") << QLockFileText(DeadPid()) << ours;
    QTest::newRow("PID of a live unrelated process")
        << QLockFileText(QCoreApplication::applicationPid()) << ours;
    QTest::newRow("bare PID of a live process")
        << QByteArray::number(QCoreApplication::applicationPid()) << ours;
    QTest::newRow("unreadable, mode 000") << QLockFileText(DeadPid()) << 0;
}

// What a crash, a full disk or an earlier version leaves behind is reused, and locked.
void tst_platform_single_copy::leftoverFileLetsStartThrough()
{
    QFETCH(QByteArray, content);
    QFETCH(int, mode);

    const QString lock = LockFile(runtime->path());
    QFile leftover(lock);
    QVERIFY(leftover.open(QIODevice::WriteOnly));
    QCOMPARE(leftover.write(content), content.size());
    leftover.close();
    QCOMPARE(::chmod(QFile::encodeName(lock).constData(), mode_t(mode)), 0);
    const ino_t inode = Inode(lock);

    auto first = StartCopy("0");
    QVERIFY(first);
    QVERIFY(StartCopy("1"));
    QCOMPARE(Inode(lock), inode); // the same file, not removed and made again
}

void tst_platform_single_copy::unlockableNameLetsEveryStartThrough_data()
{
    QTest::addColumn<Thing>("thing");

    QTest::newRow("a folder") << Folder;
    QTest::newRow("a named pipe") << Pipe;
    QTest::newRow("a link to a file") << LinkToFile;
    QTest::newRow("a dangling link") << DanglingLink;
    QTest::newRow("a file of another user") << FileOfAnotherUser;
}

// Something at the lock's name that is not a regular file of ours: no lock is taken,
// nobody is kept out, and the thing is left as it was.
void tst_platform_single_copy::unlockableNameLetsEveryStartThrough()
{
    QFETCH(Thing, thing);

    const QString lock = LockFile(runtime->path());
    const QByteArray name = QFile::encodeName(lock);
    const QString target = runtime->filePath(QStringLiteral("target"));
    switch (thing) {
    case Folder:
        QVERIFY(QDir().mkdir(lock));
        break;
    case Pipe:
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        break;
    case LinkToFile: {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(QFile::link(target, lock));
        break;
    }
    case DanglingLink:
        QVERIFY(QFile::link(target, lock));
        break;
    case FileOfAnotherUser: {
        if (::geteuid() != 0)
            QSKIP("only root can give a file in the runtime folder to another user");
        QFile file(lock);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(::chown(name.constData(), 65534, 65534), 0);
        break;
    }
    }
    struct stat before {};
    QCOMPARE(::lstat(name.constData(), &before), 0);

    auto first = StartCopy("0");
    QVERIFY(first);
    QVERIFY(StartCopy("0"));

    struct stat after {};
    QCOMPARE(::lstat(name.constData(), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_size, before.st_size);
    if (thing == DanglingLink)
        QVERIFY2(!QFileInfo::exists(target), "nothing is made through a link");
    if (thing == LinkToFile)
        QCOMPARE(QFileInfo(target).size(), 0);
}

void tst_platform_single_copy::noRuntimeFolderUsesPrivateTempFolder()
{
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.insert(QStringLiteral("TMPDIR"), temp.path());

    auto copy = StartCopy("0");
    QVERIFY(copy);
    const QString folder = TempRuntimeFolder(temp.path());
    QCOMPARE(QFileInfo(folder).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(QFileInfo(LockFile(folder)).isFile());
    QVERIFY(StartCopy("1"));
}

// A runtime folder other users could write in could hold a lock planted by them.
void tst_platform_single_copy::worldWritableRuntimeFolderIsNotUsed()
{
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QString open = runtime->filePath(QStringLiteral("open"));
    QVERIFY(QDir().mkdir(open));
    QVERIFY(QFile::setPermissions(open, QFile::Permissions(0x7777)));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), open);
    environment.insert(QStringLiteral("TMPDIR"), temp.path());

    auto copy = StartCopy("0");
    QVERIFY(copy);
    QVERIFY(!QFileInfo::exists(LockFile(open)));
    QVERIFY(QFileInfo(LockFile(TempRuntimeFolder(temp.path()))).isFile());
    QVERIFY(StartCopy("1"));
}

// Another user may make the temporary runtime folder's name first (with XDG_RUNTIME_DIR
// unset, /tmp/runtime-<name>): the lock then goes to a private folder in the user's own
// cache folder, and a second copy still finds the first.
void tst_platform_single_copy::takenRuntimeFolderFallsBackToOwnFolder()
{
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    // Where Qt would make the private folder, something not ours stands.
    QFile blocker(TempRuntimeFolder(temp.path()));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.insert(QStringLiteral("TMPDIR"), temp.path());
    const QString cache = temp.filePath(QStringLiteral("cache"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), cache);

    auto first = StartCopy("0");
    QVERIFY(first);
    QVERIFY(StartCopy("1"));
    const QString own = cache + QStringLiteral("/orvane/runtime-") + QSysInfo::machineHostName();
    QVERIFY(QFileInfo(LockFile(own)).isFile());
    QCOMPARE(QFileInfo(own).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // A folder of ours there that others could enter is closed to them first.
    first.reset();
    QVERIFY(QFile::setPermissions(own, QFile::Permissions(0x7777)));
    QVERIFY(StartCopy("0"));
    QCOMPARE(QFileInfo(own).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QTEST_GUILESS_MAIN(tst_platform_single_copy)
#include "tst_platform_single_copy.moc"
