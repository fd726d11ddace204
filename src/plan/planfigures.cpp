// SPDX-License-Identifier: MIT
#include "plan/planfigures.h"

#include "core/countingday.h"

#include <algorithm>
#include <limits>

namespace {

// Index of the month in the three-entry arrays PlanOf takes, in Counter's order.
constexpr size_t MonthAt = 2;

// a * b / c rounded to the nearest, held at the largest count rather than wrapping.
qint64 ScaledRounded(qint64 a, qint64 b, qint64 c)
{
    // Multiplies in 128 bits so a * b cannot overflow, and adds c / 2 so halves round up. For
    // example, 100 * 30 / 7 gives (3000 + 3) / 7 = 429. `c` must be above zero; PlanOf checks
    // this.
    const __int128_t wide = (static_cast<__int128_t>(a) * b + c / 2) / c;
    return static_cast<qint64>(std::min<__int128_t>(wide, std::numeric_limits<qint64>::max()));
}

} // namespace

BillingMonth BillingMonthOf(const QDate& day, int billingDay)
{
    BillingMonth month;
    // `next` is the day after the month's last day, so `length` counts every day of it.
    const CountingMonthDays days = CountingMonthOf(day, billingDay);
    month.first = days.first;
    month.next = days.last.addDays(1);
    month.length = static_cast<int>(month.first.daysTo(month.next));
    // The day itself counts in both `gone` and `left`. For a month from 15 January to 15 February
    // (length 31), on 20 January `gone` is 6 and `left` is 26.
    month.gone = static_cast<int>(month.first.daysTo(day)) + 1;
    month.left = static_cast<int>(day.daysTo(month.next));
    return month;
}

PlanFigures PlanOf(const std::array<qint64, 3>& used, const std::array<qint64, 3>& limits,
                   const BillingMonth& month)
{
    PlanFigures plan;
    for (size_t counter = 0; counter < limits.size(); ++counter) {
        // Used past the limit gives 0, not a negative figure.
        if (limits[counter] >= 0)
            plan.left[counter] = std::max<qint64>(0, limits[counter] - used[counter]);
    }
    // A month with no limit, or a day outside the month, keeps both month figures at NoPlanFigure.
    // This also keeps the divisions below from dividing by zero.
    if (limits[MonthAt] < 0 || month.gone <= 0 || month.left <= 0)
        return plan;
    // Integer division rounds down. For example, 600 left over 26 days gives 23.
    plan.monthPerDayLeft = plan.left[MonthAt] / month.left;
    // For example, 400 used on day 6 of 31 gives (12400 + 3) / 6 = 2067.
    plan.monthProjected = ScaledRounded(used[MonthAt], month.length, month.gone);
    return plan;
}
