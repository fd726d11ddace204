// SPDX-License-Identifier: MIT
// Whether another program holds a serial port. The probe only looks from outside as long
// as it can: a modem that another program has open must never see us open its port, or
// its line could drop when we close it again.

#include "platform/posix/serial_probe.h"

#include "platform/platform.h"
#include "platform/posix/log.h"
#include "platform/posix/open_watch.h"
#include "platform/posix/source_watch.h"

#include <QFile>

#include <array>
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

// How many times every process's descriptors were looked at.
int fullLooks = 0;

// Whoever was seen holding the port. The next call looks at that one alone: while a
// connection lasts, the tick reads one or two small files a second instead of every
// process's descriptors, and only once it is gone does the probe search again.
struct Holder {
    enum Kind { LockFile, LockTable, Descriptor };
    Kind kind = LockTable;
    QByteArray device; // the port's device, so that another port does not inherit it
    QByteArray path;   // the lock file, or /proc/PID/fd/N
    qint64 pid = 0;
    QByteArray started; // field 22 of /proc/PID/stat, which a reused PID does not share
};

// The live process that the lock file at `path` names, or 0.
qint64 LivePidInLockFile(const QByteArray& path)
{
    // Plain calls: this runs every ten seconds while the port is free, for files that are
    // almost always missing.
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return 0;
    char contents[MaxLockFileBytes];
    const ssize_t length = ::read(fd, contents, sizeof contents);
    ::close(fd);
    if (length <= 0)
        return 0;
    const qint64 pid = LockFilePid(QByteArray(contents, length));
    if (ProcessAlive(pid))
        return pid;
    // A stale lock is left alone: removing it is its owner's or the system's job.
    qCDebug(lcPlatform) << "stale lock" << path << "pid" << pid;
    return 0;
}

