#include "status/statuscommand.h"

#include "core/record_bytes.h"
#include "core/record_file.h"
#include "status/statusreport.h"
#include "status/statussocket.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>

#include <cstdio>
#include <optional>

namespace {

constexpr int ConnectTimeoutMs = 1000;
constexpr int ReplyTimeoutMs = 2000;

enum class Asked { Answered, NotRunning, NoAnswer };

std::optional<StatusFormat> ReadOptions(const QStringList& arguments)
{
    if (arguments.isEmpty())
        return StatusFormat::Text;
    if (arguments == QStringList{QStringLiteral("--json")})
        return StatusFormat::Json;
    return std::nullopt;
}

Asked AskRunningCopy(const QString& path, StatusFormat format, QByteArray& reply)
{
    if (path.isEmpty())
        return Asked::NotRunning;
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(ConnectTimeoutMs)) {
        // No socket, or one a copy that ended left behind.
        const auto error = socket.error();
        if (error == QLocalSocket::ServerNotFoundError || error == QLocalSocket::ConnectionRefusedError)
            return Asked::NotRunning;
        return Asked::NoAnswer;
    }
    socket.write(format == StatusFormat::Json ? "status json\n" : "status\n");
    // The running copy closes once it has answered.
    const QDeadlineTimer deadline(ReplyTimeoutMs);
    while (socket.state() == QLocalSocket::ConnectedState && !deadline.hasExpired())
        socket.waitForReadyRead(int(deadline.remainingTime()));
    reply = socket.readAll();
    if (socket.state() == QLocalSocket::ConnectedState || reply.isEmpty())
        return Asked::NoAnswer;
    return Asked::Answered;
}

// ORV.DAT where the program would look for it, without making any folder or file: the
// program's data folder is chosen the same way (ORVANE_HOME, a portable copy's own folder,
// the per-user folder).
QString SavedRecordPath()
{
    const QString name = QStringLiteral("/ORV.DAT");
    const QString home = qEnvironmentVariable("ORVANE_HOME");
    const QStringList folders =
        !home.isEmpty() ? QStringList{home}
                        : QStringList{QCoreApplication::applicationDirPath(),
                                      QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)};
    for (const QString& folder : folders) {
        if (QFileInfo(folder + name).isFile())
            return folder + name;
    }
    return {};
}

int PrintSaved(StatusFormat format)
{
    StatusSnapshot status;
    const QString path = SavedRecordPath();
    if (!path.isEmpty()) {
        QString problem;
        const QByteArray bytes = ReadRecordFile(path, problem);
        if (!problem.isEmpty()) {
            std::fprintf(stderr, "orvane: cannot read %s: %s\n", qPrintable(path), qPrintable(problem));
            return 1;
        }
        if (!bytes.isEmpty()) {
            // Fields a cut record lacks keep these: no limits rather than limits of zero.
            StateRecord record;
            record.SessionLimit = record.DayLimit = record.MonthLimit = -1;
            ReadRecord(bytes, record);
            status = SavedStatus(record);
        }
    }
    std::fputs(FormatStatus(status, format).constData(), stdout);
    return 0;
}

} // namespace

int RunStatus(const QStringList& arguments)
{
    const std::optional<StatusFormat> format = ReadOptions(arguments);
    if (!format) {
        std::fputs("orvane: --status takes no option but --json\nUsage: orvane --status [--json]\n", stderr);
        return 2;
    }
    QByteArray reply;
    switch (AskRunningCopy(StatusSocketPath(), *format, reply)) {
    case Asked::Answered:
        std::fwrite(reply.constData(), 1, size_t(reply.size()), stdout);
        return reply.startsWith("error:") ? 1 : 0;
    case Asked::NotRunning:
        return PrintSaved(*format);
    case Asked::NoAnswer:
        break;
    }
    std::fputs("orvane: the running copy of Orvane did not answer\n", stderr);
    return 1;
}
