// SPDX-License-Identifier: MIT
#include "status/statusreport.h"

#include "core/countingday.h"
#include "core/state.h"
#include "core/timetext.h"
#include "data/datacounts.h"
#include "data/datafile.h"
#include "plan/thresholds.h"
#include "settings/settings.h"
#include "status/barformats.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <limits>

namespace {

// Formats one time counter as name, value and limit in brackets. A negative limit is shown as "no
// limit", so the -1 a record uses for none never prints as a figure.
QString CounterLine(const QString& name, qint32 seconds, qint32 limit)
{
    const QString limitText = limit < 0
                                  ? QCoreApplication::translate("Status", "no limit")
                                  : QCoreApplication::translate("Status", "limit ") + FormatHmsWide(limit);
    return QStringLiteral("%1 %2 (%3)").arg(name, FormatHmsWide(seconds), limitText);
}

// The byte form of CounterLine. The whole sentence goes through translate, so a language can
// reorder the name, received, sent and limit pieces.
QString DataLine(const QString& name, const DataBytes& bytes, qint64 limit)
{
    const QString limitText = limit < 0
                                  ? QCoreApplication::translate("Status", "no limit")
                                  : QCoreApplication::translate("Status", "limit ") + FormatBytes(limit);
    return QCoreApplication::translate("Status", "%1 data %2 received, %3 sent (%4)")
        .arg(name, FormatBytes(bytes.received), FormatBytes(bytes.sent), limitText);
}

// Gives the JSON name of the tip setting: 1 session, 2 day, 3 month. Any other value, 0 included,
// is "none".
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

// The readable form of TipName, with the same numbering. Any other value means the tip shows the
// program's name.
QString TipLine(qint32 tip)
{
    switch (tip) {
    case 1:
        return QCoreApplication::translate("Status", "Tip shows the session counter");
    case 2:
        return QCoreApplication::translate("Status", "Tip shows the day counter");
    case 3:
        return QCoreApplication::translate("Status", "Tip shows the month counter");
    default:
        return QCoreApplication::translate("Status", "Tip shows the program's name");
    }
}

// None, and any value outside the enum, both reach the "none" return.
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

// Wraps PlanFigureText for time so LeftLine and PaceLine can take it as a plain function pointer,
// the same way they take FormatBytes for data.
QString SecondsText(qint64 seconds)
{
    return PlanFigureText(seconds, Measure::Time);
}

// "Left: session 00:40:00, month 20:00:00": only the counters that have a limit.
QString LeftLine(const QString& heading, const PlanFigures& plan, QString (*format)(qint64))
{
    // The names are indexed by position, so plan.left must hold session, day and month in that
    // order. Entries equal to NoPlanFigure (no limit) are skipped. When no entries remain, the
    // line is empty and FormatStatusText drops it.
    const QStringList names{QCoreApplication::translate("Status", "session"),
                            QCoreApplication::translate("Status", "day"),
                            QCoreApplication::translate("Status", "month")};
    QStringList pieces;
    for (size_t counter = 0; counter < plan.left.size(); ++counter) {
        if (plan.left[counter] != NoPlanFigure)
            pieces << names[qsizetype(counter)] + QLatin1Char(' ') + format(plan.left[counter]);
    }
    return pieces.isEmpty() ? QString() : heading + pieces.join(QStringLiteral(", "));
}

// "Month's pace: 00:40:00 a day left for 17 days; 25:00:00 at this pace"
QString PaceLine(const QString& heading, const PlanFigures& plan, int daysLeft, QString (*format)(qint64))
{
    // With no per-day figure there is nothing to pace against, and the caller drops the empty
    // line.
    if (plan.monthPerDayLeft == NoPlanFigure)
        return {};
    // There are separate strings for one day and for many so translators can form each. Example:
    // daysLeft 17 picks the "days" string, and 1 picks "day".
    const QString line =
        daysLeft == 1 ? QCoreApplication::translate("Status", "%1 a day left for %2 day; %3 at this pace")
                      : QCoreApplication::translate("Status", "%1 a day left for %2 days; %3 at this pace");
    return heading + line.arg(format(plan.monthPerDayLeft)).arg(daysLeft).arg(format(plan.monthProjected));
}

// The record keeps its dates as MM-DD-YYYY; people read them in their language's form,
// programs get ISO 8601.
const QString RecordDateFormat = QStringLiteral("MM-dd-yyyy");
const QString RecordDateTimeFormat = QStringLiteral("MM-dd-yyyy HH:mm:ss");

// Parses the record's start stamp and shows it in the user's language. The display pattern is
// itself translatable, so a language can reorder the fields. A stamp that does not parse is shown
// as it was stored.
QString TimingSinceText(const QString& since)
{
    const QDateTime start = QDateTime::fromString(since, RecordDateTimeFormat);
    if (!start.isValid())
        return since;
    return QLocale().toString(start, QCoreApplication::translate("Status", "MM-dd-yyyy HH:mm:ss"));
}

// JSON gets ISO 8601, or an empty string when the stamp does not parse, so the record's own
// MM-dd-yyyy form never reaches JSON.
QString IsoDateTime(const QString& since)
{
    const QDateTime start = QDateTime::fromString(since, RecordDateTimeFormat);
    return start.isValid() ? start.toString(Qt::ISODate) : QString();
}

// This is the same rule as IsoDateTime, applied to the record's day date alone.
QString IsoDate(const QString& day)
{
    const QDate date = QDate::fromString(day, RecordDateFormat);
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

// Every reply ends in exactly one LF, so a reader that prints only whole lines also gets the last
// one.
QByteArray JoinLines(const QStringList& lines)
{
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

// sessionLeft, dayLeft, monthLeft, monthPerDayLeft, monthProjected; with a prefix, the
// same in camel case after it (dataSessionLeft...).
void AddPlanKeys(QJsonObject& object, const PlanFigures& plan, const QString& prefix)
{
    // With a prefix, the first letter of the name is upper-cased and the prefix goes in front.
    // Example: "data" and "sessionLeft" give "dataSessionLeft". An empty prefix leaves the name as
    // it is.
    const auto key = [&prefix](const QString& name) {
        return prefix.isEmpty() ? name : prefix + name.front().toUpper() + name.mid(1);
    };
    const QStringList counters{QStringLiteral("session"), QStringLiteral("day"), QStringLiteral("month")};
    // Every counter gets its key even without a limit; its value is then whatever NoPlanFigure
    // holds.
    for (size_t counter = 0; counter < plan.left.size(); ++counter)
        object.insert(key(counters[qsizetype(counter)] + QStringLiteral("Left")),
                      QJsonValue(plan.left[counter]));
    object.insert(key(QStringLiteral("monthPerDayLeft")), QJsonValue(plan.monthPerDayLeft));
    object.insert(key(QStringLiteral("monthProjected")), QJsonValue(plan.monthProjected));
}

} // namespace

// Time figures are clamped to the largest qint32 before formatting, because FormatHmsWide takes a
// qint32. A larger projection prints as that maximum rather than wrapping to a negative time.
QString PlanFigureText(qint64 figure, Measure measure)
{
    if (measure == Measure::Data)
        return FormatBytes(figure);
    return FormatHmsWide(static_cast<qint32>(std::min<qint64>(figure, std::numeric_limits<qint32>::max())));
}

// Only a plain "status" request in text or JSON passes. Check, follow, show and the bar formats
// all give nothing here.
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

// Starts from the in-memory State read as if saved, then overwrites what only a running copy
// knows: the current session, whether it is timing, and since when. Timing must be set before
// AddPlanFigures, because the session counts toward the plan only while timing.
StatusSnapshot LiveStatus()
{
    StatusSnapshot status = SavedStatus(State);
    status.source = StatusSource::Live;
    status.session = SessionTime;
    status.timing = TimingOn != 0;
    // The date and time are joined with one space, which is the form RecordDateTimeFormat parses
    // back.
    if (status.timing)
        status.timingSince = StartDateText + QLatin1Char(' ') + StartTimeText;
    AddLiveData(status);
    AddPlanFigures(status, StoredCountingDay(), Options.billingDay);
    status.thresholdFired = EarlyWarningGiven(status.timing);
    return status;
}

void AddLiveData(StatusSnapshot& status)
{
    // With data counting off, `data` and `dataLimits` keep the snapshot's defaults.
    status.dataCounted = DataCounting();
    if (!status.dataCounted)
        return;
    // The Counter value cast to size_t is the array index. Elsewhere, indexes 0, 1 and 2 are read
    // as session, day and month.
    for (const Counter counter : {Counter::Session, Counter::Day, Counter::Month}) {
        status.data[static_cast<size_t>(counter)] = DataOf(counter);
        status.dataLimits[static_cast<size_t>(counter)] = DataLimitOf(counter);
    }
}

void AddPlanFigures(StatusSnapshot& status, const QDate& countingDay, int billingDay)
{
    // An invalid counting day, such as a saved dayDate that did not parse, leaves monthDaysLeft
    // and both plans as they were.
    if (!countingDay.isValid())
        return;
    const BillingMonth month = BillingMonthOf(countingDay, billingDay);
    status.monthDaysLeft = month.left;
    // Outside timing, the session figure is the last session, so it counts as 0 toward the plan.
    const qint64 session = status.timing ? status.session : 0;
    status.plan = PlanOf({session, status.day, status.month},
                         {status.sessionLimit, status.dayLimit, status.monthLimit}, month);
    if (status.dataCounted) {
        // The same rule applies to data: session bytes count only while timing.
        const qint64 dataSession = status.timing ? status.data[0].Total() : 0;
        status.dataPlan =
            PlanOf({dataSession, status.data[1].Total(), status.data[2].Total()}, status.dataLimits, month);
    }
}

void AddSavedPlan(StatusSnapshot& status, const QString& dataFolder)
{
    // The saved dayDate in MM-dd-yyyy form is taken as the counting day. The billing day is read
    // from Orvane.conf in the same folder.
    const QDate countingDay = QDate::fromString(status.dayDate, RecordDateFormat);
    const int billingDay = ReadBillingDay(dataFolder + QStringLiteral("/Orvane.conf"));
    AddPlanFigures(status, countingDay, billingDay);
    // With data counting off, every data limit is passed as -1 (none), so no data threshold can
    // count as fired.
    const std::array<qint64, 3> none{-1, -1, -1};
    status.thresholdFired = SavedEarlyWarningGiven(
        dataFolder, countingDay, billingDay,
        {std::array<qint64, 3>{status.sessionLimit, status.dayLimit, status.monthLimit},
         status.dataCounted ? status.dataLimits : none});
}

// Any failure leaves the data uncounted, with no error shown. That covers counting turned off, no
// data file, or counts that do not parse.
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
    // The last session is the default. A current session with any bytes replaces it, so a data
    // file written during a session shows that session.
    status.data = {counts.lastSession, counts.day, counts.monthTotal};
    if (counts.session.Total() > 0)
        status.data[0] = counts.session;
    status.dataLimits = settings.limits;
}

// With no session running, the session slot holds the last session. LiveStatus overwrites it with
// the current one.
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
    // With no source, this one line is the whole reply.
    if (status.source == StatusSource::None)
        return JoinLines(
            {QCoreApplication::translate("Status", "Orvane is not running and has no saved totals.")});
    QStringList lines;
    // A saved reply opens with a heading and labels its first counter "Last session"; a live reply
    // says "Session".
    if (status.source == StatusSource::Saved) {
        lines << QCoreApplication::translate("Status", "Orvane is not running; saved totals:")
              << CounterLine(QCoreApplication::translate("Status", "Last session"), status.session,
                             status.sessionLimit);
    } else {
        lines << CounterLine(QCoreApplication::translate("Status", "Session"), status.session,
                             status.sessionLimit);
    }
    lines << CounterLine(QCoreApplication::translate("Status", "Day"), status.day, status.dayLimit)
          << CounterLine(QCoreApplication::translate("Status", "Month"), status.month, status.monthLimit);
    if (status.dataCounted) {
        const QString session = status.source == StatusSource::Saved
                                    ? QCoreApplication::translate("Status", "Last session")
                                    : QCoreApplication::translate("Status", "Session");
        const QStringList names{session, QCoreApplication::translate("Status", "Day"),
                                QCoreApplication::translate("Status", "Month")};
        for (size_t counter = 0; counter < status.data.size(); ++counter)
            lines << DataLine(names[qsizetype(counter)], status.data[counter], status.dataLimits[counter]);
    }
    // All four plan lines are built, then the empty ones are dropped. A counter with no limit, or
    // no data counting, therefore adds no line.
    const QStringList planLines{
        LeftLine(QCoreApplication::translate("Status", "Left: "), status.plan, SecondsText),
        PaceLine(QCoreApplication::translate("Status", "Month's pace: "), status.plan, status.monthDaysLeft,
                 SecondsText),
        LeftLine(QCoreApplication::translate("Status", "Data left: "), status.dataPlan, FormatBytes),
        PaceLine(QCoreApplication::translate("Status", "Month's data pace: "), status.dataPlan,
                 status.monthDaysLeft, FormatBytes)};
    for (const QString& line : planLines) {
        if (!line.isEmpty())
            lines << line;
    }
    // Timing is only known while running, so a saved reply says nothing about it.
    if (status.source == StatusSource::Live)
        lines << (status.timing ? QCoreApplication::translate("Status", "Timing since %1")
                                      .arg(TimingSinceText(status.timingSince))
                                : QCoreApplication::translate("Status", "Not timing"));
    lines << TipLine(status.tip);
    return JoinLines(lines);
}

QByteArray FormatStatusJson(const StatusSnapshot& status)
{
    // Any negative limit is written as -1, so JSON uses one value for "no limit".
    const auto limit = [](qint32 value) { return value < 0 ? -1 : value; };
    const auto bytes = [](qint64 value) { return QJsonValue(value); };
    const auto byteLimit = [](qint64 value) { return QJsonValue(value < 0 ? qint64(-1) : value); };
    // The key set is fixed: data keys appear even when dataCounted is false, holding whatever the
    // snapshot has.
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
        {QStringLiteral("timingSince"), IsoDateTime(status.timingSince)},
        {QStringLiteral("tip"), TipName(status.tip)},
        {QStringLiteral("dayDate"), IsoDate(status.dayDate)},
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
    // Time plan keys go in plain and data plan keys with the "data" prefix, so the two sets of
    // names never collide.
    AddPlanKeys(object, status.plan, QString());
    AddPlanKeys(object, status.dataPlan, QStringLiteral("data"));
    // Compact JSON with a trailing LF, so each reply is exactly one line.
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

QByteArray FormatStatus(const StatusSnapshot& status, StatusFormat format)
{
    // Forwards to FormatReply.
    return FormatReply(status, format);
}
