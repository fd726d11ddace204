#include "status/statusreport.h"

#include "core/state.h"
#include "core/timetext.h"
#include "data/datacounts.h"
#include "data/datafile.h"
#include "settings/settings.h"
#include "status/barformats.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace {

QString CounterLine(const QString& name, qint32 seconds, qint32 limit)
{
    const QString limitText =
        limit < 0 ? QStringLiteral("no limit") : QStringLiteral("limit ") + FormatHmsWide(limit);
    return QStringLiteral("%1 %2 (%3)").arg(name, FormatHmsWide(seconds), limitText);
}

QString DataLine(const QString& name, const DataBytes& bytes, qint64 limit)
{
    const QString limitText =
        limit < 0 ? QStringLiteral("no limit") : QStringLiteral("limit ") + FormatBytes(limit);
    return QStringLiteral("%1 data %2 received, %3 sent (%4)")
        .arg(name, FormatBytes(bytes.received), FormatBytes(bytes.sent), limitText);
}

QString TipName(qint32 tip)
{
    switch (tip) {
    case 1:
        return QStringLiteral("session");
    case 2:
        return QStringLiteral("day");
    case 3:
        return QStringLiteral("month");
    default:
        return QStringLiteral("none");
    }
}

QString TipLine(qint32 tip)
{
    const QString name = TipName(tip);
    if (name == QLatin1String("none"))
        return QStringLiteral("Tip shows the program's name");
    return QStringLiteral("Tip shows the %1 counter").arg(name);
}

QString SourceName(StatusSource source)
{
    switch (source) {
    case StatusSource::Live:
        return QStringLiteral("live");
    case StatusSource::Saved:
        return QStringLiteral("saved");
    case StatusSource::None:
        break;
    }
    return QStringLiteral("none");
}

QByteArray JoinLines(const QStringList& lines)
{
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

} // namespace

std::optional<StatusFormat> ParseStatusRequest(const QByteArray& line)
{
    const std::optional<StatusRequest> request =
        ParseRequestLine(std::string_view(line.constData(), size_t(line.size())));
    if (!request || request->kind != RequestKind::Status)
        return std::nullopt;
    if (request->format != StatusFormat::Text && request->format != StatusFormat::Json)
        return std::nullopt;
    return request->format;
}

StatusSnapshot LiveStatus()
{
    StatusSnapshot status = SavedStatus(State);
    status.source = StatusSource::Live;
    status.session = SessionTime;
    status.timing = TimingOn != 0;
    if (status.timing)
        status.timingSince = StartDateText + QLatin1Char(' ') + StartTimeText;
    AddLiveData(status);
    return status;
}

void AddLiveData(StatusSnapshot& status)
{
    status.dataCounted = DataCounting();
    if (!status.dataCounted)
        return;
    for (const Counter counter : {Counter::Session, Counter::Day, Counter::Month}) {
        status.data[static_cast<size_t>(counter)] = DataOf(counter);
        status.dataLimits[static_cast<size_t>(counter)] = DataLimitOf(counter);
    }
}

void AddSavedData(StatusSnapshot& status, const QString& dataFolder)
{
    const DataSettings settings = ReadDataSettings(dataFolder + QStringLiteral("/Orvane.conf"));
    QByteArray bytes;
    QString problem;
    DataCounts counts;
    if (!settings.count || !ReadDataFile(dataFolder + QStringLiteral("/Orvane.data"), bytes, problem) ||
        !ParseDataCounts(bytes, counts))
        return;
    status.dataCounted = true;
    status.data = {counts.lastSession, counts.day, counts.monthTotal};
    if (counts.session.Total() > 0)
        status.data[0] = counts.session;
    status.dataLimits = settings.limits;
}

