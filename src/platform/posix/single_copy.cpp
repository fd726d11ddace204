// SPDX-License-Identifier: MIT
// Recognising another running copy for the same user.
//
// The lock is flock() on a file in the user's private runtime folder. The kernel drops
// it when its holder dies, however it dies, so nothing left behind can ever lock the
// user out: the file's content is never read (the PID in it is only for a human), any
// old file of that name is simply reused, and the file is never removed (removing it
// would let one copy lock the old file and the next a new one).

#include "platform/platform.h"
#include "platform/posix/log.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

QString LockFileName(const QString& folder)
{
    return folder + QStringLiteral("/orvane-") + QString::number(::getuid()) + QStringLiteral(".lock");
}

// Never through a link, never blocking on whatever node might sit there.
int OpenLockFile(const QByteArray& name)
{
    constexpr int flags = O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK;
    int fd = ::open(name.constData(), flags, 0600);
    if (fd < 0 && errno == EACCES) {
        // A file of ours whose permissions were taken away. The folder is private, so
        // giving them back is safe; chmod fails on a file that is not ours, and never
        // follows a link.
        if (::fchmodat(AT_FDCWD, name.constData(), 0600, AT_SYMLINK_NOFOLLOW) == 0)
            fd = ::open(name.constData(), flags, 0600);
        else
            errno = EACCES;
    }
    return fd;
}

// For a human who wonders which process holds the lock; nobody reads it back, so a
// failure (a full disk) does not matter.
void WritePid(int fd)
{
    const std::string text = std::to_string(::getpid()) + '\n';
    if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, text.data(), text.size(), 0) < 0)
        qCDebug(lcPlatform) << "cannot write the PID into the single-copy lock:" << std::strerror(errno);
}

// True only when another live copy holds the lock. Otherwise this copy holds it from
// now on, or it cannot be taken at all, which must not keep the user from the program.
bool OtherCopyHoldsLock()
{
    // A folder only this user can write in: no other user can make, replace or hold
    // this file.
    const QString folder = PrivateRuntimeFolder();
    if (folder.isEmpty()) {
        qCDebug(lcPlatform) << "no private runtime folder; no single-copy lock";
        return false;
    }
    const QString name = LockFileName(folder);
    const int fd = OpenLockFile(QFile::encodeName(name));
    if (fd < 0) {
        qCDebug(lcPlatform) << "cannot open the single-copy lock" << name << std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
        qCDebug(lcPlatform) << "the single-copy lock" << name << "is not a regular file of ours";
        ::close(fd);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd); // this descriptor held nothing; the holder's lock stays
        if (error == EWOULDBLOCK) {
            qCDebug(lcPlatform) << "another copy holds" << name;
            return true;
        }
        qCDebug(lcPlatform) << "cannot lock" << name << std::strerror(error);
        return false;
    }
    // Held for the program's life: the descriptor is never closed, and the kernel
    // releases the lock when the process ends.
    WritePid(fd);
    qCDebug(lcPlatform) << "holding the single-copy lock" << name;
    return false;
}

} // namespace

bool OtherCopyRunning()
{
    static const bool running = OtherCopyHoldsLock();
    return running;
}

} // namespace platform
