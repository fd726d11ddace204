// Where the record and the logs live, and where the help file is found.

#include "platform/posix/folders.h"

#include "platform/platform.h"
#include "platform/posix/log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform::posix {
namespace {

// Permission bits do not tell the whole truth (root, read-only mounts, ACLs), so the
// only reliable test is to make a file there and remove it again.
bool CanWriteIn(const QString& folder)
{
    const QString probe =
        folder + QStringLiteral("/.orvane-write-test-") + QString::number(QCoreApplication::applicationPid());
    QFile file(probe);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    file.close();
    file.remove();
    return true;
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

QString PerUserFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!QDir().mkpath(folder))
        qCDebug(lcPlatform) << "cannot create the per-user folder" << folder;
    return folder;
}

} // namespace

QString ChooseProgramFolder(const QString& home, const QString& exeFolder)
{
    if (!home.isEmpty()) {
        const QString folder = QDir::cleanPath(QDir(home).absolutePath());
        if (UsableFolder(folder))
            return folder;
    }
    // The executable's folder is only tried, never created: a missing one means
    // something odd is going on, and the per-user folder is the safe place.
    if (!exeFolder.isEmpty() && QFileInfo(exeFolder).isDir() && CanWriteIn(exeFolder))
        return QDir::cleanPath(exeFolder);
    qCDebug(lcPlatform) << "falling back to the per-user folder";
    return QDir::cleanPath(PerUserFolder());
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
        posix::ChooseProgramFolder(qEnvironmentVariable("ORVANE_HOME"), posix::ExecutableFolder());
    return folder;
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

} // namespace platform
