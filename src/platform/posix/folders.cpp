// SPDX-License-Identifier: MIT
// Where the record and the logs live, and where the help file is found.

#include "platform/posix/folders.h"

#include "platform/platform.h"
#include "platform/posix/log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::posix {
namespace {

constexpr QLatin1String RecordName("ORV.DAT");

// A record is well under a megabyte; a far larger file is not one of ours, and is not
// worth filling the per-user folder with.
constexpr qint64 RecordCopyMaxBytes = 16 * 1024 * 1024;

// Permission bits do not tell the whole truth (root, read-only mounts, ACLs), so the
// only reliable test is to make a file there and remove it again. Its name is unique
// and made with O_EXCL, so a probe left behind by a crash never gets in the way.
bool CanWriteIn(const QString& folder)
{
    QTemporaryFile probe(folder + QStringLiteral("/.orvane-write-test-XXXXXX"));
    return probe.open(); // removed again when it goes
}

bool UsableFolder(const QString& folder)
{
    if (!QDir().mkpath(folder)) {
        qCDebug(lcPlatform) << "cannot create folder" << folder;
        return false;
    }
    if (!CanWriteIn(folder)) {
        qCDebug(lcPlatform) << "cannot write in folder" << folder;
        return false;
    }
    return true;
}

// Anything at all under that name, even a dangling link, counts as there.
bool EntryExists(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 || errno != ENOENT;
}

// The bytes of a regular file (a link to one is followed); nothing for anything else,
// which is never even opened, so no device or pipe is touched.
std::optional<QByteArray> ReadRegularFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    std::optional<QByteArray> bytes;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= RecordCopyMaxBytes) {
        QFile file;
        if (file.open(fd, QIODevice::ReadOnly)) {
            QByteArray read = file.read(RecordCopyMaxBytes + 1);
            if (file.error() == QFileDevice::NoError && read.size() <= RecordCopyMaxBytes)
                bytes = std::move(read);
        }
    }
    ::close(fd);
    return bytes;
}

// The rename is only durable once the folder's entry is on disk too.
void SyncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Gives `temp` the name `target` unless something has that name already (another copy
// starting at the same moment may have put its record there).
bool RenameWithoutReplacing(QTemporaryFile& temp, const QString& target)
{
    const QByteArray from = QFile::encodeName(temp.fileName());
    const QByteArray to = QFile::encodeName(target);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) {
        temp.setAutoRemove(false);
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return false;
    // A file system that cannot refuse to replace in a rename: link() refuses, and the
    // temporary name then goes with the QTemporaryFile.
    return ::link(from.constData(), to.constData()) == 0;
}

// The folder `from` cannot be written, so the per-user folder `to` takes over. The
// record read in `from` comes along, unless `to` has one already: the saves of this
// program went there the last time it fell back, so that one is the newer.
void TakeRecordAlong(const QString& from, const QString& to)
{
    const QString source = from + QLatin1Char('/') + RecordName;
    const QString target = to + QLatin1Char('/') + RecordName;
    if (EntryExists(target)) {
        qCDebug(lcPlatform) << "the per-user folder keeps its own record" << target;
        return;
    }
    const std::optional<QByteArray> bytes = ReadRegularFile(source);
    if (!bytes) {
        qCDebug(lcPlatform) << "no record to take along from" << source;
        return;
    }
    // Through a temporary file and a rename, so that a crash or a full disk never leaves
    // a half-copied record in its place.
    QTemporaryFile temp(to + QStringLiteral("/.") + RecordName + QStringLiteral("-XXXXXX"));
    if (!temp.open() || temp.write(*bytes) != bytes->size() || !temp.flush() || ::fsync(temp.handle()) != 0) {
        qCDebug(lcPlatform) << "cannot copy" << source << "to" << to << temp.errorString();
        return;
    }
    temp.close();
    if (!RenameWithoutReplacing(temp, target)) {
        qCDebug(lcPlatform) << "cannot put the record copied from" << source
                            << "in place:" << std::strerror(errno);
        return;
    }
    SyncFolder(to);
    qCDebug(lcPlatform) << "record copied from" << source << "to" << target;
}

} // namespace

QString ChooseProgramFolder(const QString& home, const QString& exeFolder, const QString& perUserFolder)
{
    // The folder asked for: ORVANE_HOME (made when missing), else a portable copy's own
    // folder. The executable's folder is never chosen merely because it can be written:
    // an installed copy run as root would then write beside its binary.
    QString chosen;
    bool usable = false;
    if (!home.isEmpty()) {
        chosen = QDir::cleanPath(QDir(home).absolutePath());
        usable = UsableFolder(chosen);
    } else if (!exeFolder.isEmpty() && QFileInfo(exeFolder + QLatin1Char('/') + RecordName).isFile()) {
        chosen = QDir::cleanPath(QDir(exeFolder).absolutePath());
        usable = CanWriteIn(chosen);
        if (!usable)
            qCDebug(lcPlatform) << "cannot write in the portable folder" << chosen;
    }
    if (usable)
        return chosen;

    const QString perUser = QDir::cleanPath(QDir(perUserFolder).absolutePath());
    if (!QDir().mkpath(perUser))
        qCDebug(lcPlatform) << "cannot create the per-user folder" << perUser;
    if (!chosen.isEmpty() && chosen != perUser) {
        qCDebug(lcPlatform) << "falling back from" << chosen << "to the per-user folder" << perUser;
        TakeRecordAlong(chosen, perUser);
    }
    return perUser;
}

QString ExecutableFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}

} // namespace platform::posix

namespace platform {

QString ProgramFolder()
{
    // Decided once: the record and the logs must not wander between folders while the
    // program runs.
    static const QString folder =
        posix::ChooseProgramFolder(qEnvironmentVariable("ORVANE_HOME"), posix::ExecutableFolder(),
                                   QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    return folder;
}

QString FindProgramFolder()
{
    const QString home = qEnvironmentVariable("ORVANE_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(QDir(home).absolutePath());
    const QString exeFolder = posix::ExecutableFolder();
    if (QFileInfo(exeFolder + QLatin1Char('/') + posix::RecordName).isFile())
        return QDir::cleanPath(exeFolder);
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString HelpFilePath()
{
    const QString name = QStringLiteral("ORV_EN.HLP");
    const QString exeFolder = posix::ExecutableFolder();
    const QStringList candidates = {
        exeFolder + QLatin1Char('/') + name,
        // An installed tree that was moved keeps its data folder beside its bin folder.
        QDir::cleanPath(exeFolder + QStringLiteral("/../" ORVANE_INSTALL_DATADIR "/orvane/") + name),
        QStringLiteral(ORVANE_INSTALL_FULL_DATADIR "/orvane/") + name,
    };
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return candidates.first();
}

QString TranslationsFolder()
{
    const QString exeFolder = posix::ExecutableFolder();
    const QStringList candidates = {
        exeFolder + QStringLiteral("/translations"),
        QDir::cleanPath(exeFolder + QStringLiteral("/../" ORVANE_INSTALL_DATADIR "/orvane/translations")),
        QStringLiteral(ORVANE_INSTALL_FULL_DATADIR "/orvane/translations"),
    };
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isDir())
            return candidate;
    }
    return candidates.last();
}

} // namespace platform
