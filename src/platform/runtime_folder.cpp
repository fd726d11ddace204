// SPDX-License-Identifier: MIT
// The folder of this user's single-copy lock and status socket. Whoever can write in it
// could plant a lock or a socket of their own, so it must be this user's alone.

#include "platform/platform.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QSysInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Made 0700 where missing; a folder of ours that others could enter is closed to them.
// Anything else in its place (another user's folder, a file) is refused.
bool MakePrivate(const QString& folder)
{
    const QByteArray name = QFile::encodeName(folder);
    if (!QDir().mkpath(QFileInfo(folder).absolutePath()))
        return false;
    ::mkdir(name.constData(), 0700);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    if ((info.st_mode & 077) != 0)
        ::chmod(name.constData(), 0700);
    return IsPrivateFolder(folder);
}

} // namespace

bool IsPrivateFolder(const QString& folder)
{
    struct stat info {};
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

QString PrivateRuntimeFolder()
{
    // XDG_RUNTIME_DIR, or the 0700 folder Qt makes in the temporary folder; Qt gives
    // nothing when that name is taken by another user, who may make it first.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty() && IsPrivateFolder(runtime))
        return runtime;
    // The user's own cache folder then: nobody else can make names there. Named by the
    // machine, as a home folder may be shared by several.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty())
        return {};
    const QString own = cache + QStringLiteral("/orvane/runtime-") + QSysInfo::machineHostName();
    return MakePrivate(own) ? own : QString();
}

} // namespace platform
