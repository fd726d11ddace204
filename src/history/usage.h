// SPDX-License-Identifier: MIT
#pragma once

// Connected time read back from the black box: every kept month (history/YYYY-MM.Log),
// the old log (and a rotation's pending copy) and the current log, plus the counters and
// limits of ORV.DAT. Only reads: nothing in the data folder is created or written.
//
// Bytes come beside it from the data files (data/datafile.h): every kept month
// (history/YYYY-MM.Data) and the running month of Orvane.data, which wins over a kept copy
// of the same month (one kept before the clock was set back is stale). A day's bytes are its
// `day` lines; a month's are its days, and the difference its `month` line makes (the figure a
// provider's correction may have set) whenever the range takes in the whole month.
//
// Months are counting months: with a billing day, a month runs from that day to the day before
// it in the next calendar month and is named by the calendar month it begins in (billing day
// 20: "2026-11" is 20 Nov to 19 Dec), which is how its kept files are named. With billing
// day 1 it is the calendar month.
//
// A connection is known by its start date and time, so a line found in several files
// (a month both kept and still the old log, a log that is copied rather than emptied)
// counts once. Its time runs from its start for as long as the line says, and is split
// at each midnight it crosses; it counts as a connection in every period it touches.

#include "data/databytes.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>

enum class UsageGrouping { Day, Month };

struct UsagePeriod {
    QDate first;         // the day, or the first day of the counting month
    qint64 seconds = 0;  // connected time inside the period
    int connections = 0; // connections with some time inside the period
    qint64 received = 0; // bytes counted inside the period
    qint64 sent = 0;
};

// True when some period has any bytes counted.
bool HasData(const QList<UsagePeriod>& periods);

struct UsageCounters {
    bool found = false; // false when ORV.DAT is missing or unreadable
    qint32 session = 0; // last session's time
    qint32 day = 0;
    qint32 month = 0;
    qint32 sessionLimit = -1; // negative when no limit is set, as in ORV.DAT
    qint32 dayLimit = -1;
    qint32 monthLimit = -1;
};

struct UsageTotals {
    QDate from; // as asked; null when the range is open on that side
    QDate to;
    UsageGrouping by = UsageGrouping::Day;
    QList<UsagePeriod> periods; // oldest first; only periods with a connection or bytes
    QList<UsagePeriod> months;  // the same per month, whatever `by` is
    qint64 seconds = 0;         // sum of the periods' time
    qint64 received = 0;        // bytes in the range, the months' corrections included
    qint64 sent = 0;
    // The counting months whose correction is in the totals but in no day's row (by day).
    QList<QDate> corrected;
    int connections = 0;  // connections with some time in the range, each once
    int damagedLines = 0; // lines that could not be read or cannot be true, skipped
    UsageCounters counters;
    QStringList unreadable; // "path: why" for each file or folder there but not read
};

struct CachedLog; // one log's read, kept by usage.cpp

// What each log gave when it was last read for a range: a later read of the same range reads
// again only the logs whose size or modification time changed. Only logs of up to 100,000
// lines in the range are kept (about 1.6 MB each); a bigger one is read again each time.
// One read at a time may use it.
struct UsageCache {
    QHash<QString, std::shared_ptr<const CachedLog>> logs;
};

// What the running copy holds beyond its files: the connection being timed, whose line is
// written only as it ends, and the bytes counted since the last save.
struct UsageLive {
    QDateTime timingSince; // the start its line will give; null when none is timed
    qint64 seconds = 0;    // its length so far
    QDate dataDay;         // the counting day of the bytes below; null when no data is counted
    DataBytes day;
    DataBytes month;
    bool operator==(const UsageLive&) const = default;
};

struct UsageQuery {
    QDate from; // inclusive; null when the range is open on that side
    QDate to;
    UsageGrouping by = UsageGrouping::Day;
    QDate today;                             // null for the platform's date
    const std::atomic<bool>* stop = nullptr; // when set, the read gives up (totals incomplete)
    UsageCache* cache = nullptr;             // none: every log is read
    int billingDay = 1;                      // the day each counting month begins on, 1 to 28
    UsageLive live{};
};

// Reads the logs of the folder, line by line: memory does not grow with a log's size, and its
// data files, each small. Only the time and bytes between `from` and `to` are kept. A missing
// folder or file is simply nothing found; one that is there but cannot be read (a data file
// without its heading too) is named in `unreadable`. Data files are never cached: they are
// small, and the running one changes at every save.
UsageTotals ReadUsage(const QString& dataFolder, const UsageQuery& query);
inline UsageTotals ReadUsage(const QString& dataFolder, QDate from, QDate to, UsageGrouping by)
{
    return ReadUsage(dataFolder, UsageQuery{from, to, by, {}, nullptr});
}

// The range, the billing day, what is live, and the size and modification time of every file
// ReadUsage would read for `query`: while it stays the same, so do the totals.
QByteArray UsageStamp(const QString& dataFolder, const UsageQuery& query);

// The first day of the counting month `day` is in.
QDate CountingMonthFirst(QDate day, int billingDay);

// "2024-03-05" for a day, "2024-03" for a month (the calendar month it begins in).
QString PeriodName(const UsagePeriod& period, UsageGrouping by);
// "HH:MM:SS", hours going past 99 when they must.
QString HoursText(qint64 seconds);

// The periods as CSV, LF line ends: the header
// `period,seconds,hms,connections,received_bytes,sent_bytes`, one row per period, no total
// row. The byte columns are there without data too, as zeros, so that a reader of the
// columns need not look at the header.
QString UsageCsv(const UsageTotals& totals);
// One JSON object: from, to (null when open), by ("day"|"month"), periods
// [{period, seconds, connections, received_bytes, sent_bytes}], total {seconds,
// connections, received_bytes, sent_bytes}, counters {found, session, day, month}, limits
// {session, day, month} (null when none), damaged_lines.
QByteArray UsageJson(const UsageTotals& totals);
// A table for a terminal: period, time, connections, a total row, then counters and limits.
// A data column (received and sent together, in SI units) joins only when some period has
// bytes: without data counted the table is the one it always was.
QString UsageText(const UsageTotals& totals);
