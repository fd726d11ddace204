// SPDX-License-Identifier: MIT
// The serial-port probe against a real pseudo-terminal that a helper process holds the
// way a dialer holds a modem, with lock files in a folder of the test's own.

#include "helper_process.h"
#include "platform/platform.h"
#include "platform/posix/serial_probe.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <future>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// How portNames builds ORVANE_COMn: HeldPty points it at the helper's pseudo-terminal,
// MissingDevice at a path that is never made, RegularFile at a plain file in the temporary folder,
// and NoDevice leaves the variable unset.
enum Target { HeldPty, MissingDevice, RegularFile, NoDevice };
// Whose PID lockFiles writes into the lock file: the holder helper's (alive throughout),
// NeverAlivePid, or this test process's own.
enum PidKind { LivePid, DeadPid, OwnPid };

// Above the kernel's largest possible PID, so no process can ever have it.
constexpr qint32 NeverAlivePid = 4194305;

// The two answers IsPortBusy is compared against; the rows that spell out qint16(0) and qint16(1)
// mean the same values.
constexpr qint16 Free = 0;
constexpr qint16 Busy = 1;

// The number under which the helper's child holds the device.
constexpr int ChildDescriptor = 700;

// Lock-file text form: the number padded on the left to ten characters, then a line end, so 4711
// gives six spaces, "4711" and "\n", 11 bytes in all.
QByteArray AsciiPid(qint64 pid)
{
    return QByteArray::number(pid).rightJustified(10, ' ') + '\n';
}

// Lock-file binary form: the four bytes of the 32-bit value in this machine's byte order, with no
// padding or line end.
QByteArray BinaryPid(qint32 pid)
{
    return QByteArray(reinterpret_cast<const char*>(&pid), sizeof pid);
}

} // namespace

// QFETCH and the data columns need these enums registered as metatypes, or the _data functions
// cannot hold them.
Q_DECLARE_METATYPE(Target)
Q_DECLARE_METATYPE(PidKind)

class tst_platform_probe : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function, so each one starts with fresh lock folders, no COMn
    // variables and a helper that holds the terminal.
    void init();
    void cleanup();

    void portNames_data();
    void portNames();
    void nullPortIsFree();
    void portDevice_data();
    void portDevice();
    void devicePresent_data();
    void devicePresent();
    void releasedPortIsFree();
    void portTakenAfterFreeAnswerIsBusy();
    void exclusiveOpenSeenOnlyByOpening();
    void changesBetweenLooks_data();
    void changesBetweenLooks();
    void reusedPidIsNoHolder();
    void lockFiles_data();
    void lockFiles();
    void lockFilePid_data();
    void lockFilePid();
    void lockTable_data();
    void lockTable();

private:
    // Release and Hold wait for the holder's reply, so the port is already closed or open when the
    // probe next looks; without the wait the test would race the helper.
    void Release();
    void Hold();
    void StartOther();
    void Run(const QByteArrayList& steps);
    QByteArray Tell(const QByteArray& command);
    void Lock(bool locked);

    // Owns the temporary folder with both lock folders and any files or links a test makes;
    // dropped in cleanup.
    std::unique_ptr<QTemporaryDir> dir;
    // Started in init with "hold-pty"; it keeps the slave end open until told "release", and its
    // PID is the live PID written into lock files.
    std::unique_ptr<HelperProcess> holder;
    // Another program that opens the port beside the dialer, or another copy of ours.
    std::unique_ptr<HelperProcess> other;
    // Slave device path as the holder printed it, checked in init to start with "/dev/".
    QByteArray slave;
    // The second of the two folders in ORVANE_LOCK_DIRS; every lock file the tests write goes
    // here.
    QString lockFolder;
};

