// SPDX-License-Identifier: MIT
#include "history/keep.h"

#include "core/record_file.h"
#include "history/logline.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcHistory, "orvane.history", QtWarningMsg)

namespace {

constexpr qint64 Chunk = 1024 * 1024;

bool Exists(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool Fail(KeepProblem& problem, const QString& path, const QString& reason)
{
    problem = {path, reason};
    qCInfo(lcHistory) << "the month could not be kept:" << path << reason;
    return false;
}

QString ErrnoText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The latest start date among the file's lines, read a block at a time; invalid when no
// line has one. False when the file cannot be read.
bool LatestDayOfFile(QFile& file, QDate& latest)
{
    const auto take = [&latest](QByteArrayView line) {
        LoggedConnection connection;
        if (ParseLogLine(line, connection) && (!latest.isValid() || connection.day > latest))
            latest = connection.day;
    };
    return StreamLines(file, take, [] {});
}

bool MakeFolder(const QString& folder, KeepProblem& problem)
{
    if (::mkdir(QFile::encodeName(folder).constData(), 0755) == 0 || errno == EEXIST) {
        if (QFileInfo(folder).isDir())
            return true;
        return Fail(problem, folder,
                    QCoreApplication::translate("Problems", "a file has the name of this folder"));
    }
    return Fail(problem, folder, ErrnoText());
}

// A crash between the temporary file's making and its naming leaves it behind. Only the one
// running copy writes here, so any such file is a leftover.
void RemoveLeftovers(const QString& folder)
{
    QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral(".keep-*")}, QDir::Files | QDir::Hidden))
        dir.remove(name);
}

// Copies the log into the temporary file and makes it durable. A failure is told under the
// name the copy was to have: the temporary name changes at every try.
bool CopyBeside(QFile& log, QTemporaryFile& copy, const QString& name, KeepProblem& problem)
{
    if (!copy.open())
        return Fail(problem, name, copy.errorString());
    log.seek(0);
    while (!log.atEnd()) {
        const QByteArray chunk = log.read(Chunk);
        if (chunk.isEmpty() && log.error() != QFileDevice::NoError)
            return Fail(problem, log.fileName(), log.errorString());
        if (copy.write(chunk) != chunk.size())
            return Fail(problem, name, copy.errorString());
    }
    if (!copy.flush() || ::fsync(copy.handle()) != 0)
        return Fail(problem, name, copy.error() != QFileDevice::NoError ? copy.errorString() : ErrnoText());
    return true;
}

bool SameBytes(const QString& first, const QString& second)
{
    QFile a(first);
    QFile b(second);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.size() != b.size())
        return false;
    while (!a.atEnd()) {
        const QByteArray chunk = a.read(Chunk);
        if (chunk.isEmpty() || b.read(chunk.size()) != chunk)
            return false;
    }
    return true;
}

// "2026-03.Log", then "2026-03.2.Log", "2026-03.3.Log"...
QString CandidateName(const QString& folder, const QString& month, int number)
{
    const QString suffix = number == 1 ? QString() : QLatin1Char('.') + QString::number(number);
    return folder + QLatin1Char('/') + month + suffix + QStringLiteral(".Log");
}

// Gives the copy the month's name, or the first free name after it, unless a file of
// that name holds the same bytes already (a rotation finished again after a crash). A
// hard link takes a name only if nobody has it, in one step; where the file system has no
// hard links, a rename after a look is the best left.
bool GiveName(const QString& copy, const QString& folder, const QString& month, KeepProblem& problem)
{
    const QByteArray from = QFile::encodeName(copy);
    for (int number = 1;; ++number) {
        const QString name = CandidateName(folder, month, number);
        if (Exists(name)) {
            if (SameBytes(copy, name))
                return true;
            continue;
        }
        const QByteArray to = QFile::encodeName(name);
        if (::link(from.constData(), to.constData()) == 0)
            return true;
        if (errno == EEXIST) {
            --number; // taken meanwhile: look at it again
            continue;
        }
        if (::rename(from.constData(), to.constData()) == 0)
            return true;
        return Fail(problem, name, ErrnoText());
    }
}

} // namespace

bool KeepMonth(const QString& logPath, const QString& dataFolder, CountingMonth countingMonth,
               KeepProblem* problem)
{
    KeepProblem ignored;
    KeepProblem& told = problem ? *problem : ignored;
    QFile log(logPath);
    if (!log.open(QIODevice::ReadOnly))
        return Fail(told, logPath, log.errorString());
    QDate latest;
    if (!LatestDayOfFile(log, latest))
        return Fail(told, logPath, log.errorString());
    if (!latest.isValid()) {
        qCInfo(lcHistory) << "no connection in" << logPath << "- nothing to keep";
        return true;
    }
    const QString month = countingMonth(latest).toString(QStringLiteral("yyyy-MM"));
    const QString folder = dataFolder + QStringLiteral("/history");
    if (!MakeFolder(folder, told))
        return false;
    RemoveLeftovers(folder);
    QTemporaryFile copy(folder + QStringLiteral("/.keep-XXXXXX"));
    if (!CopyBeside(log, copy, CandidateName(folder, month, 1), told) ||
        !GiveName(copy.fileName(), folder, month, told))
        return false;
    SyncFolder(folder);
    return true;
}
