// SPDX-License-Identifier: MIT
#include "core/tick.h"

#include "blackbox/blackboxlog.h"
#include "core/calendar.h"
#include "core/corelog.h"
#include "core/counterview.h"
#include "core/detection.h"
#include "core/record.h"
#include "core/rounding.h"
#include "core/state.h"
#include "core/statuschange.h"
#include "core/waiting.h"
#include "data/datatick.h"
#include "plan/thresholds.h"
#include "platform/platform.h"
#include "settings/settings.h"

#include <QCoreApplication>
#include <QScopedValueRollback>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

bool InTick = false;

constexpr qint32 DayBound = 86399;
// A connection found by the monitor's ten-second look was up for part of that period unseen,
// and so was one there when the program started or with every moment counted as connected:
// its counts start this far back.
constexpr qint32 HeadStartSeconds = 4;

qint32 Saturated(qint64 value)
{
    return static_cast<qint32>(
        std::clamp<qint64>(value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

// Seconds from a mark to now, the tick's own interval included; the clock is read
// afresh for each counter.
qint32 SecondsSince(qint32 mark)
{
    const double seconds = static_cast<double>(qint64(TickSeconds()) - mark) + TickIntervalMs / 1000.0;
    return Saturated(static_cast<qint64>(RoundHalfEven(seconds)));
}

void PeriodicSave()
{
    if (++SaveCounter >= TicksPerSave) {
        SaveCounter = 0;
        SaveState();
    }
}

// The connection the question is about, while the question waits for its answer. The
// ticks go on meanwhile: they follow the connection and note where it ended, and a
// connection that ends before a Yes is logged with its real end.
struct AskedConnection {
    bool open = false;
    bool ended = false;
    QString startDate;
    QString startTime;
    qint32 sessionStart = 0;
    qint32 endTick = 0;
    QString endTime;
};
AskedConnection Asked;

// How long the connection went unseen before this tick. One that an event revealed (the port's
// open, the link's change, NetworkManager's signal) was up from that event on and no longer:
// a line billed by the minute must not carry seconds that never were.
qint32 HeadStart()
{
    const std::optional<qint64> eventMs = RevealingEventMs();
    if (ConnectOverride == 1 || !eventMs)
        return HeadStartSeconds;
    const qint64 unseen = qint64(TickSeconds()) - MsToSecondsHalfEven(*eventMs);
    return static_cast<qint32>(std::clamp<qint64>(unseen, 0, HeadStartSeconds));
}

// Runs at every tick until timing begins, so a declined connection keeps moving its
// marks; while the question is open they stay, so the time spent answering still counts
// once accepted.
void SetStartMarks()
{
    if (InConnection != 0 || (Asked.open && !Asked.ended))
        return;
    // The line's start is the moment the counts start from, so that its start, its end and
    // its length agree.
    const qint32 headStart = HeadStart();
    const QDateTime start = platform::Now().addSecs(-headStart);
    StartTimeText = TimeText(start.time());
    StartDateText = DateText(start.date());
    SessionStart = Saturated(qint64(TickSeconds()) - headStart);
    DayStart = SessionStart;
    MonthStart = SessionStart;
}

void BeginTiming()
{
    TimingOn = 1;
    // A new connection is a new period for the session's early warnings.
    ArmSessionThresholds(Measure::Time);
    if (SessionTime > 0)
        State.LastSessionTime = SessionTime;
    InConnection = 1;
    DataSessionBegins();
    View().ConnectionStarted();
}

void ConnectionAnswered(int answer);

void AnswerNewConnection()
{
    if (NewConnection != 1)
        return;
    if (!IsOn(State.AskOnConnect)) {
        BeginTiming();
        return;
    }
    if (Asked.open)
        return;
    Asked = {true, false, StartDateText, StartTimeText, SessionStart, 0, {}};
    platform::MessageBeep(platform::MB_ICONQUESTION);
    platform::AskLater(
        QCoreApplication::translate("Tick", "Connection detected. Do you want to time this connection ?"),
        QStringLiteral("Orvane"), platform::MB_YESNO | platform::MB_ICONQUESTION | platform::MB_SYSTEMMODAL,
        ConnectionAnswered);
}

void NoteAskedConnectionEnd()
{
    Asked.ended = true;
    Asked.endTick = TickSeconds();
    Asked.endTime = TimeText(platform::Now().time());
    DataConnectionEnded();
}

// A day longer than a day can only come from a counter set by hand; it starts again. The
// session and the month count on past what a digit row can show: an always-on line
// passes 99:59:59 in four days, and its count is what the user pays for. The turns of
// the calendar are FollowCalendar's, at the start of the tick.
void RollOverDay()
{
    if (State.DayTime > DayBound) {
        State.DayTime = DayBase = DayElapsed = 0;
        DayStart = TickSeconds();
    }
}

bool LimitDue(qint32 counter, qint32 limit, qint16 warned)
{
    return counter >= limit && limit >= 0 && warned == 0;
}

void WarnAtLimits()
{
    if (LimitDue(SessionTime, State.SessionLimit, State.SessionWarned)) {
        State.SessionWarned = 1;
        View().LimitReached(Counter::Session);
    }
    if (LimitDue(State.DayTime, State.DayLimit, State.DayWarned)) {
        State.DayWarned = 1;
        SaveState();
        View().LimitReached(Counter::Day);
    }
    if (LimitDue(State.MonthTime, State.MonthLimit, State.MonthWarned)) {
        State.MonthWarned = 1;
        SaveState();
        View().LimitReached(Counter::Month);
    }
}

void EarlyWarnAtLimits()
{
    PassThresholds(Measure::Time, Counter::Session, SessionTime, State.SessionLimit);
    PassThresholds(Measure::Time, Counter::Day, State.DayTime, State.DayLimit);
    PassThresholds(Measure::Time, Counter::Month, State.MonthTime, State.MonthLimit);
    WatchMonthProjection(Measure::Time, State.MonthTime, State.MonthLimit);
}

void CountTimedConnection()
{
    SessionTime = SecondsSince(SessionStart);
    DayElapsed = SecondsSince(DayStart);
    MonthElapsed = SecondsSince(MonthStart);
    State.MonthTime = Saturated(qint64(MonthBase) + MonthElapsed);
    State.DayTime = Saturated(qint64(DayBase) + DayElapsed);
    View().TitleChanged();
    RollOverDay();
    View().CounterChanged(Counter::Session, SessionTime);
    View().CounterChanged(Counter::Day, State.DayTime);
    View().CounterChanged(Counter::Month, State.MonthTime);
    EarlyWarnAtLimits();
    WarnAtLimits();
}

DataUse DataUseNow()
{
    if (TimingOn == 1)
        return DataUse::Count;
    return Asked.open && !Asked.ended ? DataUse::Hold : DataUse::Drop;
}

void AccountConnection()
{
    PeriodicSave();
    SetStartMarks();
    AnswerNewConnection();
    // A connection the question is still open about stays new until the answer.
    if (!Asked.open)
        NewConnection = 0;
    // The bytes first, so that the tip the counting shows has them.
    SampleDataBytes(DataUseNow());
    if (TimingOn == 1)
        CountTimedConnection();
    ReportDataBytes();
}

// Yes to a connection that ended while the question was open: it is counted and logged
// as a tick at its end would have, with its own start and end; a connection present now
// (a later one, not asked about yet) is left as it is.
void LogAskedConnection(const AskedConnection& asked)
{
    if (SessionTime > 0)
        State.LastSessionTime = SessionTime;
    SessionTime = Saturated(qint64(asked.endTick) - asked.sessionStart);
    DayBase = State.DayTime = Saturated(qint64(State.DayTime) + SessionTime);
    MonthBase = State.MonthTime = Saturated(qint64(State.MonthTime) + SessionTime);
    DataSessionBegins();
    AppendBlackBoxLineOf(asked.startDate, asked.startTime, asked.endTime, SessionTime);
    SaveState();
    View().CounterChanged(Counter::Session, SessionTime);
    View().CounterChanged(Counter::Day, State.DayTime);
    View().CounterChanged(Counter::Month, State.MonthTime);
    View().TitleChanged();
    View().ConnectionEnded(SessionTime);
}

void ConnectionAnswered(int answer)
{
    if (InTick) {
        QTimer::singleShot(0, [answer] { ConnectionAnswered(answer); });
        return;
    }
    const AskedConnection asked = std::exchange(Asked, {});
    if (answer != platform::IDYES) {
        DropHeldData();
        TimingOn = 0;
        if (!asked.ended)
            NewConnection = 0; // declined: not asked again until it ends
        return;
    }
    if (asked.ended) {
        LogAskedConnection(asked);
        return;
    }
    BeginTiming();
    NewConnection = 0;
    CountTimedConnection();
}

void EndTimedConnection()
{
    InConnection = 0;
    SaveCounter = 0;
    State.SessionWarned = 0;
    AppendBlackBoxLine(SessionTime, false);
    TimingOn = 0;
    NewConnection = 1;
    MonthBase = State.MonthTime;
    DayBase = State.DayTime;
    Connected = 0;
    UseCommMonitoring = 0;
    DataConnectionEnded();
    SaveState();
    HandBackToMonitor();
    qCDebug(lcCore) << "timed connection ended after" << SessionTime << "s";
    View().ConnectionEnded(SessionTime);
}

} // namespace

qint32 TickSeconds()
{
    const qint64 seconds = MsToSecondsHalfEven(platform::TickCountMs());
    return static_cast<qint32>(std::clamp<qint64>(seconds, 0, std::numeric_limits<qint32>::max()));
}

void AccountingTick()
{
    // Nothing in a tick waits for the user; should anything in it run an event loop all
    // the same, no second tick starts there.
    if (InTick)
        return;
    const QScopedValueRollback<bool> running(InTick, true);
    // A turn comes before the counting, so the new day and month count from it on and
    // the old ones keep every second up to it.
    if (CalendarMayHaveMoved())
        FollowCalendar();
    DetectConnection();
    if (Connected == 1 || ConnectOverride == 1)
        AccountConnection();
    else if (InConnection == 1)
        EndTimedConnection();
    else if (Asked.open && !Asked.ended)
        NoteAskedConnectionEnd();
    NoteStatusChanged();
}

void ResetTickGlobals()
{
    tmrTimer = nullptr;
    tmrComMonitor = nullptr;
    ResetPlanGlobals();
    ResetWaitingGlobals();
    InTick = false;
    Asked = {};
    ResetDataTickGlobals();
}
