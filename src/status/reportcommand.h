// SPDX-License-Identifier: MIT
#pragma once

#include "history/usage.h"

#include <QDate>
#include <QStringList>

#include <functional>
#include <optional>

// The periods a report can be asked for by name: --today, --month (the counting month, which
// starts on the billing day), --last-month (the one before it).
enum class NamedPeriod { None, Today, Month, LastMonth };

struct ReportDates {
    QDate from;
    QDate to;
};
ReportDates NamedPeriodDates(NamedPeriod period, const QDate& today, int billingDay);

struct ReportOutput {
    QString out; // for standard output
    QString err; // for standard error
    int status = 0;
};
// What the running copy holds beyond its files (liveusage.h); no value when a copy is there
// and does not answer.
using AskLive = std::function<std::optional<UsageLive>(bool blackBoxOn)>;

// The report `arguments` (those after --report) ask for, from the data folder on `today`, on
// the billing day of its Orvane.conf, with what `askLive` gives; it is asked only once the
// options are understood.
ReportOutput MakeReport(const QStringList& arguments, const QString& dataFolder, const QDate& today,
                        const AskLive& askLive);

// `orvane --report [options]`: prints connected time per day or month, the running copy's
// connection included; returns the exit status.
int RunReport(const QStringList& arguments);