void tst_platform_probe::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    // Two folders, the lock files in the second, as with /run/lock and /var/lock.
    const QString first = dir->filePath(QStringLiteral("lockA"));
    lockFolder = dir->filePath(QStringLiteral("lockB"));
    QVERIFY(QDir().mkpath(first) && QDir().mkpath(lockFolder));
    // The list is colon-separated with the empty folder first, so the probe finds a lock only if
    // it looks through every folder named.
    qputenv("ORVANE_LOCK_DIRS", QFile::encodeName(first + QLatin1Char(':') + lockFolder));
    // Cleared so a value left by an earlier test, or by the shell, cannot point a port at some
    // other device; each test sets only the variable it needs.
    for (const char* name : {"ORVANE_COM1", "ORVANE_COM2", "ORVANE_COM3", "ORVANE_COM4", "ORVANE_COM5"})
        qunsetenv(name);

    holder = std::make_unique<HelperProcess>();
    // The first line "hold-pty" prints is the slave's path.
    QVERIFY(holder->Start(QStringLiteral("hold-pty")));
    slave = holder->ReadLine();
    QVERIFY2(slave.startsWith("/dev/"), slave.constData());
}

void tst_platform_probe::cleanup()
{
    other.reset();
    holder.reset();
    dir.reset();
}

// Expects exactly "released"; any other reply fails the current test.
void tst_platform_probe::Release()
{
    holder->Send("release");
    QCOMPARE(holder->ReadLine(), QByteArray("released"));
}

void tst_platform_probe::Hold()
{
    holder->Send("hold");
    QCOMPARE(holder->ReadLine(), QByteArray("held"));
}

void tst_platform_probe::StartOther()
{
    // Started once ORVANE_COM1 names the port, which it opens and probes.
    other = std::make_unique<HelperProcess>();
    QVERIFY(other->Start(QStringLiteral("open-device")));
}

// One command and one reply line; Run and the tests judge the reply themselves.
QByteArray tst_platform_probe::Tell(const QByteArray& command)
{
    other->Send(command);
    return other->ReadLine();
}

// Steps read "dialer: hold", "other: blink" or "test: lock": who acts, and the command.
void tst_platform_probe::Run(const QByteArrayList& steps)
{
    for (const QByteArray& step : steps) {
        // The actor is what stands before the first colon, and the command starts two bytes after
        // it to skip ": ", so "other: blink" gives "other" and "blink".
        const QByteArray who = step.left(step.indexOf(':'));
        const QByteArray command = step.mid(who.size() + 2);
        if (who == "dialer") {
            // Any dialer command other than "hold" releases the port.
            command == "hold" ? Hold() : Release();
        } else if (who == "test") {
            // "lock" writes the lock file; any other test command, in practice "unlock", removes
            // it.
            Lock(command == "lock");
        } else {
            // Every other actor is the second helper, whose reply must be non-empty and not begin
            // with "cannot".
            const QByteArray answer = Tell(command);
            QVERIFY2(!answer.isEmpty() && !answer.startsWith("cannot"), step.constData());
        }
        // A failed check inside Hold, Release, Lock or QVERIFY2 only leaves that function, so the
        // loop checks for failure itself to stop before later steps act on a broken setup.
        if (QTest::currentTestFailed())
            return;
    }
}

// A lock file naming the dialer, which stays alive.
void tst_platform_probe::Lock(bool locked)
{
    // The lock name is "LCK.." plus the last part of the slave path, so /dev/pts/3 gives LCK..3.
    QFile lock(lockFolder + QStringLiteral("/LCK..") +
               QFile::decodeName(slave).section(QLatin1Char('/'), -1));
    if (!locked) {
        QVERIFY(lock.remove());
        return;
    }
    QVERIFY(lock.open(QIODevice::WriteOnly));
    // The holder stays alive, so this lock names a living process other than the test.
    QVERIFY(lock.write(AsciiPid(holder->Pid())) > 0);
}

