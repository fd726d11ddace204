// SPDX-License-Identifier: MIT
#pragma once

// The counting day and month follow the calendar: when the date moves forward the day
// counter, and at a new month the month counter and the black box, turn over at that
// moment, whether the program is starting, idle, between connections or timing one. A
// date that moves backward (the clock set back) turns nothing.

#include "core/countingday.h"

#include <QDate>

struct CalendarTurn {
    bool day = false;
    bool month = false;
    bool back = false; // the clock went back: the counting day moved without a turn
    // The record changed and is worth saving.
    explicit operator bool() const { return day || month || back; }
};

// When the black box's new-month question comes: at start-up before the log turns, as
// users know it; while running after the whole turn, without holding the counting.
enum class MonthQuestion { First, After };

// Brings State's counting day and month up to `today`: a later day rolls the day over
// (yesterday's total to LastDayTime), a later month the month (and rotates the black box,
// which asks first when told so). A stored date later than today only becomes today; while
// the clock then comes back up to the day it had reached, no day ends, and a turn of this
// run that the clock went back over is taken back, so no total is moved twice. Tells the
// view of the counters it changes; saves nothing (FollowCalendar, beside the record, does).
CalendarTurn TurnCalendar(const QDate& today, MonthQuestion question = MonthQuestion::First);

// True when the calendar may have moved since it was last followed: the calendar clock has
// passed the next midnight (a new day, perhaps a new billing month) or gone back before that
// look, or the look is old enough for a change of time zone to matter. Looks up no time zone,
// so the tick can ask every second. A timer follows the calendar at each midnight as well.
bool CalendarMayHaveMoved();

// Forgets the turn of this run and the day the clock had reached.
void ResetCalendarGlobals();
