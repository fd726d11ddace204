// SPDX-License-Identifier: MIT
// The port's watch against a real pseudo-terminal and lock files in a folder of the test's
// own: what the probe's answer depends on is told, what it does not depend on is not, and a
// watch that cannot be set says so.

#include "platform/platform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

// Long enough for the kernel's event to reach the event loop on a loaded machine; a test that
// expects no call waits this long for one.
constexpr int EventWaitMs = 2000;
constexpr int SilenceMs = 300;

enum class Move { OpenAndClose, LockMade, LockRemoved, NodeMade, OtherNodeOpened, OtherFileMade };

} // namespace

Q_DECLARE_METATYPE(Move)

class tst_platform_watch : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void moves_data();
    void moves();
    void aWatchThatCannotBeSetIsRefused_data();
    void aWatchThatCannotBeSetIsRefused();
    void stoppedWatchTellsNothing();
    void aNodeUnpluggedAndPluggedInIsFollowed();
    void aMovingPortIsToldOncePerLook();

private:
    QByteArray NewPty();
    void Make(const QString& path);
    bool Watch(const QByteArray& device);
    // What the monitor's look does first: the port's test, which the watch waits for.
    void Look() { platform::IsPortBusy("COM1"); }

    std::unique_ptr<QTemporaryDir> dir;
    QString lockFolder;
    QList<int> masters;
    int calls = 0;
};

void tst_platform_watch::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    lockFolder = dir->filePath(QStringLiteral("lock"));
    QVERIFY(QDir().mkpath(lockFolder));
    qputenv("ORVANE_LOCK_DIRS",
            QFile::encodeName(dir->filePath(QStringLiteral("missing")) + ':' + lockFolder));
    calls = 0;
}

void tst_platform_watch::cleanup()
{
    platform::StopWatching();
    for (const int master : std::as_const(masters))
        ::close(master);
    masters.clear();
    dir.reset();
}

QByteArray tst_platform_watch::NewPty()
{
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
        return {};
    masters.append(master);
    return QByteArray(::ptsname(master));
}

void tst_platform_watch::Make(const QString& path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write("     12345\n") > 0);
}

bool tst_platform_watch::Watch(const QByteArray& device)
{
    qputenv("ORVANE_COM1", device);
    return platform::WatchPort("COM1", [this] { ++calls; });
}

void tst_platform_watch::moves_data()
{
    QTest::addColumn<Move>("move");
    QTest::addColumn<bool>("told");
    QTest::newRow("the port opened and closed") << Move::OpenAndClose << true;
    QTest::newRow("a lock file made") << Move::LockMade << true;
    QTest::newRow("a lock file removed") << Move::LockRemoved << true;
    QTest::newRow("the missing node made") << Move::NodeMade << true;
    QTest::newRow("another terminal opened") << Move::OtherNodeOpened << false;
    QTest::newRow("another file in the lock folder") << Move::OtherFileMade << false;
}

