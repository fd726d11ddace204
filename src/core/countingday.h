// SPDX-License-Identifier: MIT
#pragma once

// Which counting day and month a date is in: plain date arithmetic on the record and the
// billing day, apart from the calendar's turns so that a command that only reads can use it
// without them.

#include <QDate>

// The record's counting day (its DayDate); null when it holds none.
QDate StoredCountingDay();

// The counting month runs from the billing day of one calendar month to the day before it
// in the next (day 1: the calendar month). Gives the day that many days earlier, whose
// calendar month and year name the counting month `day` is in; ORV.DAT's month number is
// that month's.
QDate CountingMonthDay(const QDate& day);

// The first and the last day of the counting month that `day` is in, for that billing day.
struct CountingMonthDays {
    QDate first;
    QDate last;
};
CountingMonthDays CountingMonthOf(const QDate& day, int billingDay);
