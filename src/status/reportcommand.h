// SPDX-License-Identifier: MIT
#pragma once

#include <QDate>
#include <QStringList>

// The periods a report can be asked for by name: --today, --month (the counting month, which
// starts on the billing day), --last-month (the one before it).
enum class NamedPeriod { None, Today, Month, LastMonth };

struct ReportDates {
    QDate from;
    QDate to;
};
ReportDates NamedPeriodDates(NamedPeriod period, const QDate& today, int billingDay);

// `orvane --report [options]`: prints connected time per day or month; returns the exit
// status. `arguments` are those after --report.
int RunReport(const QStringList& arguments);