std::optional<Holder> LockFileHolder(const QByteArray& device)
{
    const QList<QByteArray> names = LockNames(device);
    for (const QByteArray& folder : LockFolders()) {
        for (const QByteArray& name : names) {
            const QByteArray path = folder + "/LCK.." + name;
            if (const qint64 pid = LivePidInLockFile(path)) {
                qCDebug(lcPlatform) << "busy:" << path << "names live process" << pid;
                return Holder{Holder::LockFile, device, path, pid, {}};
            }
        }
    }
    return std::nullopt;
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

bool DescriptorOnDevice(int folder, const char* entry, dev_t rdev)
{
    char target[PATH_MAX];
    const ssize_t length = ::readlinkat(folder, entry, target, sizeof target - 1);
    if (length <= 0)
        return false;
    target[length] = '\0';
    // Only device nodes are followed: a stat through a descriptor on a hung network or
    // FUSE mount could block the user-interface thread.
    if (std::strncmp(target, "/dev/", 5) != 0)
        return false;
    struct stat st {};
    return ::fstatat(folder, entry, &st, 0) == 0 && S_ISCHR(st.st_mode) && st.st_rdev == rdev;
}

// The descriptor under which process `pid` has the device open, or empty.
QByteArray DescriptorOf(const QByteArray& pid, dev_t rdev)
{
    DIR* fds = ::opendir(("/proc/" + pid + "/fd").constData());
    if (fds == nullptr)
        return {}; // another user's process, or gone meanwhile
    QByteArray found;
    while (const dirent* entry = ::readdir(fds)) {
        if (entry->d_name[0] != '.' && DescriptorOnDevice(::dirfd(fds), entry->d_name, rdev)) {
            found = entry->d_name;
            break;
        }
    }
    ::closedir(fds);
    return found;
}

QByteArray StartTime(const QByteArray& pid)
{
    constexpr int StartTimeField = 22;
    QFile file(QString::fromLatin1("/proc/" + pid + "/stat"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The command name in field 2 may hold spaces and parentheses: fields count from its end,
    // where field 3 begins.
    const QByteArray line = file.readAll();
    return line.mid(line.lastIndexOf(')') + 2).split(' ').value(StartTimeField - 3);
}

// Step 3: a look at every descriptor of every process.
std::optional<Holder> DescriptorHolder(const QByteArray& device, dev_t rdev)
{
    ++fullLooks;
    DIR* proc = ::opendir("/proc");
    if (proc == nullptr) {
        qCDebug(lcPlatform) << "cannot read /proc; step skipped";
        return std::nullopt;
    }
    const QByteArray own = QByteArray::number(::getpid());
    std::optional<Holder> found;
    while (const dirent* entry = ::readdir(proc)) {
        const QByteArray pid(entry->d_name);
        if (pid.front() < '0' || pid.front() > '9' || pid == own)
            continue;
        const QByteArray fd = DescriptorOf(pid, rdev);
        if (fd.isEmpty())
            continue;
        qCDebug(lcPlatform) << "busy: process" << pid << "has the device open as" << fd;
        found = Holder{Holder::Descriptor, device, "/proc/" + pid + "/fd/" + fd, pid.toLongLong(),
                       StartTime(pid)};
        break;
    }
    ::closedir(proc);
    return found;
}

// Steps 2 and 3, which only change when a program opens the node: they wait for the free
// answer to lapse. The lock table is not read at every call for another reason: each read
// of /proc/locks after a quiet while waits for an RCU grace period, one more wakeup of the
// program. A lock comes with a descriptor, and the descriptor, where it can be seen, is the
// cheaper holder to follow.
std::optional<Holder> TableOrDescriptorHolder(const QByteArray& device, const struct stat& node)
{
    const bool locked = LockedInTable(node);
    if (std::optional<Holder> holder = DescriptorHolder(device, node.st_rdev))
        return holder;
    if (locked)
        return Holder{Holder::LockTable, device, {}, 0, {}};
    return std::nullopt;
}

bool StillHolds(const Holder& holder, const QByteArray& device, const struct stat& node)
{
    if (holder.device != device)
        return false;
    switch (holder.kind) {
    case Holder::LockFile:
        return LivePidInLockFile(holder.path) == holder.pid;
    case Holder::LockTable:
        return LockedInTable(node);
    case Holder::Descriptor: {
        // The start time is read after the descriptor: when it is still the same, that
        // process had its PID all along, so the descriptor was its own.
        if (!DescriptorOnDevice(AT_FDCWD, holder.path.constData(), node.st_rdev))
            return false;
        const QByteArray started = StartTime(QByteArray::number(holder.pid));
        return !started.isEmpty() && started == holder.started;
    }
    }
    return false;
}

enum class OpenResult { Opened, Refused, Failed };

// Step 4, the last resort, for a holder we could not see (another user's process, or
// another PID namespace) that asked for exclusive use. Termios is left as it is and the
// descriptor is closed at once.
OpenResult TryOpen(const QByteArray& device)
{
    const int fd = ::open(device.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return OpenResult::Opened;
    }
    if (errno == EBUSY) {
        qCDebug(lcPlatform) << "busy: open of" << device << "refused with EBUSY";
        return OpenResult::Refused;
    }
    qCDebug(lcPlatform) << "cannot open" << device << ":" << std::strerror(errno) << "; counted as free";
    return OpenResult::Failed;
}

// Steps 2 to 4 cost a read of the lock table and a look at every descriptor of every
// process, which the port monitor would otherwise pay every ten seconds while the machine
// sits idle. A free answer stands while every open of the node since has been closed again
// (programs that only probe the port, other copies of ours at their step 4). It is renewed
// now and then all the same, for a holder that no event shows: one that opened another
// node of the same device, in a container; one we cannot see that turns exclusive or takes
// a lock without opening anything; or a new holder whose open is balanced by the close of
// one we could not see.
constexpr qint64 FreeAnswerLifetimeMs = 30 * 60'000;

struct FreeAnswer {
    QByteArray device;
    qint64 sinceMs = 0;
};

// What the probe keeps from one call to the next.
class PortProbe {
public:
    bool Busy(const QByteArray& device, const struct stat& node);

private:
    bool FreeAnswerStands(const QByteArray& device);
    bool HolderFound();
    bool Exclusive(const QByteArray& device);

    std::optional<Holder> holder;
    std::optional<FreeAnswer> freeAnswer;
    OpenWatch watch;
    // Runs from before each full look at a holder, so a close it comes too late to see is not lost.
    CloseWatch closes;
};

bool PortProbe::Busy(const QByteArray& device, const struct stat& node)
{
    // A holder seen by its descriptor holds the port until something closes the node: the
    // tick then reads one quiet event queue a second instead of the holder's files.
    if (holder && holder->kind == Holder::Descriptor && holder->device == device && closes.Quiet())
        return true;
    if (holder) {
        if (holder->kind == Holder::Descriptor)
            closes.Start(device);
        if (StillHolds(*holder, device, node))
            return HolderFound();
    }
    // A dialler takes its lock file before it opens the port: step 1 runs at every call.
    holder = LockFileHolder(device);
    if (!holder && FreeAnswerStands(device)) {
        closes.Stop();
        return false;
    }
    freeAnswer.reset();
    if (!holder) {
        // Opens and closes are counted from before the look, so one it comes too late to see
        // is not lost.
        watch.Start(device);
        closes.Start(device);
        holder = TableOrDescriptorHolder(device, node);
    }
    if (holder) {
        // Nothing to count while someone holds the port: the holder is checked instead.
        watch.Stop();
        return HolderFound();
    }
    closes.Stop();
    return Exclusive(device);
}

bool PortProbe::HolderFound()
{
    // A lock file or a lock can go without a close of the node: only a descriptor is
    // followed by the node's closes.
    if (holder->kind != Holder::Descriptor)
        closes.Stop();
    return true;
}

bool PortProbe::FreeAnswerStands(const QByteArray& device)
{
    if (!freeAnswer || freeAnswer->device != device ||
        platform::TickCountMs() - freeAnswer->sinceMs >= FreeAnswerLifetimeMs)
        return false;
    return watch.Take().Balanced();
}

bool PortProbe::Exclusive(const QByteArray& device)
{
    const OpenResult result = TryOpen(device);
    OpenWatch::Moves moves = watch.Take();
    if (result == OpenResult::Opened) {
        // Our own open and close are no news.
        --moves.opens;
        --moves.closes;
    }
    // An open by another program during the look may have come after it passed that
    // program's descriptors; only a look that no open crossed is kept.
    if (result != OpenResult::Refused && !moves.lost && moves.opens == 0)
        freeAnswer = FreeAnswer{device, platform::TickCountMs()};
    return result == OpenResult::Refused;
}

} // namespace

QByteArray PortDevice(const char* port)
{
    if (port == nullptr)
        return {};
    for (int i = 1; i <= PortCount; ++i) {
        if (qstricmp(port, "COM" + QByteArray::number(i)) == 0)
            return QFile::encodeName(platform::PortDevice(i).device);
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

int FullLookCount()
{
    return fullLooks;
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

namespace {

std::array<QString, posix::PortCount>& ChosenDevices()
{
    static std::array<QString, posix::PortCount> devices;
    return devices;
}

bool ValidPort(int port)
{
    return port >= 1 && port <= posix::PortCount;
}

} // namespace

PortDeviceChoice PortDevice(int port)
{
    if (!ValidPort(port))
        return {};
    const QByteArray fromEnvironment = qgetenv("ORVANE_COM" + QByteArray::number(port));
    if (!fromEnvironment.isEmpty())
        return {QFile::decodeName(fromEnvironment), true};
    const QString& chosen = ChosenDevices()[static_cast<size_t>(port - 1)];
    if (!chosen.isEmpty())
        return {chosen, false};
    return {QStringLiteral("/dev/ttyS%1").arg(port - 1), false};
}

bool PortDevicePresent(int port)
{
    const QByteArray device = QFile::encodeName(PortDevice(port).device);
    struct stat status {};
    if (device.isEmpty() || ::stat(device.constData(), &status) != 0 || !S_ISCHR(status.st_mode))
        return false;
    // The kernel makes the first serial ports' nodes whether a chip answers there or not; the
    // driver calls a port it found nothing at of type 0.
    char resolved[PATH_MAX];
    const QByteArray name =
        QByteArray(::realpath(device.constData(), resolved) ? resolved : device.constData())
            .split('/')
            .last();
    QFile type(QStringLiteral("/sys/class/tty/%1/type").arg(QFile::decodeName(name)));
    if (name.startsWith("ttyS") && type.open(QIODevice::ReadOnly))
        return type.read(16).trimmed() != "0"; // a number: a few bytes, never a file to slurp
    return true;
}

void SetPortDevice(int port, const QString& device)
{
    if (ValidPort(port))
        ChosenDevices()[static_cast<size_t>(port - 1)] = device.trimmed();
}

qint16 IsPortBusy(const char* port)
{
    posix::ResumeEventWatch();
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
    static posix::PortProbe probe;
    return probe.Busy(device, node) ? 1 : 0;
}

} // namespace platform
