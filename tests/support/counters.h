// SPDX-License-Identifier: MIT
#pragma once

// The three counters with their marks and bases, as the dialogs that set or reset a
// counter find them and may leave them.

#include "core/state.h"

// Everything such a dialog may change, taken whole to compare before and after.
struct CounterSnapshot {
    StateRecord state = State;
    qint32 session = SessionTime, sessionStart = SessionStart;
    qint32 dayBase = DayBase, dayElapsed = DayElapsed, dayStart = DayStart;
    qint32 monthBase = MonthBase, monthElapsed = MonthElapsed, monthStart = MonthStart;
    bool operator==(const CounterSnapshot&) const = default;
};

// A session of 01:02:05 and a day and a month under way, each with marks and a base of
// its own, every limit already warned.
inline void SetCountersAndMarks()
{
    SessionTime = 3725;
    SessionStart = 11;
    State.DayTime = 40000;
    DayBase = 39000;
    DayElapsed = 1000;
    DayStart = 12;
    State.MonthTime = 200000;
    MonthBase = 199000;
    MonthElapsed = 1000;
    MonthStart = 13;
    State.SessionWarned = State.DayWarned = State.MonthWarned = 1;
}
