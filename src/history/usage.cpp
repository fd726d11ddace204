#include "history/usage.h"

#include "core/record_bytes.h"
#include "core/record_file.h"
#include "history/logline.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

namespace {

constexpr qint64 SecondsPerDay = 24 * 60 * 60;

// Every connection once, whatever number of files hold its line; damaged lines too.
struct Reading {
    QList<LoggedConnection> connections;
    QSet<qint64> seen;
    QSet<QByteArray> damaged;
};

void ReadLogFile(const QString& path, Reading& reading)
{
    // A named pipe or a device under a log's name would hold the report forever.
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    ForEachLine(QByteArrayView(bytes), [&reading](QByteArrayView raw) {
        const QByteArrayView line = raw.trimmed();
        if (line.isEmpty())
            return;
        LoggedConnection connection;
        if (!ParseLogLine(line, connection)) {
            reading.damaged.insert(line.toByteArray());
            return;
        }
        const qint64 key = connection.day.toJulianDay() * SecondsPerDay + connection.startSecond;
        if (!reading.seen.contains(key)) {
            reading.seen.insert(key);
            reading.connections.append(connection);
        }
    });
}

// Kept months first, then the old log, a rotation's pending copy (beside the old log's
// target when the old log is a link) and the current log.
QStringList LogFiles(const QString& dataFolder)
{
    QStringList files;
    const QDir history(dataFolder + QStringLiteral("/history"));
    static const QRegularExpression monthName(QStringLiteral(R"(^\d{4}-\d\d\.Log$)"));
    for (const QString& name : history.entryList({QStringLiteral("*.Log")}, QDir::Files, QDir::Name)) {
        if (monthName.match(name).hasMatch())
            files.append(history.filePath(name));
    }
    const QString old = dataFolder + QStringLiteral("/OldBBox.Log");
    files.append(old);
    files.append(old + QStringLiteral(".pending"));
    const QFileInfo oldInfo(old);
    if (oldInfo.isSymLink())
        files.append(oldInfo.symLinkTarget() + QStringLiteral(".pending"));
    files.append(dataFolder + QStringLiteral("/BlackBox.Log"));
    return files;
}

QDate PeriodOf(QDate day, UsageGrouping by)
{
    return by == UsageGrouping::Day ? day : QDate(day.year(), day.month(), 1);
}

bool InRange(QDate day, QDate from, QDate to)
{
    return (!from.isValid() || day >= from) && (!to.isValid() || day <= to);
}

// Adds the connection's time, split at each midnight it crosses, to its periods.
void AddConnection(const LoggedConnection& connection, UsageTotals& totals,
                   QMap<qint64, UsagePeriod>& periods)
{
    QDate day = connection.day;
    qint64 second = connection.startSecond;
    qint64 remaining = connection.seconds;
    qint64 lastPeriod = -1;
    bool counted = false;
    do {
        const qint64 piece = qMin(remaining, SecondsPerDay - second);
        if (InRange(day, totals.from, totals.to)) {
            const QDate first = PeriodOf(day, totals.by);
            UsagePeriod& period = periods[first.toJulianDay()];
            period.first = first;
            period.seconds += piece;
            totals.seconds += piece;
            if (lastPeriod != first.toJulianDay())
                ++period.connections;
            lastPeriod = first.toJulianDay();
            counted = true;
        }
        remaining -= piece;
        day = day.addDays(1);
        second = 0;
    } while (remaining > 0 && (!totals.to.isValid() || day <= totals.to));
    if (counted)
        ++totals.connections;
}

UsageCounters ReadCounters(const QString& dataFolder)
{
    UsageCounters counters;
    StateRecord record;
    QString problem;
    if (!ReadExistingRecord(dataFolder + QStringLiteral("/ORV.DAT"), record, problem))
        return counters;
    counters.found = true;
    counters.session = record.LastSessionTime;
    counters.day = record.DayTime;
    counters.month = record.MonthTime;
    counters.sessionLimit = record.SessionLimit;
    counters.dayLimit = record.DayLimit;
    counters.monthLimit = record.MonthLimit;
    return counters;
}

} // namespace

UsageTotals ReadUsage(const QString& dataFolder, QDate from, QDate to, UsageGrouping by)
{
    UsageTotals totals;
    totals.from = from;
    totals.to = to;
    totals.by = by;
    if (dataFolder.isEmpty() || !QFileInfo(dataFolder).isDir())
        return totals;
    Reading reading;
    for (const QString& file : LogFiles(dataFolder))
        ReadLogFile(file, reading);
    QMap<qint64, UsagePeriod> periods;
    for (const LoggedConnection& connection : std::as_const(reading.connections))
        AddConnection(connection, totals, periods);
    totals.periods = periods.values();
    totals.damagedLines = int(reading.damaged.size());
    totals.counters = ReadCounters(dataFolder);
    return totals;
}

