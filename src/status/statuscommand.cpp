#include "status/statuscommand.h"

#include "core/record_file.h"
#include "platform/platform.h"
#include "status/statusreport.h"
#include "status/statussocket.h"

#include <QDeadlineTimer>
#include <QLocalSocket>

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

int PrintSaved(StatusFormat format)
{
    StatusSnapshot status;
    const QString folder = platform::FindProgramFolder();
    const QString path = folder + QStringLiteral("/ORV.DAT");
    // Fields a cut record lacks keep these: no limits rather than limits of zero.
    StateRecord record;
    record.SessionLimit = record.DayLimit = record.MonthLimit = -1;
    QString problem;
    if (ReadExistingRecord(path, record, problem)) {
        status = SavedStatus(record);
        AddSavedData(status, folder);
        AddSavedPlanFigures(status, folder);
    } else if (!problem.isEmpty()) {
        std::fprintf(stderr, "orvane: cannot read %s: %s\n", qPrintable(path), qPrintable(problem));
        return 1;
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
