// Whether another program holds a serial port. The probe only looks from outside as long
// as it can: a modem that another program has open must never see us open its port, or
// its line could drop when we close it again.

#include "platform/posix/serial_probe.h"

#include "platform/platform.h"
#include "platform/posix/log.h"
#include "platform/posix/open_watch.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <optional>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace platform::posix {
namespace {

constexpr int PortCount = 4;
constexpr qsizetype MaxLockFileBytes = 64;

QByteArray BaseName(const QByteArray& path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

// "/dev/serial/by-id/x" gives "serial_by-id_x": the name some programs use for devices
// in sub-folders of /dev.
QByteArray DevRelativeName(const QByteArray& path)
{
    static const QByteArray prefix = "/dev/";
    if (!path.startsWith(prefix))
        return {};
    return path.mid(prefix.size()).replace('/', '_');
}

QByteArray ResolvedPath(const QByteArray& path)
{
    char resolved[PATH_MAX];
    if (::realpath(path.constData(), resolved) == nullptr)
        return path;
    return QByteArray(resolved);
}

bool LooksLikeAsciiPid(const QByteArray& contents)
{
    bool digit = false;
    for (const char c : contents) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c != ' ' && c != '\n' && c != '\r' && c != '\t')
            return false;
    }
    return digit;
}

bool ProcessAlive(qint64 pid)
{
    // A lock in our own name cannot be ours (we never take one): it is left over from
    // an earlier process that had our PID.
    if (pid <= 0 || pid == ::getpid())
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

bool LiveLockFile(const QByteArray& device)
{
    for (const QByteArray& folder : LockFolders()) {
        for (const QByteArray& name : LockNames(device)) {
            QFile file(QString::fromLocal8Bit(folder + "/LCK.." + name));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const qint64 pid = LockFilePid(file.read(MaxLockFileBytes));
            if (ProcessAlive(pid)) {
                qCDebug(lcPlatform) << "busy:" << file.fileName() << "names live process" << pid;
                return true;
            }
            // A stale lock is left alone: removing it is its owner's or the system's job.
            qCDebug(lcPlatform) << "stale lock" << file.fileName() << "pid" << pid;
        }
    }
    return false;
}

bool LockedInTable(const struct stat& node)
{
    QFile file(QStringLiteral("/proc/locks"));
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(lcPlatform) << "cannot read /proc/locks; step skipped";
        return false;
    }
    if (!LockTableHolds(file.readAll(), node.st_dev, node.st_ino, ::getpid()))
        return false;
    qCDebug(lcPlatform) << "busy: /proc/locks holds a lock on the device";
    return true;
}

bool DescriptorOnDevice(int fdFolder, const char* entry, dev_t rdev)
{
    char target[PATH_MAX];
    const ssize_t length = ::readlinkat(fdFolder, entry, target, sizeof target - 1);
    if (length <= 0)
        return false;
    target[length] = '\0';
    // Only device nodes are followed: a stat through a descriptor on a hung network or
    // FUSE mount could block the user-interface thread.
    if (std::strncmp(target, "/dev/", 5) != 0)
        return false;
    struct stat st {};
    return ::fstatat(fdFolder, entry, &st, 0) == 0 && S_ISCHR(st.st_mode) && st.st_rdev == rdev;
}

bool ProcessHasOpen(const char* pid, dev_t rdev)
{
    const QByteArray folder = QByteArray("/proc/") + pid + "/fd";
    DIR* fds = ::opendir(folder.constData());
    if (fds == nullptr)
        return false; // another user's process, or gone meanwhile
    bool found = false;
    while (const dirent* entry = ::readdir(fds)) {
        if (entry->d_name[0] != '.' && DescriptorOnDevice(::dirfd(fds), entry->d_name, rdev)) {
            found = true;
            break;
        }
    }
    ::closedir(fds);
    return found;
}

bool OpenByOtherProcess(dev_t rdev)
{
    DIR* proc = ::opendir("/proc");
    if (proc == nullptr) {
        qCDebug(lcPlatform) << "cannot read /proc; step skipped";
        return false;
    }
    const QByteArray own = QByteArray::number(::getpid());
    bool found = false;
    while (const dirent* entry = ::readdir(proc)) {
        const char* name = entry->d_name;
        if (name[0] < '0' || name[0] > '9' || own == name)
            continue;
        if (ProcessHasOpen(name, rdev)) {
            qCDebug(lcPlatform) << "busy: process" << name << "has the device open";
            found = true;
            break;
        }
    }
    ::closedir(proc);
    return found;
}

// The last resort, for a holder we could not see (another user's process, or another
// PID namespace) that asked for exclusive use. Termios is left as it is and the
// descriptor is closed at once.
bool OpenRefused(const QByteArray& device)
{
    const int fd = ::open(device.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return false;
    }
    if (errno == EBUSY) {
        qCDebug(lcPlatform) << "busy: open of" << device << "refused with EBUSY";
        return true;
    }
    qCDebug(lcPlatform) << "cannot open" << device << ":" << std::strerror(errno) << "; counted as free";
    return false;
}

