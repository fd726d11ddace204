// SPDX-License-Identifier: MIT
#include "history/usage.h"

#include "core/countingday.h"
#include "core/record_bytes.h"
#include "core/record_file.h"
#include "data/datafile.h"
#include "history/logline.h"
#include "platform/platform.h"
#include "settings/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <bitset>
#include <memory>
#include <unordered_map>
#include <utility>

namespace {

constexpr qint64 SecondsPerDay = 24 * 60 * 60;
// Start days whose connections are told apart in one pass over the logs: a bit per second
// of each day that has a start, about 11 MB at most (the first pass may add the days after
// today up to the end of next year). Older days take another pass.
constexpr qint64 DaysPerPass = 1024;
// Different damaged lines remembered so that a copy of one in another log is not counted
// again; past that, every damaged line counts.
constexpr qsizetype RememberedDamagedLines = 100000;

// The seconds of each start day that already began a connection: a line found in several
// files counts once.
class StartsSeen {
public:
    // True the first time a start is seen.
    bool Add(qint64 julianDay, qint32 second)
    {
        auto& day = days_[julianDay];
        if (!day)
            day = std::make_unique<std::bitset<SecondsPerDay>>();
        if (day->test(second))
            return false;
        day->set(second);
        return true;
    }
    void Clear() { days_.clear(); }

private:
    std::unordered_map<qint64, std::unique_ptr<std::bitset<SecondsPerDay>>> days_;
};

} // namespace

struct CachedLog {
    qint64 size = 0;
    qint64 modified = 0;
    qint64 firstDay = 0; // the reader's range of start days, and the year the read was on
    qint64 lastDay = 0;
    int year = 0;
    std::vector<std::pair<qint64, qint32>> connections; // start (day * 86400 + second), length
    std::vector<size_t> damaged;                        // hashes of the damaged lines
    int overlong = 0;                                   // lines past the bound
};

namespace {

constexpr size_t CachedLinesPerLog = 100000;

struct LogFile {
    QString path;
    bool readAgain = false; // it holds start days older than this pass's
};

class UsageReader {
public:
    UsageReader(const UsageQuery& query, UsageTotals& totals);
    void ReadAll(QList<LogFile>& files);
    void AddData(QList<DataMonth> months);
    void Finish();

private:
    void ReadFile(LogFile& file);
    QString StreamFile(LogFile& file, const QFileInfo& info);
    bool ReplayCached(const QString& path, const QFileInfo& info);
    void StartRecording(const QFileInfo& info);
    void TakeLine(QByteArrayView raw, LogFile& file);
    void TakeConnection(qint64 day, qint32 second, qint64 seconds);
    void CountDamaged(size_t hash);
    void AddConnection(const LoggedConnection& connection);
    void AddLiveConnection();
    void AddLiveData(QList<DataMonth>& months) const;
    QDate MonthOf(QDate day) const { return CountingMonthFirst(day, query_.billingDay); }

