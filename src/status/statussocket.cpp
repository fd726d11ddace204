#include "status/statussocket.h"

#include "platform/platform.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

QString StatusSocketPath()
{
    // The same folder as the single-copy lock.
    const QString folder = platform::PrivateRuntimeFolder();
    if (folder.isEmpty())
        return {};
    return folder + QStringLiteral("/orvane-") + QString::number(::getuid()) + QStringLiteral(".status");
}

bool IsPrivateFolder(const QString& folder)
{
    struct stat info {};
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}
