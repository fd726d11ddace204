// SPDX-License-Identifier: MIT
#include "data/datacounts.h"

#include "data/datafile.h"
#include "settings/settings.h"

#include <optional>

// The one set of running counts; every function below reads or changes it in place.
DataCounts Data;

namespace {

// The counts as they were before the last day's turn, while the clock may still take it back.
struct DataTurn {
    // A whole copy of the counts taken just before EndDay, so a take-back can restore the day, the
    // month, the days list and the warnings together.
    DataCounts before;
    // Set by DataTurnMonth when a month turn followed the saved day turn, so the take-back knows
    // the month total was also reset.
    bool month = false;
};
// Only the latest day turn is kept. DataTurnDay sets it; DataTakeBackTurn and ResetDataGlobals
// clear it.
std::optional<DataTurn> LastDataTurn;

size_t Index(Counter counter)
{
    return static_cast<size_t>(counter);
}

void EndDay()
{
    // A day with no date (counts never stamped) is not written into the month's days; its bytes
    // still move to lastDay.
    if (Data.dayDate.isValid())
        Data.days.append({Data.dayDate, Data.day});
    Data.lastDay = Data.day;
    Data.day = {};
    Data.warned[Index(Counter::Day)] = false;
}

void EndMonth(const QDate& countingDay)
{
    // The ended month is written to history/ before its total and days are cleared; a month with
    // no date is not written.
    if (Data.month.isValid())
        KeepDataMonth(Data);
    Data.lastMonth = Data.monthTotal;
    Data.monthTotal = {};
    Data.days.clear();
    Data.month = MonthOfCountingDay(countingDay);
    Data.warned[Index(Counter::Month)] = false;
}

} // namespace

bool DataCounting()
{
    return Options.data.count && Data.dayDate.isValid();
}

const DataBytes& DataOf(Counter counter)
{
    switch (counter) {
    case Counter::Session:
        return Data.session;
    case Counter::Day:
        return Data.day;
    case Counter::Month:
        break;
    }
    return Data.monthTotal;
}

qint64 DataLimitOf(Counter counter)
{
    return Options.data.limits[Index(counter)];
}

QDate MonthOfCountingDay(const QDate& countingDay)
{
    return QDate(countingDay.year(), countingDay.month(), 1);
}

void DataTurnDay(const QDate& today)
{
    // Counts saved with the turn, beside a record that was not (a crash between the two
    // saves), have turned already.
    if (!DataCounting() || Data.dayDate >= today)
        return;
    // The copy must be taken before EndDay clears the day.
    LastDataTurn = DataTurn{Data, false};
    EndDay();
    Data.dayDate = today;
}

void DataTurnMonth(const QDate& today, const QDate& countingDay)
{
    if (!DataCounting() || Data.month >= MonthOfCountingDay(countingDay))
        return;
    if (LastDataTurn)
        LastDataTurn->month = true;
    EndMonth(countingDay);
    // EndMonth leaves dayDate alone, so the day's name is set again after the month turn.
    Data.dayDate = today;
}

void DataTakeBackTurn()
{
    if (!DataCounting() || !LastDataTurn)
        return;
    // Bytes counted after the turn are in `since`; restoring `before` alone would lose them.
    const DataCounts since = Data;
    const DataTurn turn = *LastDataTurn;
    LastDataTurn.reset();
    Data = turn.before;
    Data.session = since.session;
    Data.lastSession = since.lastSession;
    // The restored day gets the bytes counted since the turn. For example, day 5 MB at the turn
    // plus 2 MB since gives 7 MB.
    Data.day += since.day;
    // After a month turn, since.monthTotal holds only the bytes counted after it, so it is added
    // to the restored total: 100 MB + 2 MB = 102 MB. Without a month turn the total was never
    // reset and already holds everything.
    if (turn.month)
        Data.monthTotal += since.monthTotal;
    else
        Data.monthTotal = since.monthTotal;
    // A warning given on either side of the turn stays given, so it is not repeated.
    for (size_t counter = 0; counter < Data.warned.size(); ++counter)
        Data.warned[counter] = Data.warned[counter] || since.warned[counter];
    // Sessions do not turn with the day, so the session flag is the current one.
    Data.warned[Index(Counter::Session)] = since.warned[Index(Counter::Session)];
}

void DataMoveDay(const QDate& today, const QDate& countingDay)
{
    if (!DataCounting())
        return;
    Data.dayDate = today;
    Data.month = MonthOfCountingDay(countingDay);
}

bool DataFollowRecord(const QDate& today, const QDate& countingDay)
{
    if (!Options.data.count)
        return false;
    const DataCounts before = Data;
    const QDate month = MonthOfCountingDay(countingDay);
    // Counts loaded with no day yet are only stamped; nothing is ended.
    if (!Data.dayDate.isValid()) {
        Data.dayDate = today;
        Data.month = month;
        return true;
    }
    // However many days were missed, only one day and one month are ended; the missed days' bytes
    // all go to the one ended day.
    if (Data.dayDate < today) {
        EndDay();
        if (Data.month < month)
            EndMonth(countingDay);
    }
    // A later day than the record's (the clock went back since, or the record is older):
    // nothing is over; the counts carry the record's day.
    Data.dayDate = today;
    // The month is only set when it is missing or moves back (the clock went back). Forward moves
    // happen only through EndMonth above.
    if (!Data.month.isValid() || Data.month > month)
        Data.month = month;
    return !(Data == before);
}

void CountBytes(const DataBytes& bytes)
{
    Data.session += bytes;
    Data.day += bytes;
    Data.monthTotal += bytes;
}

void BeginDataSession(const DataBytes& held)
{
    // A session that counted nothing leaves the previous lastSession in place.
    if (Data.session.Total() > 0)
        Data.lastSession = Data.session;
    Data.session = {};
    Data.warned[Index(Counter::Session)] = false;
    CountBytes(held);
}

// Splits the new total by the counted shares. For example, 80 received and 20 sent, set to 200,
// gives receivedShare 0.8, so 160 received and 40 sent. qMin keeps a double rounding above the
// total from making sent negative.
void SetMonthData(qint64 totalBytes)
{
    totalBytes = qMax<qint64>(totalBytes, 0);
    const DataBytes counted = Data.monthTotal;
    const qint64 countedTotal = counted.Total();
    DataBytes corrected;
    if (countedTotal == 0) {
        corrected.received = totalBytes;
    } else {
        const double receivedShare =
            static_cast<double>(counted.received) / static_cast<double>(countedTotal);
        corrected.received =
            qMin<qint64>(static_cast<qint64>(receivedShare * static_cast<double>(totalBytes)), totalBytes);
        corrected.sent = totalBytes - corrected.received;
    }
    Data.monthTotal = corrected;
    RearmDataWarnings();
}

void RearmDataWarnings()
{
    for (const Counter counter : {Counter::Session, Counter::Day, Counter::Month}) {
        const qint64 limit = DataLimitOf(counter);
        // A negative limit means none, so its warning is always rearmed. This only clears flags;
        // WarnAtLimit sets them.
        if (limit < 0 || DataOf(counter).Total() < limit)
            Data.warned[Index(counter)] = false;
    }
}

void ResetDataGlobals()
{
    Data = {};
    LastDataTurn.reset();
}
