// SPDX-License-Identifier: MIT
#include "core/record_file.h"

#include "core/record_bytes.h"
#include "core/regularfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <unistd.h>
#endif

QByteArray ReadRecordFile(const QString& path, QString& problem)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) {
        QFile created(path);
        if (!created.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            problem = created.errorString();
        return {};
    }
    if (!info.isFile()) {
        problem = QCoreApplication::translate("Problems", "It is not a regular file");
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problem = file.errorString();
        return {};
    }
    return file.read(qMin<qint64>(file.size(), RecordMaxBytes));
}

bool ReplaceRecordFile(const QString& path, const QByteArray& bytes, QString& error)
{
    QString target;
    if (!RegularFileTarget(path, target, error))
        return false;
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    // The bytes wait in QSaveFile's buffer until a flush, and commit() renames the
    // temporary file over the old one even when its own flush failed (a full disk): so
    // the flush is made and checked here first. commit() then syncs and renames.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    SyncFolder(QFileInfo(target).absolutePath());
    return true;
}

void SyncFolder(const QString& folder)
{
#if defined(Q_OS_UNIX)
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
#else
    Q_UNUSED(folder);
#endif
}

bool ReadExistingRecord(const QString& path, StateRecord& record, QString& problem)
{
    problem.clear();
    // ReadRecordFile makes a missing record; a command that only looks must not.
    if (!QFileInfo::exists(path))
        return false;
    const QByteArray bytes = ReadRecordFile(path, problem);
    if (!problem.isEmpty() || bytes.isEmpty())
        return false;
    ReadRecord(bytes, record);
    return true;
}
