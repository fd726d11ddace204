// SPDX-License-Identifier: MIT
#include "core/calendar.h"

#include "blackbox/blackboxlog.h"
#include "core/corelog.h"
#include "core/counterview.h"
#include "core/record.h"
#include "core/state.h"
#include "core/tick.h"
#include "data/datacounts.h"
#include "platform/platform.h"
#include "settings/settings.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

// The year and month as one ordered number, so months compare across years.
int MonthIndex(int year, int month)
{
    return year * 12 + (month - 1);
}

bool ValidMonth(qint16 month)
{
    return month >= 1 && month <= 12;
}

// The counting month as a MonthIndex; -1 (before every month) when it is not set or its
// year cannot be known and it is not this month. The record keeps
// only the month's number; its year is the counting day's, which turns with it.
int StoredMonthIndex(const QDate& storedDay, const QDate& today)
{
    if (!ValidMonth(State.MonthNumber))
        return -1;
    if (storedDay.isValid())
        return MonthIndex(CountingMonthDay(storedDay).year(), State.MonthNumber);
    // No day to take the year from: a month number other than today's is taken as a
    // month that ended, as a record without a date always was.
    const QDate month = CountingMonthDay(today);
    return State.MonthNumber == month.month() ? MonthIndex(month.year(), month.month()) : -1;
}

// A month number that no calendar has can only come from a damaged record; the counting
// day tells which month it was, or else it is taken as this month.
void RepairMonthNumber(const QDate& storedDay, const QDate& today)
{
    if (State.MonthNumber == 0 || ValidMonth(State.MonthNumber))
        return;
    const int month = CountingMonthDay(storedDay.isValid() ? storedDay : today).month();
    qCInfo(lcCore) << "month number" << State.MonthNumber << "repaired to" << month;
    State.MonthNumber = static_cast<qint16>(month);
}

// The last turn of this run, as it can be taken back when the clock returns to the day
// it turned from (a clock that jumped ahead and was put right again).
struct Turn {
    QDate from;
    qint32 lastDayTime = 0;
    qint16 dayWarned = 0;
    bool month = false;
    qint32 lastMonthTime = 0;
    qint16 monthWarned = 0;
};
std::optional<Turn> LastTurn;

// The latest counting day before the clock went back (a dead clock battery, a machine
// that started in 1970): until the clock passes it again, no day has ended.
QDate HighestDay;

void TurnDay(const QDate& today)
{
    State.LastDayTime = State.DayTime;
    State.DayTime = DayBase = DayElapsed = 0;
    // A connection being timed goes on counting its new day from here.
    DayStart = TickSeconds();
    State.DayWarned = 0;
    State.DayDate = DateText(today);
    DataTurnDay(today);
    View().CounterChanged(Counter::Day, 0);
}

void TurnMonth(const QDate& today, MonthQuestion question)
{
    // At start-up the rotation may ask first; a quit while it asks saves the record as it
    // stood before the month turned, and the next start turns it again.
    if (question == MonthQuestion::First)
        RotateBlackBox();
    else
        RotateBlackBoxNow();
    State.MonthNumber = static_cast<qint16>(CountingMonthDay(today).month());
    State.LastMonthTime = State.MonthTime;
    State.MonthTime = MonthBase = MonthElapsed = 0;
    MonthStart = TickSeconds();
    State.MonthWarned = 0;
    DataTurnMonth(today, CountingMonthDay(today));
    View().CounterChanged(Counter::Month, 0);
}

// Gives a counter back what a turn moved out of it; a connection being timed counts on
// from the sum.
void GiveBack(qint32& counter, qint32& base, qint32 seconds)
{
    const auto add = [seconds](qint32 value) {
        return static_cast<qint32>(qMin<qint64>(qint64(value) + seconds, std::numeric_limits<qint32>::max()));
    };
    counter = add(counter);
    base = add(base);
}

void TakeBackLastTurn()
{
    const Turn turn = *LastTurn;
    LastTurn.reset();
    qCInfo(lcCore) << "the clock returned to" << DateText(turn.from) << "- its turn is taken back";
    GiveBack(State.DayTime, DayBase, State.LastDayTime);
    State.LastDayTime = turn.lastDayTime;
    State.DayWarned = qMax(State.DayWarned, turn.dayWarned);
    DataTakeBackTurn();
    View().CounterChanged(Counter::Day, State.DayTime);
    if (!turn.month)
        return;
    GiveBack(State.MonthTime, MonthBase, State.LastMonthTime);
    State.LastMonthTime = turn.lastMonthTime;
    State.MonthWarned = qMax(State.MonthWarned, turn.monthWarned);
    View().CounterChanged(Counter::Month, State.MonthTime);
}