QString PeriodName(const UsagePeriod& period, UsageGrouping by)
{
    return period.first.toString(by == UsageGrouping::Day ? QStringLiteral("yyyy-MM-dd")
                                                          : QStringLiteral("yyyy-MM"));
}

QString HoursText(qint64 seconds)
{
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString UsageCsv(const UsageTotals& totals)
{
    QString csv = QStringLiteral("period,seconds,hms,connections\n");
    for (const UsagePeriod& period : totals.periods) {
        csv += QStringLiteral("%1,%2,%3,%4\n")
                   .arg(PeriodName(period, totals.by))
                   .arg(period.seconds)
                   .arg(HoursText(period.seconds))
                   .arg(period.connections);
    }
    return csv;
}

namespace {

QJsonValue DateValue(QDate date)
{
    return date.isValid() ? QJsonValue(date.toString(Qt::ISODate)) : QJsonValue();
}

QJsonObject ThreeCounters(qint32 session, qint32 day, qint32 month)
{
    return {
        {QStringLiteral("session"), session}, {QStringLiteral("day"), day}, {QStringLiteral("month"), month}};
}

QJsonValue LimitValue(qint32 seconds)
{
    return seconds >= 0 ? QJsonValue(seconds) : QJsonValue();
}

} // namespace

QByteArray UsageJson(const UsageTotals& totals)
{
    QJsonArray periods;
    for (const UsagePeriod& period : totals.periods) {
        periods.append(QJsonObject{{QStringLiteral("period"), PeriodName(period, totals.by)},
                                   {QStringLiteral("seconds"), period.seconds},
                                   {QStringLiteral("connections"), period.connections}});
    }
    const UsageCounters& c = totals.counters;
    QJsonObject counters = ThreeCounters(c.session, c.day, c.month);
    counters.insert(QStringLiteral("found"), c.found);
    const QJsonObject object{
        {QStringLiteral("from"), DateValue(totals.from)},
        {QStringLiteral("to"), DateValue(totals.to)},
        {QStringLiteral("by"),
         totals.by == UsageGrouping::Day ? QStringLiteral("day") : QStringLiteral("month")},
        {QStringLiteral("periods"), periods},
        {QStringLiteral("total"), QJsonObject{{QStringLiteral("seconds"), totals.seconds},
                                              {QStringLiteral("connections"), totals.connections}}},
        {QStringLiteral("counters"), counters},
        {QStringLiteral("limits"), QJsonObject{{QStringLiteral("session"), LimitValue(c.sessionLimit)},
                                               {QStringLiteral("day"), LimitValue(c.dayLimit)},
                                               {QStringLiteral("month"), LimitValue(c.monthLimit)}}},
        {QStringLiteral("damaged_lines"), totals.damagedLines},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

namespace {

QString Row(const QString& period, const QString& time, const QString& connections)
{
    return QStringLiteral("%1  %2  %3\n").arg(period, -10).arg(time, 10).arg(connections, 11);
}

QString LimitText(qint32 seconds)
{
    return seconds >= 0 ? HoursText(seconds) : QStringLiteral("none");
}

} // namespace

QString UsageText(const UsageTotals& totals)
{
    QString text = Row(totals.by == UsageGrouping::Day ? QStringLiteral("Day") : QStringLiteral("Month"),
                       QStringLiteral("Time"), QStringLiteral("Connections"));
    for (const UsagePeriod& period : totals.periods) {
        text += Row(PeriodName(period, totals.by), HoursText(period.seconds),
                    QString::number(period.connections));
    }
    if (totals.periods.isEmpty())
        text += QStringLiteral("(no connection found)\n");
    text += Row(QStringLiteral("Total"), HoursText(totals.seconds), QString::number(totals.connections));
    const UsageCounters& c = totals.counters;
    if (!c.found)
        return text + QStringLiteral("\nNo counters found (ORV.DAT).\n");
    text += QStringLiteral("\n%1  %2  %3\n")
                .arg(QString(), -10)
                .arg(QStringLiteral("Counter"), 10)
                .arg(QStringLiteral("Limit"), 11);
    const auto counterRow = [](const QString& name, qint32 value, qint32 limit) {
        return QStringLiteral("%1  %2  %3\n")
            .arg(name, -10)
            .arg(HoursText(value), 10)
            .arg(LimitText(limit), 11);
    };
    text += counterRow(QStringLiteral("Session"), c.session, c.sessionLimit);
    text += counterRow(QStringLiteral("Day"), c.day, c.dayLimit);
    text += counterRow(QStringLiteral("Month"), c.month, c.monthLimit);
    return text;
}
