#pragma once

// The data counts' own files, beside ORV.DAT and never inside it. Text, a line each:
//
//   Orvane data 1
//   month 2026-12 <received> <sent>            the counting month and its total
//   day 2026-12-01 <received> <sent>           a day of that month, oldest first
//
// Orvane.data in the data folder holds the running month; its running day is the `day`
// line of its counting day, and it adds `counting-day`, `session`, `last-session`,
// `last-day`, `last-month` and `warned` lines. Each ended month is kept as
// history/YYYY-MM.Data beside that month's log, in the same lines without the additions.
// A line that cannot be read is skipped; nothing in a file can make a count negative.

#include "data/datacounts.h"

#include <QByteArray>
#include <QString>

// A month's bytes: its total and its days.
struct DataMonth {
    QDate month; // the first day of the calendar month that names it
    DataBytes total;
    QList<DataDay> days;
};

// <data folder>/Orvane.data
QString DataFilePath();
// <data folder>/history/YYYY-MM.Data
QString DataMonthPath(const QString& dataFolder, const QDate& month);

// Files larger than this are no file of ours: a month has at most 31 days.
constexpr qint64 LargestDataFile = 64 * 1024;

QByteArray FormatDataCounts(const DataCounts& counts);
// False when the bytes are not a data file (the counts are then left empty).
bool ParseDataCounts(const QByteArray& bytes, DataCounts& counts);
// True when the bytes begin with a data file's heading, whatever lines follow.
bool HasDataHeading(const QByteArray& bytes);
QByteArray FormatDataMonth(const DataMonth& month);
// Reads either file as a month: Orvane.data gives its running month, the running day
// among its days. False when the bytes are not a data file.
bool ParseDataMonth(const QByteArray& bytes, DataMonth& month);
// Reads a data file with the care ORV.DAT gets: a regular file (a link followed) of at
// most LargestDataFile bytes, never waiting on what is not one. False when missing too;
// `problem` is then empty.
bool ReadDataFile(const QString& path, QByteArray& bytes, QString& problem);

// With data counted: Data from Orvane.data; a missing file starts at nothing, one that
// cannot be read is reported once and starts at nothing too. Without: nothing is read.
void LoadDataCounts();
// With data counted: Orvane.data replaced whole, atomically; a failure is reported once and
// tried again at the next save.
void SaveDataCounts();
// Writes the month the counts hold to history/, over an earlier copy of the same month (a
// month turned again once the clock came back holds all the first copy had).
void KeepDataMonth(const DataCounts& counts);