void MoveCountingDay(const QDate& today)
{
    State.DayDate = DateText(today);
    if (State.MonthNumber != 0)
        State.MonthNumber = static_cast<qint16>(CountingMonthDay(today).month());
    DataMoveDay(today, CountingMonthDay(today));
}

// The clock went back: the stored day and month are not over, and nothing of them is
// dropped. A turn of this run that the clock has now gone back over is taken back.
void FollowClockBack(const QDate& today, QDate storedDay)
{
    qCInfo(lcCore) << "the date went back from" << State.DayDate << "to" << DateText(today);
    if (LastTurn && today <= LastTurn->from) {
        storedDay = LastTurn->from;
        TakeBackLastTurn();
    }
    if (today < storedDay && (!HighestDay.isValid() || storedDay > HighestDay))
        HighestDay = storedDay;
    MoveCountingDay(today);
}

// The counting month of a day as a MonthIndex.
int MonthIndexOf(const QDate& day)
{
    const QDate month = CountingMonthDay(day);
    return MonthIndex(month.year(), month.month());
}

// Where the calendar stood when it was last followed, by the calendar clock.
struct Followed {
    bool known = false;
    qint64 atMs = 0;
    qint64 nextMidnightMs = 0;
};
Followed LastFollowed;

// A change of time zone moves midnight without any clock moving: it is seen within this.
constexpr qint64 RefollowMs = 10 * 60'000;
// The midnight timer fires this late, so the date it finds is the new one.
constexpr qint64 PastMidnightMs = 50;

QPointer<QTimer> MidnightTimer;

// Waiting on no period: the one wakeup for the calendar is the next midnight. A machine that
// slept through it is followed at the next look or tick.
void ArmMidnightTimer(qint64 inMs)
{
    if (QCoreApplication::instance() == nullptr)
        return;
    if (!MidnightTimer) {
        MidnightTimer = new QTimer(QCoreApplication::instance());
        MidnightTimer->setSingleShot(true);
        // A coarse timer may come minutes late over hours.
        MidnightTimer->setTimerType(Qt::PreciseTimer);
        QObject::connect(MidnightTimer, &QTimer::timeout, [] { FollowCalendar(); });
    }
    MidnightTimer->start(static_cast<int>(std::clamp<qint64>(inMs, 0, std::numeric_limits<int>::max())));
}

void NoteFollowed()
{
    const QDateTime now = platform::Now();
    LastFollowed = {true, platform::CalendarClockMs(),
                    now.date().addDays(1).startOfDay().toMSecsSinceEpoch()};
    ArmMidnightTimer(LastFollowed.nextMidnightMs - LastFollowed.atMs + PastMidnightMs);
}

} // namespace

bool CalendarMayHaveMoved()
{
    const qint64 now = platform::CalendarClockMs();
    return !LastFollowed.known || now >= LastFollowed.nextMidnightMs || now < LastFollowed.atMs ||
           now - LastFollowed.atMs >= RefollowMs;
}

CalendarTurn TurnCalendar(const QDate& today, MonthQuestion question)
{
    NoteFollowed();
    const QDate storedDay = StoredCountingDay();
    RepairMonthNumber(storedDay, today);
    CalendarTurn turn;
    if (storedDay.isValid() && today < storedDay) {
        FollowClockBack(today, storedDay);
        turn.back = true;
        return turn;
    }
    // Coming back up to a day the clock had reached before it went back: that day goes on.
    if (storedDay.isValid() && HighestDay.isValid() && today <= HighestDay) {
        turn.back = today != storedDay;
        MoveCountingDay(today);
        if (today == HighestDay)
            HighestDay = QDate();
        return turn;
    }
    const bool fromHighest = HighestDay.isValid() && storedDay.isValid();
    const QDate fromDay = fromHighest ? HighestDay : storedDay;
    const int fromMonth = fromHighest ? MonthIndexOf(HighestDay) : StoredMonthIndex(storedDay, today);
    const int todayMonth = MonthIndexOf(today);
    HighestDay = QDate();

    Turn undo{fromDay, State.LastDayTime, State.DayWarned, false, State.LastMonthTime, State.MonthWarned};
    if (!fromDay.isValid() || fromDay < today) {
        TurnDay(today);
        turn.day = true;
    }
    if (State.MonthNumber != 0 && fromMonth < todayMonth) {
        TurnMonth(today, question);
        turn.month = true;
    } else if (State.MonthNumber != 0 && fromMonth > todayMonth) {
        State.MonthNumber = static_cast<qint16>(CountingMonthDay(today).month());
    }
    undo.month = turn.month;
    if (turn.day && fromDay.isValid())
        LastTurn = undo;
    return turn;
}

void ResetCalendarGlobals()
{
    LastTurn.reset();
    HighestDay = QDate();
    LastFollowed = {};
    if (MidnightTimer)
        MidnightTimer->stop();
}