void tst_platform_probe::portNames_data()
{
    QTest::addColumn<QByteArray>("port");
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<Target>("target");
    QTest::addColumn<qint16>("expected");

    QTest::newRow("COM1 held") << QByteArray("COM1") << QByteArray("ORVANE_COM1") << HeldPty << qint16(1);
    QTest::newRow("any letter case") << QByteArray("com1") << QByteArray("ORVANE_COM1") << HeldPty
                                     << qint16(1);
    QTest::newRow("COM4 held") << QByteArray("COM4") << QByteArray("ORVANE_COM4") << HeldPty << qint16(1);
    // ORVANE_COM5 names the held terminal, yet the answer is 0: COM5 is not taken as a port.
    QTest::newRow("COM5 is no port") << QByteArray("COM5") << QByteArray("ORVANE_COM5") << HeldPty
                                     << qint16(0);
    // Only ORVANE_COM1 is set, so a busy answer here would mean "COM10" was read as COM1 followed
    // by extra characters.
    QTest::newRow("COM10 is no port")
        << QByteArray("COM10") << QByteArray("ORVANE_COM1") << HeldPty << qint16(0);
    // No variable is set and the device stays empty.
    QTest::newRow("empty name") << QByteArray("") << QByteArray() << NoDevice << qint16(0);
    QTest::newRow("missing device") << QByteArray("COM1") << QByteArray("ORVANE_COM1") << MissingDevice
                                    << qint16(0);
    QTest::newRow("regular file") << QByteArray("COM1") << QByteArray("ORVANE_COM1") << RegularFile
                                  << qint16(0);
}