// Steps 3 and 4 cost a look at every descriptor of every process, which the port monitor
// would otherwise pay every ten seconds while the machine sits idle. A free answer stands
// while nothing opens or closes the node; it is renewed now and then all the same, for a
// holder that no event shows (another node of the same device, in a container; a holder
// we cannot see that turns exclusive without opening anything).
constexpr qint64 FreeAnswerLifetimeMs = 120'000;

struct FreeAnswer {
    QByteArray device;
    qint64 sinceMs = 0;
};

bool HeldOrExclusive(const QByteArray& device, dev_t rdev)
{
    static OpenWatch watch;
    static std::optional<FreeAnswer> free;

    const qint64 now = platform::TickCountMs();
    const bool moved = watch.MayHaveChanged(device);
    if (!moved && free && free->device == device && now - free->sinceMs < FreeAnswerLifetimeMs)
        return false;
    free.reset();
    if (OpenByOtherProcess(rdev))
        return true;
    const bool refused = OpenRefused(device);
    // Our own open and close of the node are no news.
    watch.ForgetPending();
    if (!refused)
        free = FreeAnswer{device, now};
    return refused;
}

} // namespace

QByteArray PortDevice(const char* port)
{
    if (port == nullptr)
        return {};
    for (int i = 1; i <= PortCount; ++i) {
        const QByteArray name = "COM" + QByteArray::number(i);
        if (qstricmp(port, name.constData()) != 0)
            continue;
        const QByteArray chosen = qgetenv(("ORVANE_" + name).constData());
        return chosen.isEmpty() ? "/dev/ttyS" + QByteArray::number(i - 1) : chosen;
    }
    return {};
}

QList<QByteArray> LockNames(const QByteArray& device)
{
    const QByteArray resolved = ResolvedPath(device);
    QList<QByteArray> names;
    for (const QByteArray& name :
         {BaseName(device), BaseName(resolved), DevRelativeName(device), DevRelativeName(resolved)}) {
        if (!name.isEmpty() && !names.contains(name))
            names.append(name);
    }
    return names;
}

QList<QByteArray> LockFolders()
{
    const QByteArray chosen = qgetenv("ORVANE_LOCK_DIRS");
    if (chosen.isEmpty())
        return {"/run/lock", "/var/lock"};
    QList<QByteArray> folders = chosen.split(':');
    folders.removeAll(QByteArray());
    return folders;
}

qint64 LockFilePid(const QByteArray& contents)
{
    if (contents.size() == 4 && !LooksLikeAsciiPid(contents)) {
        qint32 pid = 0;
        std::memcpy(&pid, contents.constData(), sizeof pid);
        return pid;
    }
    bool ok = false;
    const qint64 pid = contents.trimmed().toLongLong(&ok);
    return ok ? pid : 0;
}

bool LockTableHolds(const QByteArray& table, dev_t dev, ino_t ino, pid_t ownPid)
{
    // Each line reads "ID: [->] CLASS MODE ACCESS PID MAJ:MIN:INODE START END", the
    // device numbers in hexadecimal and the inode in decimal.
    for (const QByteArray& line : table.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 6 || fields.at(1) == "->")
            continue;
        const QList<QByteArray> node = fields.at(5).split(':');
        if (node.size() != 3)
            continue;
        bool majorOk = false;
        bool minorOk = false;
        bool inodeOk = false;
        const uint majorNumber = node.at(0).toUInt(&majorOk, 16);
        const uint minorNumber = node.at(1).toUInt(&minorOk, 16);
        const qulonglong inode = node.at(2).toULongLong(&inodeOk, 10);
        if (!majorOk || !minorOk || !inodeOk)
            continue;
        if (majorNumber != major(dev) || minorNumber != minor(dev) || inode != ino)
            continue;
        if (fields.at(4).toLongLong() != ownPid)
            return true;
    }
    return false;
}

} // namespace platform::posix

namespace platform {

qint16 IsPortBusy(const char* port)
{
    const QByteArray device = posix::PortDevice(port);
    if (device.isEmpty()) {
        qCDebug(lcPlatform) << "not a port:" << port << "; counted as free";
        return 0;
    }
    struct stat node {};
    if (::stat(device.constData(), &node) != 0) {
        qCDebug(lcPlatform) << "no device" << device << ":" << std::strerror(errno) << "; counted as free";
        return 0;
    }
    if (!S_ISCHR(node.st_mode)) {
        qCDebug(lcPlatform) << device << "is not a character device; counted as free";
        return 0;
    }
    if (posix::LiveLockFile(device) || posix::LockedInTable(node))
        return 1;
    return posix::HeldOrExclusive(device, node.st_rdev) ? 1 : 0;
}

} // namespace platform
