// SPDX-License-Identifier: MIT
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

// A month's bytes: its total and its days.
struct DataMonth {
    QDate month; // the first day of the calendar month that names it
    DataBytes total;
    QList<DataDay> days;
};

QByteArray FormatDataCounts(const DataCounts& counts);
// False when the bytes are not a data file (the counts are then left empty).
bool ParseDataCounts(const QByteArray& bytes, DataCounts& counts);
// True when the bytes begin with a data file's heading, whatever lines follow.
bool HasDataHeading(const QByteArray& bytes);
QByteArray FormatDataMonth(const DataMonth& month);
// Reads either file as a month: Orvane.data gives its running month, the running day
// among its days. False when the bytes are not a data file.
bool ParseDataMonth(const QByteArray& bytes, DataMonth& month);
// Adds the day to the list, to the day of the same date when there is one.
void AddDataDay(QList<DataDay>& days, const DataDay& day);
