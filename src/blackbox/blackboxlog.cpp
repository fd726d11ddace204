#include "blackbox/blackboxlog.h"

#include "blackbox/frmBlackBox.h"
#include "core/state.h"
#include "platform/platform.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>

Q_LOGGING_CATEGORY(lcBlackBox, "orvane.blackbox", QtWarningMsg)

namespace {

constexpr qint64 CopyChunk = 64 * 1024;

// Copies the whole of `from` over `to` through a temporary file that replaces `to` only
// once every byte is written, so a failure halfway leaves the old copy whole.
bool ReplaceWithCopy(const QString& from, const QString& to)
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
    // commit() renames the temporary file over the old log even when the flush of its
    // last buffered bytes fails (a full disk), so that flush is made and checked here.
    if (source.error() != QFileDevice::NoError || !target.flush())
        target.cancelWriting();
    return target.commit();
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
    if (!IsOn(State.BlackBox))
        return;
    QFile log(LogFilePath(CurrentLogName));
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append)) {
        qCInfo(lcBlackBox) << "line lost:" << log.errorString();
        return;
    }
    const QString endTime = TimeText(platform::Now().time());
    const QByteArray line =
        BlackBoxLine(StartDateText, StartTimeText, endTime, seconds, stopped).toLatin1() + "\r\n";
    if (log.write(line) != line.size())
        qCInfo(lcBlackBox) << "line lost:" << log.errorString();
}

void RotateBlackBox()
{
    platform::MessageBeep(platform::MB_ICONQUESTION);
    const int answer = platform::MessageBox(
        QStringLiteral("A new month began, do you want to take a look a the Black box ?"),
        QStringLiteral("Orvane"), platform::MB_YESNO | platform::MB_ICONQUESTION);
    if (answer == platform::IDYES) {
        frmBlackBox viewer;
        viewer.exec();
    }

    const QString current = LogFilePath(CurrentLogName);
    const bool copied = ReplaceWithCopy(current, LogFilePath(OldLogName));
    // A month's lines that could not be kept in the old log are not thrown away: emptying
    // then waits for a rotation whose copy succeeds.
    const bool safeToEmpty = copied || !QFileInfo::exists(current);
    if (!copied)
        qCInfo(lcBlackBox) << "old log kept: the current log could not be copied";
    if (IsOn(State.EraseMonthly) && safeToEmpty)
        EmptyLogFile(CurrentLogName);
}

bool EmptyLogFile(const QString& name)
{
    QFile log(LogFilePath(name));
    return log.open(QIODevice::WriteOnly | QIODevice::Truncate);
}
