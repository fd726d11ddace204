// Recognising another running copy for the same user.

#include "platform/platform.h"
#include "platform/posix/log.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

#include <memory>
#include <optional>

#include <unistd.h>

namespace platform {
namespace {

QString LockFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return runtime;
    return QDir::tempPath();
}

// Held until the program ends; its destructor removes the file at a normal exit, and
// after a crash the next copy finds the holder's PID dead and takes the lock over.
std::unique_ptr<QLockFile>& HeldLock()
{
    static std::unique_ptr<QLockFile> lock;
    return lock;
}

// True only when another live copy holds the lock; this copy then holds nothing.
bool OtherCopyHoldsLock()
{
    const QString name =
        LockFolder() + QStringLiteral("/orvane-") + QString::number(::getuid()) + QStringLiteral(".lock");
    auto lock = std::make_unique<QLockFile>(name);
    // Never stale by age: this copy keeps the lock for days.
    lock->setStaleLockTime(0);
    if (lock->tryLock()) {
        HeldLock() = std::move(lock);
        return false;
    }
    if (lock->error() == QLockFile::LockFailedError) {
        qint64 pid = 0;
        lock->getLockInfo(&pid, nullptr, nullptr);
        qCDebug(lcPlatform) << "another copy holds" << name << "pid" << pid;
        return true;
    }
    // A lock that cannot be made at all must not keep the user from the program.
    qCDebug(lcPlatform) << "cannot make the lock file" << name << "error" << lock->error();
    return false;
}

} // namespace

bool OtherCopyRunning()
{
    static const bool running = OtherCopyHoldsLock();
    return running;
}

} // namespace platform
