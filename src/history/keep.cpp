#include "history/keep.h"

#include "core/record_file.h"
#include "history/logline.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcHistory, "orvane.history", QtWarningMsg)

namespace {

bool Exists(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// A hard link gives the name only if nobody has it, in one step; where the file system
// has no hard links, a rename after a look is the best left.
bool GiveNameOnce(const QString& temporary, const QString& name)
{
    const QByteArray from = QFile::encodeName(temporary);
    const QByteArray to = QFile::encodeName(name);
    if (::link(from.constData(), to.constData()) == 0 || errno == EEXIST)
        return true;
    if (Exists(name))
        return true;
    if (::rename(from.constData(), to.constData()) == 0)
        return true;
    qCInfo(lcHistory) << "the month could not be kept as" << name << ":" << std::strerror(errno);
    return false;
}

bool WriteBeside(QTemporaryFile& file, const QByteArray& bytes)
{
    if (!file.open()) {
        qCInfo(lcHistory) << "the month could not be kept:" << file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size() || !file.flush() || ::fsync(file.handle()) != 0) {
        qCInfo(lcHistory) << "the month could not be kept:" << file.errorString();
        return false;
    }
    return true;
}

// A crash between the temporary file's making and its naming leaves it behind. Only the one
// running copy writes here, so any such file is a leftover.
void RemoveLeftovers(const QString& folder)
{
    QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral(".keep-*")}, QDir::Files | QDir::Hidden))
        dir.remove(name);
}

} // namespace

QString MonthOfLog(const QByteArray& bytes, CountingMonth countingMonth)
{
    QDate latest;
    ForEachLine(QByteArrayView(bytes), [&latest](QByteArrayView line) {
        LoggedConnection connection;
        if (ParseLogLine(line, connection) && (!latest.isValid() || connection.day > latest))
            latest = connection.day;
    });
    return latest.isValid() ? countingMonth(latest).toString(QStringLiteral("yyyy-MM")) : QString();
}

bool KeepMonth(const QString& logPath, const QString& dataFolder, CountingMonth countingMonth)
{
    QFile log(logPath);
    if (!log.open(QIODevice::ReadOnly)) {
        qCInfo(lcHistory) << "the month to keep could not be read:" << log.errorString();
        return false;
    }
    const QByteArray bytes = log.readAll();
    const QString month = MonthOfLog(bytes, countingMonth);
    if (month.isEmpty())
        return false;
    const QString folder = dataFolder + QStringLiteral("/history");
    const QString name = folder + QLatin1Char('/') + month + QStringLiteral(".Log");
    if (Exists(name))
        return true;
    if (!QDir().mkpath(folder)) {
        qCInfo(lcHistory) << "the history folder could not be made:" << folder;
        return false;
    }
    RemoveLeftovers(folder);
    QTemporaryFile file(folder + QStringLiteral("/.keep-XXXXXX"));
    if (!WriteBeside(file, bytes) || !GiveNameOnce(file.fileName(), name))
        return false;
    SyncFolder(folder);
    return true;
}
