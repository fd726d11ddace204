// SPDX-License-Identifier: MIT
#include "blackbox/blackboxlog.h"

#include "core/calendar.h"
#include "core/counterview.h"
#include "core/problems.h"
#include "core/regularfile.h"
#include "core/state.h"
#include "history/keep.h"
#include "platform/platform.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

Q_LOGGING_CATEGORY(lcBlackBox, "orvane.blackbox", QtWarningMsg)

namespace {

constexpr qint64 CopyChunk = 1024 * 1024;

// Lines of ended connections that could not be written yet, CR LF included.
QByteArray UnwrittenLines;

// The old log's name at the end of its links, so the rotation replaces what the name
// means; the pending copy waits beside it under a name of its own.
QString OldLogTarget()
{
    QString target;
    QString error;
    return RegularFileTarget(LogFilePath(OldLogName), target, error) ? target : LogFilePath(OldLogName);
}

QString PendingLogPath()
{
    return OldLogTarget() + QStringLiteral(".pending");
}

// Copies the whole of `from` to `to` through a temporary file that takes the name `to`
// only once every byte is written and synced.
bool CopyWhole(const QString& from, const QString& to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    QSaveFile target(to);
    if (!target.open(QIODevice::WriteOnly))
        return false;
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(CopyChunk);
        if (chunk.isEmpty() || target.write(chunk) != chunk.size()) {
            target.cancelWriting();
            break;
        }
    }
    // commit() renames the temporary file even when the flush of its last buffered
    // bytes fails (a full disk), so that flush is made and checked here.
    if (source.error() != QFileDevice::NoError || !target.flush())
        target.cancelWriting();
    return target.commit();
}

// The month's lines become the pending log: a rename when the current log is emptied
// anyway (constant time, whatever its size), else a copy.
bool SetCurrentLogAside(const QString& pending)
{
    QString current;
    QString error;
    if (!RegularFileTarget(LogFilePath(CurrentLogName), current, error))
        return false;
    if (!QFileInfo::exists(current)) {
        if (IsOn(State.EraseMonthly))
            EmptyLogFile(CurrentLogName);
        return false;
    }
    if (IsOn(State.EraseMonthly)) {
        if (::rename(QFile::encodeName(current).constData(), QFile::encodeName(pending).constData()) == 0) {
            EmptyLogFile(CurrentLogName);
            return true;
        }
        // Another file system (the log is a link): copy, then empty.
        if (!CopyWhole(current, pending))
            return false;
        EmptyLogFile(CurrentLogName);
        return true;
    }
    return CopyWhole(current, pending);
}

// Translated where it is asked, once the language is chosen.
const char* const MonthQuestionText =
    QT_TRANSLATE_NOOP("BlackBox", "A new month began, do you want to take a look a the Black box ?");
constexpr int MonthQuestionStyle = platform::MB_YESNO | platform::MB_ICONQUESTION;

// Set while the question of a month that turned during the run waits for its answer: a
// second turn meanwhile (a user away for a month) does not stack another.
bool MonthQuestionOpen = false;

// The file last told of when a month could not be kept, so that a success clears it.
QString KeepProblemPath;

void AskToSeeTheMonth()
{
    platform::MessageBeep(platform::MB_ICONQUESTION);
    if (platform::MessageBox(QCoreApplication::translate("BlackBox", MonthQuestionText),
                             QStringLiteral("Orvane"), MonthQuestionStyle) == platform::IDYES)
        View().ShowLogViewer(false);
}

// Lines set aside where they can never become the old log would be out of sight.
void SetMonthAside()
{
    QString oldLog;
    QString error;
    if (!RegularFileTarget(LogFilePath(OldLogName), oldLog, error)) {
        qCInfo(lcBlackBox) << "the old log cannot be replaced:" << error;
        return;
    }
    if (!SetCurrentLogAside(PendingLogPath()))
        qCInfo(lcBlackBox) << "nothing to rotate, or the current log could not be set aside";
}

