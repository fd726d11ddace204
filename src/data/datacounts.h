// SPDX-License-Identifier: MIT
#pragma once

// The bytes counted beside the connected time: received and sent per session, day and
// month. They turn with the time counters, as the calendar decides for those, and live in a
// file of their own (datafile.h), never in ORV.DAT. With data counting off, nothing here is
// read, changed or written.

#include "core/counterview.h"
#include "data/databytes.h"

#include <QDate>
#include <QList>

#include <array>

// One ended day of the counting month.
struct DataDay {
    QDate day;
    DataBytes bytes;
    bool operator==(const DataDay&) const = default;
};

struct DataCounts {
    // The counting day the day counter holds; null until the counts are loaded.
    QDate dayDate;
    // The counting month, as the first day of the calendar month that names it.
    QDate month;
    DataBytes session;
    DataBytes day;
    DataBytes monthTotal;
    DataBytes lastSession;
    DataBytes lastDay;
    DataBytes lastMonth;
    // The counting month's ended days, oldest first; the running day is `day`.
    QList<DataDay> days;
    // Whether each counter's limit has been warned of in its period (Counter's order).
    std::array<bool, 3> warned{};

    bool operator==(const DataCounts&) const = default;
};

extern DataCounts Data;

// True when the user counts data (Orvane.conf's [Data] Count) and the counts are loaded.
bool DataCounting();
const DataBytes& DataOf(Counter counter);
// Bytes, or NoDataLimit.
qint64 DataLimitOf(Counter counter);

// The first day of the calendar month that names the counting month `countingDay` is in
// (CountingMonthDay's answer).
QDate MonthOfCountingDay(const QDate& countingDay);

// The calendar's turns, as it makes them for the time counters. `countingDay` is the
// CountingMonthDay of `today`.
void DataTurnDay(const QDate& today);
// Keeps the ended month in history/ (datafile.h), then starts the new one.
void DataTurnMonth(const QDate& today, const QDate& countingDay);
// The clock went back over the last turn: the counts before it come back, with what was
// counted since added.
void DataTakeBackTurn();
// The clock went back without a turn to take back: the same counts, a new day's name.
void DataMoveDay(const QDate& today, const QDate& countingDay);
// Brings counts read from their file up to the record's counting day, for a file that missed
// turns (data counted off meanwhile, or a crash between the two files' saves). True when
// anything changed.
bool DataFollowRecord(const QDate& today, const QDate& countingDay);

// Bytes that passed while the connection was timed.
void CountBytes(const DataBytes& bytes);
// A new session begins with `held` (bytes that passed while the user was asked).
void BeginDataSession(const DataBytes& held);
// Sets the month's bytes to the figure the provider shows, received and sent keeping their
// shares (all received when none were counted). The month's warning is armed again when the
// figure is below its limit.
void SetMonthData(qint64 totalBytes);
// After the limits changed: a warning whose counter is below its limit again is armed.
void RearmDataWarnings();

void ResetDataGlobals();