void tst_platform_probe::portNames()
{
    QFETCH(QByteArray, port);
    QFETCH(QByteArray, variable);
    QFETCH(Target, target);
    QFETCH(qint16, expected);

    QByteArray device;
    if (target == HeldPty) {
        device = slave;
    } else if (target == MissingDevice) {
        device = QFile::encodeName(dir->filePath(QStringLiteral("no-such-tty")));
    } else if (target == RegularFile) {
        QFile file(dir->filePath(QStringLiteral("plain-file")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        device = QFile::encodeName(file.fileName());
    }
    if (!variable.isEmpty())
        qputenv(variable.constData(), device);

    QCOMPARE(platform::IsPortBusy(port.constData()), expected);
}

void tst_platform_probe::nullPortIsFree()
{
    // A null name counts as a free port rather than a failure.
    QCOMPARE(platform::IsPortBusy(nullptr), qint16(0));
}

void tst_platform_probe::portDevice_data()
{
    QTest::addColumn<QByteArray>("port");
    QTest::addColumn<QByteArray>("device");

    // The rows map COMn to /dev/ttyS(n-1); COM0 and a name with a trailing colon give an empty
    // device.
    QTest::newRow("COM1") << QByteArray("COM1") << QByteArray("/dev/ttyS0");
    QTest::newRow("COM4") << QByteArray("COM4") << QByteArray("/dev/ttyS3");
    QTest::newRow("lower case") << QByteArray("com2") << QByteArray("/dev/ttyS1");
    QTest::newRow("COM0") << QByteArray("COM0") << QByteArray();
    QTest::newRow("trailing colon") << QByteArray("COM1:") << QByteArray();
}

void tst_platform_probe::portDevice()
{
    QFETCH(QByteArray, port);
    QFETCH(QByteArray, device);
    QCOMPARE(platform::posix::PortDevice(port.constData()), device);
}

void tst_platform_probe::devicePresent_data()
{
    // "pty" and "file" are placeholders that devicePresent swaps for the slave path and for a
    // regular file it makes.
    QTest::addColumn<QString>("device"); // "pty": the held pseudo-terminal
    QTest::addColumn<bool>("present");
    QTest::newRow("a terminal that is there") << "pty" << true;
    QTest::newRow("no node") << "/nonexistent/orvane-modem" << false;
    QTest::newRow("a regular file") << "file" << false;
    QTest::newRow("a folder") << "/tmp" << false;
}

// A modem the machine does not have is told to the user: only a character device is one.
void tst_platform_probe::devicePresent()
{
    QFETCH(QString, device);
    QFETCH(bool, present);
    if (device == QLatin1String("pty"))
        device = QString::fromLocal8Bit(slave);
    if (device == QLatin1String("file")) {
        device = dir->filePath(QStringLiteral("not-a-modem"));
        QFile file(device);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    qputenv("ORVANE_COM1", QFile::encodeName(device));
    // Port 1 is read from ORVANE_COM1, set just above.
    QCOMPARE(platform::PortDevicePresent(1), present);
}

void tst_platform_probe::releasedPortIsFree()
{
    qputenv("ORVANE_COM1", slave);
    QCOMPARE(platform::IsPortBusy("COM1"), qint16(1));
    Release();
    QCOMPARE(platform::IsPortBusy("COM1"), qint16(0));

    // Our own descriptor is not another program's hold.
    const int fd = ::open(slave.constData(), O_RDWR | O_NOCTTY);
    QVERIFY(fd >= 0);
    const qint16 ownHold = platform::IsPortBusy("COM1");
    ::close(fd);
    QCOMPARE(ownHold, qint16(0));
}

// A free answer is kept between looks while nothing touches the port: a dialer that
// opens it in between must be seen at the very next look, and its hang-up too.
void tst_platform_probe::portTakenAfterFreeAnswerIsBusy()
{
    qputenv("ORVANE_COM1", slave);
    Release();
    // The second look in a row may answer from the kept free answer; both must say free.
    QCOMPARE(platform::IsPortBusy("COM1"), qint16(0));
    QCOMPARE(platform::IsPortBusy("COM1"), qint16(0));
    // Two rounds, so the kept free answer must be dropped again after it has once been replaced by
    // a busy one.
    for (int call = 0; call < 2; ++call) {
        Hold();
        QCOMPARE(platform::IsPortBusy("COM1"), qint16(1));
        Release();
        QCOMPARE(platform::IsPortBusy("COM1"), qint16(0));
        QCOMPARE(platform::IsPortBusy("COM1"), qint16(0));
    }
}

void tst_platform_probe::exclusiveOpenSeenOnlyByOpening()
{
    if (::geteuid() == 0)
        QSKIP("root may open a terminal in exclusive mode, so the refusal cannot be seen");
    qputenv("ORVANE_COM1", slave);
    Release();
    // Held in exclusive mode by a process the descriptor scan skips (this one): only the
    // refused open can tell.
    const int fd = ::open(slave.constData(), O_RDWR | O_NOCTTY);
    QVERIFY(fd >= 0);
    // TIOCEXCL puts the terminal in exclusive mode, so other non-root opens of it are refused.
    QVERIFY(::ioctl(fd, TIOCEXCL) == 0);
    const qint16 exclusive = platform::IsPortBusy("COM1");
    ::close(fd);
    QCOMPARE(exclusive, qint16(1));
}

// What happens to the port between two looks, and whether the second look searches every
// process again or may rely on the holder it found or the free answer it keeps.
void tst_platform_probe::changesBetweenLooks_data()
{
    // Steps before the first look, its answer, steps between the looks, the second answer, and
    // whether the second look did a full search, seen as a rise in FullLookCount.
    QTest::addColumn<QByteArrayList>("before");
    QTest::addColumn<qint16>("first");
    QTest::addColumn<QByteArrayList>("between");
    QTest::addColumn<qint16>("second");
    QTest::addColumn<bool>("searches");

    // No steps: the holder already has the port open from init.
    const QByteArrayList dialerHolds;
    // The second helper's "child" command leaves its child holding the device, under
    // ChildDescriptor.
    const QByteArrayList childHolds{"dialer: release", "other: child"};
    const QByteArrayList lockFile{"dialer: release", "test: lock"};
    const QByteArrayList tableLock{"dialer: release", "other: flock"};
    const QByteArrayList portFree{"dialer: release"};

    // The one holder is looked at while it holds; once it is gone, every step runs again.
    QTest::newRow("held") << dialerHolds << Busy << QByteArrayList() << Busy << false;
    // One release is enough to change the answer and force a full search again.
    QTest::newRow("hang-up") << dialerHolds << Busy << QByteArrayList{"dialer: release"} << Free << true;
    QTest::newRow("another program takes over")
        << dialerHolds << Busy << QByteArrayList{"dialer: release", "other: open"} << Busy << true;
    // The node is never closed on the way: the port stays held, and nothing is searched.
    QTest::newRow("handed to a new process, first holder ends")
        << childHolds << Busy << QByteArrayList{"other: handover"} << Busy << false;
    QTest::newRow("lock file removed") << lockFile << Busy << QByteArrayList{"test: unlock"} << Free << true;
    QTest::newRow("table lock released")
        << tableLock << Busy << QByteArrayList{"other: close"} << Free << true;

    // A free answer stands while every open has been closed again.
    QTest::newRow("free") << portFree << Free << QByteArrayList() << Free << false;
    QTest::newRow("free, opened and closed")
        << portFree << Free << QByteArrayList{"other: blink", "other: blink"} << Free << false;
    QTest::newRow("free, another copy looks")
        << portFree << Free << QByteArrayList{"other: probe"} << Free << false;
    QTest::newRow("free, opened and kept")
        << portFree << Free << QByteArrayList{"other: open"} << Busy << true;
    QTest::newRow("free, opened while another has it open, that one closes")
        << portFree << Free << QByteArrayList{"other: open", "dialer: hold", "other: close"} << Busy << true;
    // Only the node's attributes change, yet a full search follows; the answer stays free.
    QTest::newRow("free, node attributes changed")
        << portFree << Free << QByteArrayList{"other: touch"} << Free << true;
    QTest::newRow("free, events lost") << portFree << Free << QByteArrayList{"other: flood"} << Free << true;
}

void tst_platform_probe::changesBetweenLooks()
{
    QFETCH(QByteArrayList, before);
    QFETCH(qint16, first);
    QFETCH(QByteArrayList, between);
    QFETCH(qint16, second);
    QFETCH(bool, searches);

    qputenv("ORVANE_COM1", slave);
    StartOther();
    Run(before);
    // Run may have failed a step; the looks are skipped then.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(platform::IsPortBusy("COM1"), first);
    Run(between);
    if (QTest::currentTestFailed())
        return;
    // Taken just before the second look, so the comparison below counts only that look's full
    // searches.
    const int looks = platform::posix::FullLookCount();
    QCOMPARE(platform::IsPortBusy("COM1"), second);
    QCOMPARE(platform::posix::FullLookCount() > looks, searches);
}

// A holder that ended, its PID now a thread of this very process, which has the device open
// under the holder's number: what /proc shows under that PID is our own descriptor.
void tst_platform_probe::reusedPidIsNoHolder()
{
    // The test waits for a PID to come round again, which it only attempts when pid_max is at most
    // 100000.
    QFile pidMaxFile(QStringLiteral("/proc/sys/kernel/pid_max"));
    QVERIFY(pidMaxFile.open(QIODevice::ReadOnly));
    const int pidMax = pidMaxFile.readAll().trimmed().toInt();
    if (pidMax > 100'000)
        QSKIP("too many PIDs for one to come round again in a test");
    // This process must not already use descriptor 700, because the device is duplicated onto it
    // and that descriptor is closed at the end.
    QVERIFY2(::fcntl(ChildDescriptor, F_GETFD) < 0, "the test uses the helper child's descriptor number");

    qputenv("ORVANE_COM1", slave);
    Release();
    StartOther();
    // The second helper replies to "child" with its child's PID.
    const pid_t child = static_cast<pid_t>(Tell("child").toLongLong());
    QVERIFY(child > 0);
    QCOMPARE(platform::IsPortBusy("COM1"), Busy);
    // "end" ends the child, so its PID becomes free to be given out again.
    QCOMPARE(Tell("end"), QByteArray("done"));

    const int own = ::open(slave.constData(), O_RDWR | O_NOCTTY);
    // The device is opened again and placed under the child's descriptor number, so under the
    // reused PID /proc shows the same device at the same number.
    QVERIFY(own >= 0 && ::dup2(own, ChildDescriptor) == ChildDescriptor);
    ::close(own);
    // Threads are started one after the other until one gets the child's PID.
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    std::atomic<pid_t> started{0};
    std::thread keeper;
    // Each try starts a thread and reads its thread ID; up to 3 × pid_max threads are tried, and
    // the loop stops once one thread has the child's PID.
    for (int tries = 0; tries < 3 * pidMax && !keeper.joinable(); ++tries) {
        // Reset before every thread so that started.wait(0) blocks until the new thread has stored
        // its own ID.
        started = 0;
        std::thread thread([&started, released, child] {
            const pid_t id = ::gettid();
            started = id;
            started.notify_one();
            // Only the thread with the child's PID stays alive, waiting for the release, so the
            // probe sees it while it runs.
            if (id == child)
                released.wait();
        });
        started.wait(0);
        if (started == child)
            keeper = std::move(thread);
        else
            thread.join();
    }
    // The probe is asked only when a thread holds the PID; otherwise the test is skipped below and
    // the Free default is never compared.
    const qint16 answer = keeper.joinable() ? platform::IsPortBusy("COM1") : Free;
    // Must come before the join, or the kept thread would wait for ever.
    release.set_value();
    if (keeper.joinable())
        keeper.join();
    ::close(ChildDescriptor);
    // No thread got the PID within the tries, so some other process must have taken it.
    if (started != child)
        QSKIP("another process took the PID");
    QCOMPARE(answer, Free);
}

void tst_platform_probe::lockFiles_data()
{
    QTest::addColumn<QString>("lockName");
    QTest::addColumn<PidKind>("pidKind");
    QTest::addColumn<bool>("binary");
    QTest::addColumn<qint16>("expected");

    // The port is reached through the link "modem" to /dev/pts/N.
    QTest::newRow("link name, ASCII PID") << QStringLiteral("modem") << LivePid << false << qint16(1);
    // %N stands for the last part of the slave path, so /dev/pts/3 gives "3", and "pts_%N" gives
    // "pts_3".
    QTest::newRow("device name, binary PID") << QStringLiteral("%N") << LivePid << true << qint16(1);
    QTest::newRow("path below /dev") << QStringLiteral("pts_%N") << LivePid << false << qint16(1);
    QTest::newRow("dead PID, ASCII") << QStringLiteral("pts_%N") << DeadPid << false << qint16(0);
    QTest::newRow("dead PID, binary") << QStringLiteral("modem") << DeadPid << true << qint16(0);
    QTest::newRow("our own PID") << QStringLiteral("modem") << OwnPid << false << qint16(0);
    QTest::newRow("another device's lock") << QStringLiteral("ttyS9") << LivePid << false << qint16(0);
}

void tst_platform_probe::lockFiles()
{
    QFETCH(QString, lockName);
    QFETCH(PidKind, pidKind);
    QFETCH(bool, binary);
    QFETCH(qint16, expected);

    // ORVANE_COM1 names the link, not the device, so a lock under either the link's name or the
    // device's must be found.
    const QString link = dir->filePath(QStringLiteral("modem"));
    QVERIFY(QFile::link(QFile::decodeName(slave), link));
    qputenv("ORVANE_COM1", QFile::encodeName(link));
    Release(); // only the lock file may tell

    const QString number = QFile::decodeName(slave).section(QLatin1Char('/'), -1);
    // DeadPid uses NeverAlivePid, which no process can have.
    const qint64 pid = pidKind == LivePid ? holder->Pid() : pidKind == OwnPid ? ::getpid() : NeverAlivePid;
    QFile lock(lockFolder + QStringLiteral("/LCK..") +
               QString(lockName).replace(QStringLiteral("%N"), number));
    QVERIFY(lock.open(QIODevice::WriteOnly));
    // The binary form keeps only the low 32 bits of the PID.
    lock.write(binary ? BinaryPid(static_cast<qint32>(pid)) : AsciiPid(pid));
    lock.close();

    QCOMPARE(platform::IsPortBusy("COM1"), expected);
    QVERIFY2(lock.exists(), "the probe must never remove a lock file");
}

void tst_platform_probe::lockFilePid_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<qint64>("pid");

    // Eleven bytes: six spaces, "4711" and the line end.
    QTest::newRow("ten digits and a line end") << AsciiPid(4711) << qint64(4711);
    QTest::newRow("four ASCII digits") << QByteArray("4711") << qint64(4711);
    QTest::newRow("binary") << BinaryPid(4711) << qint64(4711);
    // A 4-byte value above every real PID, which must still be read back as it stands.
    QTest::newRow("binary, large") << BinaryPid(NeverAlivePid) << qint64(NeverAlivePid);
    // Text with no digits reads as PID 0.
    QTest::newRow("text") << QByteArray("pid?\n") << qint64(0);
    QTest::newRow("empty") << QByteArray() << qint64(0);
}

void tst_platform_probe::lockFilePid()
{
    QFETCH(QByteArray, contents);
    QFETCH(qint64, pid);
    QCOMPARE(platform::posix::LockFilePid(contents), pid);
}

void tst_platform_probe::lockTable_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<bool>("held");

    // The device node under test: file system 0:0x1a, inode 3; we are PID 500.
    QTest::newRow("flock by another process")
        << QByteArray("1: FLOCK  ADVISORY  WRITE 999 00:1a:3 0 EOF\n") << true;
    // PID 500 is the process passed as our own, so its lock does not count.
    QTest::newRow("held by us") << QByteArray("1: FLOCK  ADVISORY  WRITE 500 00:1a:3 0 EOF\n") << false;
    // "->" marks a process waiting for the lock, not one holding it.
    QTest::newRow("waiter only") << QByteArray("1: -> POSIX  ADVISORY  WRITE 999 00:1a:3 0 EOF\n") << false;
    // Inode 33 only begins with the digit 3 and must not match inode 3.
    QTest::newRow("other inode") << QByteArray("1: FLOCK  ADVISORY  WRITE 999 00:1a:33 0 EOF\n") << false;
    // Decimal 26 equals 0x1a, so the false answer shows the device field is read as hexadecimal
    // and "26" is not taken to be 0x1a.
    QTest::newRow("numbers read as decimal")
        << QByteArray("1: FLOCK  ADVISORY  WRITE 999 00:26:3 0 EOF\n") << false;
    // An open-file lock shows PID -1, which cannot be ours, so it counts as held.
    QTest::newRow("open-file lock without PID")
        << QByteArray("1: OFDLCK ADVISORY  READ  -1 00:1a:3 0 EOF\n") << true;
    QTest::newRow("match on a later line") << QByteArray("1: POSIX  ADVISORY  WRITE 999 08:01:3 0 EOF\n"
                                                         "2: POSIX  ADVISORY  WRITE 998 00:1a:3 0 EOF\n")
                                           << true;
    // An empty table holds nothing.
    QTest::newRow("empty") << QByteArray() << false;
}

void tst_platform_probe::lockTable()
{
    QFETCH(QByteArray, table);
    QFETCH(bool, held);
    // The node under test is device 0:0x1a, inode 3, and the process calling itself ours is PID
    // 500, as in the rows' comment.
    QCOMPARE(platform::posix::LockTableHolds(table, makedev(0, 0x1a), 3, 500), held);
}

QTEST_GUILESS_MAIN(tst_platform_probe)
#include "tst_platform_probe.moc"