    const UsageQuery& query_;
    UsageTotals& totals_;
    QDate today_;
    qint64 firstDay_;  // starts before it cannot reach the range
    qint64 lastDay_;   // nor starts after it
    qint64 passFirst_; // the start days this pass counts
    qint64 passLast_;
    qint64 older_ = -1; // the latest start day before this pass's, -1 when none
    bool firstPass_ = true;
    StartsSeen seen_;
    QSet<size_t> damaged_;
    QMap<qint64, UsagePeriod> days_;
    QMap<qint64, UsagePeriod> months_;
    // What the whole months' figures add to their days' bytes (below zero when a provider
    // counted less).
    qint64 correctedReceived_ = 0;
    qint64 correctedSent_ = 0;
    // What the file being read gives, to keep in the cache; null when it is not kept.
    std::shared_ptr<CachedLog> recording_;
    QHash<QString, std::shared_ptr<const CachedLog>> kept_;
};

UsageReader::UsageReader(const UsageQuery& query, UsageTotals& totals)
    : query_(query), totals_(totals), today_(query.today.isValid() ? query.today : platform::Now().date())
{
    const qint64 earliest = QDate(1980, 1, 1).toJulianDay();
    const qint64 latest = QDate(today_.year() + 1, 12, 31).toJulianDay();
    const qint64 reach = LongestConnectionSeconds / SecondsPerDay + 1;
    firstDay_ = query.from.isValid() ? qMax(earliest, query.from.toJulianDay() - reach) : earliest;
    lastDay_ = query.to.isValid() ? qMin(latest, query.to.toJulianDay()) : latest;
    // The first pass also takes the days after today that a line may start on (a clock set
    // ahead), so that the usual history, up to today, fits it.
    passLast_ = lastDay_;
    passFirst_ = qMax(firstDay_, qMin(lastDay_, today_.toJulianDay()) - DaysPerPass + 1);
}

// Newest days first: the usual history fits one pass; each pass reads only the files that
// hold older days, until none is left.
void UsageReader::ReadAll(QList<LogFile>& files)
{
    for (LogFile& file : files)
        ReadFile(file);
    AddLiveConnection();
    // Logs gone since are dropped; a read that gave up keeps nothing.
    if (query_.cache)
        query_.cache->logs = query_.stop && *query_.stop ? decltype(kept_)() : std::move(kept_);
    firstPass_ = false;
    while (older_ >= 0 && !(query_.stop && *query_.stop)) {
        passLast_ = older_;
        passFirst_ = qMax(firstDay_, passLast_ - DaysPerPass + 1);
        older_ = -1;
        seen_.Clear();
        for (LogFile& file : files) {
            if (std::exchange(file.readAgain, false))
                ReadFile(file);
        }
    }
}

void UsageReader::ReadFile(LogFile& file)
{
    const QFileInfo info(file.path);
    // A link to nothing is there all the same, and named as what cannot be read.
    if ((!info.exists() && !info.isSymLink()) || (query_.stop && *query_.stop))
        return;
    // A named pipe or a device under a log's name would hold the read forever.
    QString problem;
    if (info.isDir())
        problem = QCoreApplication::translate("Problems", "is a folder");
    else if (info.exists() && !info.isFile())
        problem = QCoreApplication::translate("Problems", "not a regular file");
    else if (!ReplayCached(file.path, info))
        problem = StreamFile(file, info);
    if (!problem.isEmpty() && !totals_.unreadable.contains(file.path + QStringLiteral(": ") + problem))
        totals_.unreadable.append(file.path + QStringLiteral(": ") + problem);
}

// Empty when the file was read, or is gone since it was listed (a month's rotation).
QString UsageReader::StreamFile(LogFile& file, const QFileInfo& info)
{
    QFile device(file.path);
    if (!device.open(QIODevice::ReadOnly))
        return QFileInfo::exists(file.path) || QFileInfo(file.path).isSymLink() ? device.errorString()
                                                                                : QString();
    StartRecording(info);
    const auto take = [this, &file](QByteArrayView line) { TakeLine(line, file); };
    const auto skip = [this] {
        totals_.damagedLines += firstPass_ ? 1 : 0;
        if (recording_)
            ++recording_->overlong;
    };
    const bool read = StreamLines(device, take, skip);
    if (read && recording_)
        kept_.insert(file.path, std::move(recording_));
    recording_.reset();
    return read ? QString() : device.errorString();
}

// The cache serves only a range that one pass covers: what a log gave is then whole.
bool UsageReader::ReplayCached(const QString& path, const QFileInfo& info)
{
    if (!query_.cache || passFirst_ > firstDay_)
        return false;
    const auto found = query_.cache->logs.constFind(path);
    if (found == query_.cache->logs.constEnd())
        return false;
    const CachedLog& log = **found;
    if (log.size != info.size() || log.modified != info.lastModified().toMSecsSinceEpoch() ||
        log.firstDay != firstDay_ || log.lastDay != lastDay_ || log.year != today_.year())
        return false;
    for (const auto& [start, seconds] : log.connections)
        TakeConnection(start / SecondsPerDay, qint32(start % SecondsPerDay), seconds);
    for (const size_t hash : log.damaged)
        CountDamaged(hash);
    totals_.damagedLines += log.overlong;
    kept_.insert(path, *found);
    return true;
}

void UsageReader::StartRecording(const QFileInfo& info)
{
    recording_.reset();
    if (!query_.cache || passFirst_ > firstDay_)
        return;
    recording_ = std::make_shared<CachedLog>();
    recording_->size = info.size();
    recording_->modified = info.lastModified().toMSecsSinceEpoch();
    recording_->firstDay = firstDay_;
    recording_->lastDay = lastDay_;
    recording_->year = today_.year();
}

void UsageReader::TakeLine(QByteArrayView raw, LogFile& file)
{
    if (query_.stop && *query_.stop)
        return;
    const QByteArrayView line = raw.trimmed();
    if (line.isEmpty())
        return;
    if (recording_ && recording_->connections.size() + recording_->damaged.size() >= CachedLinesPerLog)
        recording_.reset();
    LoggedConnection connection;
    if (!ParseLogLine(line, connection) || !IsPossibleConnection(connection, today_)) {
        if (firstPass_)
            CountDamaged(qHash(line));
        if (recording_)
            recording_->damaged.push_back(qHash(line));
        return;
    }
    const qint64 day = connection.day.toJulianDay();
    if (day < firstDay_ || day > passLast_)
        return;
    if (day < passFirst_) {
        file.readAgain = true;
        older_ = qMax(older_, day);
        return;
    }
    if (recording_)
        recording_->connections.emplace_back(day * SecondsPerDay + connection.startSecond,
                                             qint32(connection.seconds));
    TakeConnection(day, connection.startSecond, connection.seconds);
}

void UsageReader::TakeConnection(qint64 day, qint32 second, qint64 seconds)
{
    if (seen_.Add(day, second))
        AddConnection(LoggedConnection{QDate::fromJulianDay(day), second, seconds});
}

void UsageReader::CountDamaged(size_t hash)
{
    if (damaged_.contains(hash))
        return;
    if (damaged_.size() < RememberedDamagedLines)
        damaged_.insert(hash);
    ++totals_.damagedLines;
}

bool InRange(QDate day, QDate from, QDate to)
{
    return (!from.isValid() || day >= from) && (!to.isValid() || day <= to);
}

// Adds `seconds` of a connection to the period that holds `first`; a connection counts once
// in each period, however many of its days fall there.
void AddPiece(QMap<qint64, UsagePeriod>& periods, QDate first, qint64 seconds, qint64& lastPeriod)
{
    UsagePeriod& period = periods[first.toJulianDay()];
    period.first = first;
    period.seconds += seconds;
    if (lastPeriod != first.toJulianDay())
        ++period.connections;
    lastPeriod = first.toJulianDay();
}

// Adds the connection's time, split at each midnight it crosses, to its periods.
void UsageReader::AddConnection(const LoggedConnection& connection)
{
    QDate day = connection.day;
    qint64 second = connection.startSecond;
    qint64 remaining = connection.seconds;
    qint64 lastDay = -1;
    qint64 lastMonth = -1;
    bool counted = false;
    do {
        const qint64 piece = qMin(remaining, SecondsPerDay - second);
        if (InRange(day, query_.from, query_.to)) {
            AddPiece(days_, day, piece, lastDay);
            AddPiece(months_, MonthOf(day), piece, lastMonth);
            totals_.seconds += piece;
            counted = true;
        }
        remaining -= piece;
        day = day.addDays(1);
        second = 0;
    } while (remaining > 0 && (!query_.to.isValid() || day <= query_.to));
    if (counted)
        ++totals_.connections;
}

// The connection being timed has no line yet: it counts as the one its end will write, once,
// even when that line was written since the running copy was asked.
void UsageReader::AddLiveConnection()
{
    const QDateTime& start = query_.live.timingSince;
    if (!start.isValid() || query_.live.seconds < 0)
        return;
    const qint64 day = start.date().toJulianDay();
    if (day >= passFirst_ && day <= passLast_)
        TakeConnection(day, qint32(start.time().msecsSinceStartOfDay() / 1000),
                       qMin(query_.live.seconds, LongestConnectionSeconds));
}

// The running copy's day and month figures stand for the ones Orvane.data held at its last
// save; a month it began since then has no file yet.
void UsageReader::AddLiveData(QList<DataMonth>& months) const
{
    const UsageLive& live = query_.live;
    if (!live.dataDay.isValid())
        return;
    const QDate first = MonthOf(live.dataDay);
    const QDate named(first.year(), first.month(), 1);
    auto month =
        std::find_if(months.begin(), months.end(), [&](const DataMonth& m) { return m.month == named; });
    if (month == months.end())
        month = months.insert(months.end(), DataMonth{named, {}, {}});
    month->total = live.month;
    auto day = std::find_if(month->days.begin(), month->days.end(),
                            [&](const DataDay& d) { return d.day == live.dataDay; });
    if (day != month->days.end())
        day->bytes = live.day;
    else
        AddDataDay(month->days, DataDay{live.dataDay, live.day});
}

// Adds bytes to the period that holds `first`; none make no period.
void AddBytesTo(QMap<qint64, UsagePeriod>& periods, QDate first, const DataBytes& bytes)
{
    if (bytes.Total() == 0)
        return;
    UsagePeriod& period = periods[first.toJulianDay()];
    period.first = first;
    period.received = AddBytes(period.received, bytes.received);
    period.sent = AddBytes(period.sent, bytes.sent);
}

qint64 AddSigned(qint64 count, qint64 change)
{
    return change >= 0 ? AddBytes(count, change) : qMax<qint64>(0, count + change);
}

// Each day's bytes go to its day and its counting month; the month's own figure (a provider's
// correction) goes to the month it names, when the range takes in the whole of it: a month
// cut by the range cannot tell which days that figure was for.
void UsageReader::AddData(QList<DataMonth> months)
{
    AddLiveData(months);
    for (const DataMonth& month : std::as_const(months)) {
        const QDate first(month.month.year(), month.month.month(), query_.billingDay);
        bool whole = InRange(first, query_.from, query_.to);
        DataBytes counted;
        for (const DataDay& day : month.days) {
            counted += day.bytes;
            if (!InRange(day.day, query_.from, query_.to)) {
                whole = false;
                continue;
            }
            AddBytesTo(days_, day.day, day.bytes);
            AddBytesTo(months_, MonthOf(day.day), day.bytes);
        }
        const qint64 received = month.total.received - counted.received;
        const qint64 sent = month.total.sent - counted.sent;
        if (!whole || (received == 0 && sent == 0))
            continue;
        UsagePeriod& period = months_[first.toJulianDay()];
        period.first = first;
        period.received = AddSigned(period.received, received);
        period.sent = AddSigned(period.sent, sent);
        correctedReceived_ += received;
        correctedSent_ += sent;
        totals_.corrected.append(first);
    }
}

void UsageReader::Finish()
{
    totals_.months = months_.values();
    totals_.periods = query_.by == UsageGrouping::Day ? days_.values() : totals_.months;
    for (const UsagePeriod& period : std::as_const(totals_.periods)) {
        totals_.received = AddBytes(totals_.received, period.received);
        totals_.sent = AddBytes(totals_.sent, period.sent);
    }
    // The days' rows cannot hold a month's figure; the totals do.
    if (query_.by == UsageGrouping::Day) {
        totals_.received = AddSigned(totals_.received, correctedReceived_);
        totals_.sent = AddSigned(totals_.sent, correctedSent_);
    } else {
        totals_.corrected.clear();
    }
}

struct KeptMonth {
    QString path;
    QDate month; // as its name says
};

// The files of history/ that `name` takes (its first two captures the year and month),
// in the order of their names, leaving out the months that cannot reach `oldest`.
QList<KeptMonth> KeptMonths(const QString& historyPath, const QString& pattern,
                            const QRegularExpression& name, QDate oldest)
{
    QList<KeptMonth> kept;
    const QDir history(historyPath);
    // Pipes, devices and links to nothing too: whatever stands at a month's name is read or named.
    for (const QString& entry : history.entryList({pattern}, QDir::AllEntries | QDir::System, QDir::Name)) {
        const QRegularExpressionMatch match = name.match(entry);
        const QDate month(match.captured(1).toInt(), match.captured(2).toInt(), 1);
        // A counting month may begin before its calendar month or end after it.
        if (match.hasMatch() && !(oldest.isValid() && month.addMonths(2) < oldest))
            kept.append({history.filePath(entry), month});
    }
    return kept;
}

// Kept months first (only those that may hold a start the range needs), then the old log, a
// rotation's pending copy (beside the old log's target when the old log is a link) and the
// current log.
QList<LogFile> LogFiles(const QString& dataFolder, QDate from, QStringList& unreadable)
{
    QList<LogFile> files;
    const QString historyPath = dataFolder + QStringLiteral("/history");
    const QFileInfo historyInfo(historyPath);
    if (historyInfo.exists() && (!historyInfo.isDir() || !historyInfo.isReadable()))
        unreadable.append(historyPath + (historyInfo.isDir()
                                             ? QCoreApplication::translate("Problems", ": permission denied")
                                             : QCoreApplication::translate("Problems", ": not a folder")));
    // "2026-03.Log", and "2026-03.2.Log"... for other logs of that month kept beside it.
    static const QRegularExpression monthName(QStringLiteral(R"(^(\d{4})-(\d\d)(\.\d+)?\.Log$)"));
    // A connection may start days before the range and reach into it.
    const QDate oldestKept =
        from.isValid() ? from.addDays(-LongestConnectionSeconds / SecondsPerDay - 1) : QDate();
    for (const KeptMonth& kept : KeptMonths(historyPath, QStringLiteral("*.Log"), monthName, oldestKept))
        files.append({kept.path});
    const QString old = dataFolder + QStringLiteral("/OldBBox.Log");
    files.append({old});
    files.append({old + QStringLiteral(".pending")});
    const QFileInfo oldInfo(old);
    if (oldInfo.isSymLink())
        files.append({oldInfo.symLinkTarget() + QStringLiteral(".pending")});
    files.append({dataFolder + QStringLiteral("/BlackBox.Log")});
    return files;
}

// The kept months that may hold a day of the range, then Orvane.data (its month null), read
// last so that its month wins.
QList<KeptMonth> DataFiles(const QString& dataFolder, QDate from)
{
    static const QRegularExpression monthName(QStringLiteral(R"(^(\d{4})-(\d\d)\.Data$)"));
    QList<KeptMonth> files =
        KeptMonths(dataFolder + QStringLiteral("/history"), QStringLiteral("*.Data"), monthName, from);
    files.append({dataFolder + QStringLiteral("/Orvane.data"), {}});
    return files;
}

// The months of the data files, one per month, the later file's when two hold the same.
QList<DataMonth> ReadDataMonths(const QString& dataFolder, const UsageQuery& query, QStringList& unreadable)
{
    QMap<qint64, DataMonth> months;
    for (const KeptMonth& file : DataFiles(dataFolder, query.from)) {
        if (query.stop && *query.stop)
            break;
        QByteArray bytes;
        QString problem;
        if (!ReadDataFile(file.path, bytes, problem)) {
            if (!problem.isEmpty())
                unreadable.append(file.path + QStringLiteral(": ") + problem);
            continue;
        }
        if (!HasDataHeading(bytes)) {
            unreadable.append(file.path + QCoreApplication::translate(
                                              "Problems", ": It is not a data file of this program"));
            continue;
        }
        DataMonth month;
        if (!ParseDataMonth(bytes, month)) {
            // Its month line is damaged: the days still tell, and the file's name or its
            // first day names the month.
            if (month.days.isEmpty())
                continue;
            const QDate first = month.days.first().day;
            month.month = file.month.isValid() ? file.month : QDate(first.year(), first.month(), 1);
            for (const DataDay& day : std::as_const(month.days))
                month.total += day.bytes;
        }
        months.insert(month.month.toJulianDay(), month);
    }
    return months.values();
}

UsageCounters ReadCounters(const QString& dataFolder, QStringList& unreadable)
{
    UsageCounters counters;
    StateRecord record;
    QString problem;
    const QString path = dataFolder + QStringLiteral("/ORV.DAT");
    if (!ReadExistingRecord(path, record, problem)) {
        if (!problem.isEmpty())
            unreadable.append(path + QStringLiteral(": ") + problem);
        return counters;
    }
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

UsageTotals ReadUsage(const QString& dataFolder, const UsageQuery& query)
{
    UsageTotals totals;
    totals.from = query.from;
    totals.to = query.to;
    totals.by = query.by;
    const QFileInfo folder(dataFolder);
    if (dataFolder.isEmpty() || !folder.exists())
        return totals;
    if (!folder.isDir()) {
        totals.unreadable.append(dataFolder + QCoreApplication::translate("Problems", ": not a folder"));
        return totals;
    }
    QList<LogFile> files = LogFiles(dataFolder, query.from, totals.unreadable);
    UsageReader reader(query, totals);
    reader.ReadAll(files);
    reader.AddData(ReadDataMonths(dataFolder, query, totals.unreadable));
    reader.Finish();
    totals.counters = ReadCounters(dataFolder, totals.unreadable);
    return totals;
}

QByteArray UsageStamp(const QString& dataFolder, const UsageQuery& query)
{
    const UsageLive& live = query.live;
    QByteArray stamp = QStringLiteral("%1 %2 %3 %4 live %5 %6 %7 %8 %9 %10 %11")
                           .arg(query.from.toString(Qt::ISODate), query.to.toString(Qt::ISODate))
                           .arg(int(query.by))
                           .arg(query.billingDay)
                           .arg(live.timingSince.toString(Qt::ISODate))
                           .arg(live.seconds)
                           .arg(live.dataDay.toString(Qt::ISODate))
                           .arg(live.day.received)
                           .arg(live.day.sent)
                           .arg(live.month.received)
                           .arg(live.month.sent)
                           .toUtf8();
    QStringList unreadable;
    QStringList paths{dataFolder + QStringLiteral("/history"), dataFolder + QStringLiteral("/ORV.DAT")};
    for (const LogFile& file : LogFiles(dataFolder, query.from, unreadable))
        paths.append(file.path);
    for (const KeptMonth& file : DataFiles(dataFolder, query.from))
        paths.append(file.path);
    for (const QString& path : std::as_const(paths)) {
        const QFileInfo info(path);
        stamp += '\n' + path.toUtf8() + ' ' + QByteArray::number(info.exists() ? info.size() : -1) + ' ' +
                 QByteArray::number(info.lastModified().toMSecsSinceEpoch());
    }
    return stamp;
}

QDate CountingMonthFirst(QDate day, int billingDay)
{
    return CountingMonthOf(day, qBound(BillingDayFirst, billingDay, BillingDayLast)).first;
}

QString PeriodName(const UsagePeriod& period, UsageGrouping by)
{
    return period.first.toString(by == UsageGrouping::Day ? QStringLiteral("yyyy-MM-dd")
                                                          : QStringLiteral("yyyy-MM"));
}

bool HasData(const QList<UsagePeriod>& periods)
{
    return std::any_of(periods.begin(), periods.end(),
                       [](const UsagePeriod& period) { return period.received > 0 || period.sent > 0; });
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
    QString csv = QStringLiteral("period,seconds,hms,connections,received_bytes,sent_bytes\n");
    for (const UsagePeriod& period : totals.periods) {
        csv += QStringLiteral("%1,%2,%3,%4,%5,%6\n")
                   .arg(PeriodName(period, totals.by))
                   .arg(period.seconds)
                   .arg(HoursText(period.seconds))
                   .arg(period.connections)
                   .arg(period.received)
                   .arg(period.sent);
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
                                   {QStringLiteral("connections"), period.connections},
                                   {QStringLiteral("received_bytes"), period.received},
                                   {QStringLiteral("sent_bytes"), period.sent}});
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
                                              {QStringLiteral("connections"), totals.connections},
                                              {QStringLiteral("received_bytes"), totals.received},
                                              {QStringLiteral("sent_bytes"), totals.sent}}},
        {QStringLiteral("counters"), counters},
        {QStringLiteral("limits"), QJsonObject{{QStringLiteral("session"), LimitValue(c.sessionLimit)},
                                               {QStringLiteral("day"), LimitValue(c.dayLimit)},
                                               {QStringLiteral("month"), LimitValue(c.monthLimit)}}},
        {QStringLiteral("damaged_lines"), totals.damagedLines},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