StatusSnapshot SavedStatus(const StateRecord& record)
{
    StatusSnapshot status;
    status.source = StatusSource::Saved;
    status.session = record.LastSessionTime;
    status.day = record.DayTime;
    status.month = record.MonthTime;
    status.sessionLimit = record.SessionLimit;
    status.dayLimit = record.DayLimit;
    status.monthLimit = record.MonthLimit;
    status.tip = record.TipTimer;
    status.dayDate = record.DayDate;
    status.lastSession = record.LastSessionTime;
    status.lastDay = record.LastDayTime;
    status.lastMonth = record.LastMonthTime;
    return status;
}

QByteArray FormatStatusText(const StatusSnapshot& status)
{
    if (status.source == StatusSource::None)
        return JoinLines({QStringLiteral("Orvane is not running and has no saved totals.")});
    QStringList lines;
    if (status.source == StatusSource::Saved) {
        lines << QStringLiteral("Orvane is not running; saved totals:")
              << CounterLine(QStringLiteral("Last session"), status.session, status.sessionLimit);
    } else {
        lines << CounterLine(QStringLiteral("Session"), status.session, status.sessionLimit);
    }
    lines << CounterLine(QStringLiteral("Day"), status.day, status.dayLimit)
          << CounterLine(QStringLiteral("Month"), status.month, status.monthLimit);
    if (status.dataCounted) {
        const QString session =
            status.source == StatusSource::Saved ? QStringLiteral("Last session") : QStringLiteral("Session");
        const QStringList names{session, QStringLiteral("Day"), QStringLiteral("Month")};
        for (size_t counter = 0; counter < status.data.size(); ++counter)
            lines << DataLine(names[qsizetype(counter)], status.data[counter], status.dataLimits[counter]);
    }
    if (status.source == StatusSource::Live)
        lines << (status.timing ? QStringLiteral("Timing since ") + status.timingSince
                                : QStringLiteral("Not timing"));
    lines << TipLine(status.tip);
    return JoinLines(lines);
}

QByteArray FormatStatusJson(const StatusSnapshot& status)
{
    const auto limit = [](qint32 value) { return value < 0 ? -1 : value; };
    const auto bytes = [](qint64 value) { return QJsonValue(value); };
    const auto byteLimit = [](qint64 value) { return QJsonValue(value < 0 ? qint64(-1) : value); };
    QJsonObject object{
        {QStringLiteral("source"), SourceName(status.source)},
        {QStringLiteral("running"), status.source == StatusSource::Live},
        {QStringLiteral("session"), status.session},
        {QStringLiteral("day"), status.day},
        {QStringLiteral("month"), status.month},
        {QStringLiteral("sessionLimit"), limit(status.sessionLimit)},
        {QStringLiteral("dayLimit"), limit(status.dayLimit)},
        {QStringLiteral("monthLimit"), limit(status.monthLimit)},
        {QStringLiteral("timing"), status.timing},
        {QStringLiteral("timingSince"), status.timingSince},
        {QStringLiteral("tip"), TipName(status.tip)},
        {QStringLiteral("dayDate"), status.dayDate},
        {QStringLiteral("lastSession"), status.lastSession},
        {QStringLiteral("lastDay"), status.lastDay},
        {QStringLiteral("lastMonth"), status.lastMonth},
        {QStringLiteral("dataCounted"), status.dataCounted},
        {QStringLiteral("sessionReceived"), bytes(status.data[0].received)},
        {QStringLiteral("sessionSent"), bytes(status.data[0].sent)},
        {QStringLiteral("dayReceived"), bytes(status.data[1].received)},
        {QStringLiteral("daySent"), bytes(status.data[1].sent)},
        {QStringLiteral("monthReceived"), bytes(status.data[2].received)},
        {QStringLiteral("monthSent"), bytes(status.data[2].sent)},
        {QStringLiteral("sessionDataLimit"), byteLimit(status.dataLimits[0])},
        {QStringLiteral("dayDataLimit"), byteLimit(status.dataLimits[1])},
        {QStringLiteral("monthDataLimit"), byteLimit(status.dataLimits[2])},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

QByteArray FormatStatus(const StatusSnapshot& status, StatusFormat format)
{
    return FormatReply(status, format);
}
