// SPDX-License-Identifier: MIT
#include "core/countingday.h"

#include "core/state.h"
#include "settings/settings.h"

// The port monitor asks every ten seconds, and Qt's date parser is costly next to the rest
// of that work: the text read last is parsed again only when it changed.
QDate StoredCountingDay()
{
    static QString parsedText;
    static QDate parsedDay;
    if (State.DayDate != parsedText) {
        parsedText = State.DayDate;
        parsedDay = QDate::fromString(parsedText, QStringLiteral("MM-dd-yyyy"));
    }
    return parsedDay;
}

namespace {

// The billing day is at most 28, so this never moves back past the previous month.
QDate CountingMonthDayFor(const QDate& day, int billingDay)
{
    return day.addDays(BillingDayFirst - billingDay);
}

} // namespace

QDate CountingMonthDay(const QDate& day)
{
    return CountingMonthDayFor(day, Options.billingDay);
}

CountingMonthDays CountingMonthOf(const QDate& day, int billingDay)
{
    const QDate named = CountingMonthDayFor(day, billingDay);
    const QDate first(named.year(), named.month(), billingDay);
    return {first, first.addMonths(1).addDays(-1)};
}