namespace {

// `data` is left out when null: without data counted the table is the one it always was.
QString Row(const QString& period, const QString& time, const QString& connections, const QString& data = {})
{
    const QString row = QStringLiteral("%1  %2  %3").arg(period, -10).arg(time, 10).arg(connections, 11);
    return (data.isNull() ? row : QStringLiteral("%1  %2").arg(row).arg(data, 10)) + QLatin1Char('\n');
}

QString LimitText(qint32 seconds)
{
    return seconds >= 0 ? HoursText(seconds) : QCoreApplication::translate("Report", "none");
}

} // namespace

QString UsageText(const UsageTotals& totals)
{
    const bool data = HasData(totals.periods) || totals.received > 0 || totals.sent > 0;
    const auto bytes = [data](qint64 received, qint64 sent) {
        return data ? FormatBytes(AddBytes(received, sent)) : QString();
    };
    QString text = Row(totals.by == UsageGrouping::Day ? QCoreApplication::translate("Report", "Day")
                                                       : QCoreApplication::translate("Report", "Month"),
                       QCoreApplication::translate("Report", "Time"),
                       QCoreApplication::translate("Report", "Connections"),
                       data ? QCoreApplication::translate("Report", "Data") : QString());
    for (const UsagePeriod& period : totals.periods) {
        text += Row(PeriodName(period, totals.by), HoursText(period.seconds),
                    QString::number(period.connections), bytes(period.received, period.sent));
    }
    if (totals.periods.isEmpty())
        text += QCoreApplication::translate("Report", "(no connection found)\n");
    text += Row(QCoreApplication::translate("Report", "Total"), HoursText(totals.seconds),
                QString::number(totals.connections), bytes(totals.received, totals.sent));
    if (!totals.corrected.isEmpty()) {
        QStringList months;
        for (const QDate& first : totals.corrected)
            months.append(PeriodName(UsagePeriod{first}, UsageGrouping::Month));
        text += QCoreApplication::translate(
                    "Report",
                    "The data total takes in the provider's figure for %1 (Month's data used in Options).\n")
                    .arg(months.join(QStringLiteral(", ")));
    }
    const UsageCounters& c = totals.counters;
    if (!c.found)
        return text + QCoreApplication::translate("Report", "\nNo counters found (ORV.DAT).\n");
    text += QStringLiteral("\n%1  %2  %3\n")
                .arg(QString(), -10)
                .arg(QCoreApplication::translate("Report", "Counter"), 10)
                .arg(QCoreApplication::translate("Report", "Limit"), 11);
    const auto counterRow = [](const QString& name, qint32 value, qint32 limit) {
        return QStringLiteral("%1  %2  %3\n")
            .arg(name, -10)
            .arg(HoursText(value), 10)
            .arg(LimitText(limit), 11);
    };
    text += counterRow(QCoreApplication::translate("Report", "Session"), c.session, c.sessionLimit);
    text += counterRow(QCoreApplication::translate("Report", "Day"), c.day, c.dayLimit);
    text += counterRow(QCoreApplication::translate("Report", "Month"), c.month, c.monthLimit);
    return text;
}
