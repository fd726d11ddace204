// SPDX-License-Identifier: MIT
#pragma once

// Every ended month is kept in history/YYYY-MM.Log in the data folder, beside the black
// box: the old log is replaced each month, but only once the month it gets is kept.

#include <QDate>
#include <QString>

// A day of the counting month that a day belongs to, whose calendar month names it (see
// CountingMonthDay); the calendar month itself by default.
using CountingMonth = QDate (*)(const QDate& day);
inline QDate CalendarMonth(const QDate& day)
{
    return day;
}

// What kept a month out of history/: the file or folder, and why.
struct KeepProblem {
    QString path;
    QString reason;
};

// Keeps a copy of the log set aside by a rotation, byte for byte, as history/<month>.Log,
// <month> being the counting month of the latest start date among its lines (the lines'
// own dates: after months away the rotation comes late, and ORV.DAT's month number has no
// year). Written beside it, synced, then given the name only when no file has it yet. A file of
// that name with other bytes is never replaced: the copy takes the next free name
// (<month>.2.Log, ...); one with the same bytes means the month is kept already (a
// rotation finished again after a crash). True when the month is kept, now or before, or
// the log holds no connection to keep; otherwise `problem` says what failed, and the
// caller keeps the log until a later try succeeds. The log is read a line at a time.
bool KeepMonth(const QString& logPath, const QString& dataFolder, CountingMonth countingMonth = CalendarMonth,
               KeepProblem* problem = nullptr);