void tst_platform_watch::moves()
{
    QFETCH(Move, move);
    QFETCH(bool, told);
    const QByteArray pty = NewPty();
    QVERIFY(!pty.isEmpty());
    // A device that is not there yet: a modem to be plugged in.
    const QByteArray device =
        move == Move::NodeMade ? QFile::encodeName(dir->filePath(QStringLiteral("ttyUSB7"))) : pty;
    const QString lockFile =
        lockFolder + QStringLiteral("/LCK..") + QFile::decodeName(device).section('/', -1);
    if (move == Move::LockRemoved)
        Make(lockFile);
    QVERIFY(Watch(device));

    switch (move) {
    case Move::OpenAndClose: {
        const int fd = ::open(pty.constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        QVERIFY(fd >= 0);
        ::close(fd);
        break;
    }
    case Move::LockMade:
        Make(lockFile);
        break;
    case Move::LockRemoved:
        QVERIFY(QFile::remove(lockFile));
        break;
    case Move::NodeMade:
        Make(QFile::decodeName(device));
        break;
    case Move::OtherNodeOpened: {
        const QByteArray other = NewPty();
        const int fd = ::open(other.constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        QVERIFY(fd >= 0);
        ::close(fd);
        break;
    }
    case Move::OtherFileMade:
        Make(lockFolder + QStringLiteral("/LCK..ttyS9"));
        break;
    }

    if (told) {
        QTRY_VERIFY_WITH_TIMEOUT(calls > 0, EventWaitMs);
    } else {
        QTest::qWait(SilenceMs);
        QCOMPARE(calls, 0);
    }
}

void tst_platform_watch::aWatchThatCannotBeSetIsRefused_data()
{
    QTest::addColumn<QString>("lockFolders");
    QTest::addColumn<bool>("pty");
    // A lock folder that is a file cannot be watched: a lock made in it would go unseen.
    QTest::newRow("a lock folder that is a file") << QStringLiteral("file") << true;
    QTest::newRow("a device in no folder that exists") << QStringLiteral("lock") << false;
}

void tst_platform_watch::aWatchThatCannotBeSetIsRefused()
{
    QFETCH(QString, lockFolders);
    QFETCH(bool, pty);
    Make(dir->filePath(QStringLiteral("file")));
    qputenv("ORVANE_LOCK_DIRS", QFile::encodeName(dir->filePath(lockFolders)));
    const QByteArray device =
        pty ? NewPty() : QFile::encodeName(dir->filePath(QStringLiteral("no/such/ttyS0")));

    QVERIFY(!Watch(device));
    QVERIFY(!platform::WatchPort("COM9", [this] { ++calls; }));
}

void tst_platform_watch::stoppedWatchTellsNothing()
{
    const QByteArray pty = NewPty();
    QVERIFY(Watch(pty));
    platform::StopWatching();

    const int fd = ::open(pty.constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    QVERIFY(fd >= 0);
    ::close(fd);
    QTest::qWait(SilenceMs);
    QCOMPARE(calls, 0);
}

// A USB modem pulled out and plugged in again: its node goes, comes back as a new node, and
// the new node's opens are told as the old one's were.
void tst_platform_watch::aNodeUnpluggedAndPluggedInIsFollowed()
{
    const QString node = dir->filePath(QStringLiteral("ttyUSB7"));
    Make(node);
    QVERIFY(Watch(QFile::encodeName(node)));

    QVERIFY(QFile::remove(node));
    QTRY_VERIFY_WITH_TIMEOUT(calls > 0, EventWaitMs);
    Look();
    const int unplugged = calls;
    Make(node);
    QTRY_VERIFY_WITH_TIMEOUT(calls > unplugged, EventWaitMs);
    Look();
    const int pluggedIn = calls;
    QFile opened(node);
    QVERIFY(opened.open(QIODevice::ReadOnly));
    opened.close();
    QTRY_VERIFY_WITH_TIMEOUT(calls > pluggedIn, EventWaitMs);
}

// Once told, the watch waits for the look it asked for: a port opened and closed again and
// again wakes nothing meanwhile, and the look learns that it is still moving.
void tst_platform_watch::aMovingPortIsToldOncePerLook()
{
    // A file in the device's place: the port's test then opens nothing of its own.
    const QString node = dir->filePath(QStringLiteral("ttyUSB7"));
    Make(node);
    QVERIFY(Watch(QFile::encodeName(node)));
    const auto openAndClose = [&node] {
        QFile opened(node);
        QVERIFY(opened.open(QIODevice::ReadOnly));
    };

    openAndClose();
    QTRY_COMPARE_WITH_TIMEOUT(calls, 1, EventWaitMs);
    openAndClose();
    QTest::qWait(SilenceMs);
    QCOMPARE(calls, 1);

    // The look: what came meanwhile is told once it is over.
    Look();
    QCOMPARE(calls, 1);
    QTRY_COMPARE_WITH_TIMEOUT(calls, 2, EventWaitMs);
    // The next look finds it quiet: from then on the watch listens again.
    Look();
    QTest::qWait(SilenceMs);
    QCOMPARE(calls, 2);
    openAndClose();
    QTRY_COMPARE_WITH_TIMEOUT(calls, 3, EventWaitMs);
}

QTEST_MAIN(tst_platform_watch)
#include "tst_platform_watch.moc"