void AppendLine(const QString& startDate, const QString& startTime, const QString& endTime, qint32 seconds,
                bool stopped)
{
    if (!IsOn(State.BlackBox))
        return;
    UnwrittenLines += BlackBoxLine(startDate, startTime, endTime, seconds, stopped).toLatin1() + "\r\n";
    WriteUnwrittenLines();
}

} // namespace

QString LogFilePath(const QString& name)
{
    return platform::ProgramFolder() + QLatin1Char('/') + name;
}

QString DurationText(qint32 seconds)
{
    if (seconds < 0)
        return QStringLiteral("0 min 0 sec.");
    return QStringLiteral(" %1 min %2 sec.").arg(seconds / 60).arg(seconds % 60);
}

QString BlackBoxLine(const QString& startDate, const QString& startTime, const QString& endTime,
                     qint32 seconds, bool stopped)
{
    QString line = QStringLiteral("- ") + startDate + QStringLiteral("   ") + startTime +
                   QStringLiteral("   ") + endTime + QStringLiteral("  ") + DurationText(seconds);
    if (stopped)
        line += QStringLiteral(" *");
    return line;
}

void AppendBlackBoxLine(qint32 seconds, bool stopped)
{
    AppendLine(StartDateText, StartTimeText, TimeText(platform::Now().time()), seconds, stopped);
}

void AppendBlackBoxLineOf(const QString& startDate, const QString& startTime, const QString& endTime,
                          qint32 seconds)
{
    AppendLine(startDate, startTime, endTime, seconds, false);
}

void WriteUnwrittenLines()
{
    if (UnwrittenLines.isEmpty())
        return;
    const QString path = LogFilePath(CurrentLogName);
    QString error;
    if (!AppendToRegularFile(path, UnwrittenLines, error)) {
        ReportFileProblem(path, error);
        return;
    }
    UnwrittenLines.clear();
    ClearFileProblem(path);
}

void RotateBlackBox()
{
    if (RotationPending())
        return;
    AskToSeeTheMonth();
    // The viewer's Erase reaches the copy too: it is taken after the viewer closed.
    SetMonthAside();
}

void RotateBlackBoxNow()
{
    if (!RotationPending())
        SetMonthAside();
}

void AskToSeeEndedMonth()
{
    if (MonthQuestionOpen)
        return;
    MonthQuestionOpen = true;
    platform::MessageBeep(platform::MB_ICONQUESTION);
    platform::AskLater(QCoreApplication::translate("BlackBox", MonthQuestionText), QStringLiteral("Orvane"),
                       MonthQuestionStyle, [](int answer) {
                           MonthQuestionOpen = false;
                           // The month's lines are the old log by now.
                           if (answer == platform::IDYES)
                               View().ShowLogViewer(true);
                       });
}

bool RotationPending()
{
    return QFileInfo::exists(PendingLogPath());
}

void FinishRotation()
{
    const QString pending = PendingLogPath();
    if (!QFileInfo::exists(pending))
        return;
    // With a billing day, a month's lines run into the next calendar month; named by the
    // latest line's calendar month, two counting months could claim one name. The month
    // replaces the old log only once it is kept: until then the rotation stays pending,
    // and every save tries again.
    KeepProblem problem;
    if (!KeepMonth(pending, platform::ProgramFolder(), CountingMonthDay, &problem)) {
        ReportFileProblem(problem.path, problem.reason);
        KeepProblemPath = problem.path;
        return;
    }
    ClearFileProblem(KeepProblemPath);
    if (::rename(QFile::encodeName(pending).constData(), QFile::encodeName(OldLogTarget()).constData()) != 0)
        qCInfo(lcBlackBox) << "the old log waits to be replaced:" << std::strerror(errno);
}

bool EmptyLogFile(const QString& name)
{
    QString error;
    return EmptyRegularFile(LogFilePath(name), error);
}

void ResetBlackBoxGlobals()
{
    UnwrittenLines.clear();
    MonthQuestionOpen = false;
    KeepProblemPath.clear();
}
