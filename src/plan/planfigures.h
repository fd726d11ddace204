// SPDX-License-Identifier: MIT
#pragma once

// What a plan leaves: for each counter with a limit, what is left of it; for the month, what
// that leaves per day until the next billing day, and where the month ends at the pace so far.
// Pure arithmetic on counts of one unit (seconds or bytes), so time and data share it.

#include <QDate>

#include <array>

// The billing month a day is in, the day counted both among the days gone and those left.
struct BillingMonth {
    QDate first; // the billing day that began it
    QDate next;  // the billing day that ends it
    int length = 0;
    int gone = 0; // from its first day up to and with the day
    int left = 0; // from the day up to the next billing day, the day with them
};

// `billingDay` is 1 to 28.
BillingMonth BillingMonthOf(const QDate& day, int billingDay);

// A figure that has no limit to measure against.
constexpr qint64 NoPlanFigure = -1;

struct PlanFigures {
    // What is left of each limit (Counter's order), never below zero.
    std::array<qint64, 3> left{NoPlanFigure, NoPlanFigure, NoPlanFigure};
    // The month's left over its days left, rounded down: what can be used each day.
    qint64 monthPerDayLeft = NoPlanFigure;
    // The month's use so far over its days gone, times its length, rounded to the nearest.
    qint64 monthProjected = NoPlanFigure;

    bool operator==(const PlanFigures&) const = default;
};

// `used` and `limits` in Counter's order; a negative limit is none, and leaves that counter's
// figures at NoPlanFigure (the month's per day and projection with it).
PlanFigures PlanOf(const std::array<qint64, 3>& used, const std::array<qint64, 3>& limits,
                   const BillingMonth& month);
