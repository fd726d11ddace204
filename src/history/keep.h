#pragma once

// Every ended month is kept in history/YYYY-MM.Log in the data folder, beside the black
// box and never instead of it: the old log is still replaced each month.

#include <QByteArray>
#include <QDate>
#include <QString>

// A day of the counting month that a day belongs to, whose calendar month names it (see
// CountingMonthDay); the calendar month itself by default.
using CountingMonth = QDate (*)(const QDate& day);
inline QDate CalendarMonth(const QDate& day)
{
    return day;
}

// "2024-03" for the counting month of the latest start date among the lines; empty when
// no line can be read. The lines' own dates name the month: after months away the rotation
// comes late, and ORV.DAT's month number has no year.
QString MonthOfLog(const QByteArray& bytes, CountingMonth countingMonth = CalendarMonth);

// Keeps a copy of the log set aside by a rotation, byte for byte, as history/<month>.Log:
// written beside it, synced, then given the name only when no file has it yet, so a
// month once kept is never replaced and a rotation finished again after a crash makes no
// second copy. True when the month is kept (now or before). A failure is only logged:
// the rotation goes on without it.
bool KeepMonth(const QString& logPath, const QString& dataFolder,
               CountingMonth countingMonth = CalendarMonth);
