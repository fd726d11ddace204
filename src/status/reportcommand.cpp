// SPDX-License-Identifier: MIT
#include "status/reportcommand.h"

#include "core/countingday.h"
#include "history/usage.h"
#include "platform/platform.h"
#include "settings/settings.h"

#include <QCoreApplication>

#include <array>
#include <cstdio>

namespace {

const char* const Usage = "usage: orvane --report [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--by day|month]"
                          " [--format text|csv|json]\n"
                          "       orvane --report --today|--month|--last-month [--by day|month]"
                          " [--format text|csv|json]\n";

enum class Format { Text, Csv, Json };

struct ReportOptions {
    QDate from;
    QDate to;
    UsageGrouping by = UsageGrouping::Day;
    Format format = Format::Text;
    bool help = false;
    NamedPeriod named = NamedPeriod::None;
};

struct PeriodName {
    QLatin1String option;
    NamedPeriod period;
};
constexpr std::array PeriodNames{
    PeriodName{QLatin1String("--today"), NamedPeriod::Today},
    PeriodName{QLatin1String("--month"), NamedPeriod::Month},
    PeriodName{QLatin1String("--last-month"), NamedPeriod::LastMonth},
};

// A period by name takes no value; an empty return means it was understood.
QString ReadPeriodName(NamedPeriod period, ReportOptions& options)
{
    if (options.named != NamedPeriod::None)
        return QCoreApplication::translate("Report", "--today, --month and --last-month exclude each other");
    options.named = period;
    return {};
}

NamedPeriod PeriodNamed(const QString& option)
{
    for (const PeriodName& known : PeriodNames) {
        if (option == known.option)
            return known.period;
    }
    return NamedPeriod::None;
}

void Print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

bool ReadDate(const QString& text, QDate& date)
{
    date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    return date.isValid() && text.size() == 10;
}

// One option and its value; an empty return means it was understood.
QString ReadOption(const QString& name, const QString& value, ReportOptions& options)
{
    if (name == QLatin1String("--from") || name == QLatin1String("--to")) {
        QDate& date = name == QLatin1String("--from") ? options.from : options.to;
        return ReadDate(value, date)
                   ? QString()
                   : name + QStringLiteral(" wants a date as YYYY-MM-DD, not \"%1\"").arg(value);
    }
    if (name == QLatin1String("--by")) {
        if (value != QLatin1String("day") && value != QLatin1String("month"))
            return QStringLiteral("--by wants day or month, not \"%1\"").arg(value);
        options.by = value == QLatin1String("day") ? UsageGrouping::Day : UsageGrouping::Month;
        return {};
    }
    if (name == QLatin1String("--format")) {
        static const QStringList formats = {QStringLiteral("text"), QStringLiteral("csv"),
                                            QStringLiteral("json")};
        const qsizetype index = formats.indexOf(value);
        if (index < 0)
            return QStringLiteral("--format wants text, csv or json, not \"%1\"").arg(value);
        options.format = static_cast<Format>(index);
        return {};
    }
    return QStringLiteral("unknown option \"%1\"").arg(name);
}

// Options as "--by month" or "--by=month"; an empty return means all were understood.
QString ReadOptions(const QStringList& arguments, ReportOptions& options)
{
    for (qsizetype index = 0; index < arguments.size(); ++index) {
        QString name = arguments.at(index);
        if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
            options.help = true;
            continue;
        }
        if (const NamedPeriod period = PeriodNamed(name); period != NamedPeriod::None) {
            const QString problem = ReadPeriodName(period, options);
            if (!problem.isEmpty())
                return problem;
            continue;
        }
        QString value;
        const qsizetype equals = name.indexOf(QLatin1Char('='));
        if (name.startsWith(QLatin1String("--")) && equals > 0) {
            value = name.mid(equals + 1);
            name.truncate(equals);
        } else if (index + 1 < arguments.size()) {
            value = arguments.at(++index);
        } else {
            return name.startsWith(QLatin1String("--"))
                       ? name + QCoreApplication::translate("Report", " wants a value")
                       : QStringLiteral("unknown option \"%1\"").arg(name);
        }
        const QString problem = ReadOption(name, value, options);
        if (!problem.isEmpty())
            return problem;
    }
    if (options.named != NamedPeriod::None && (options.from.isValid() || options.to.isValid()))
        return QCoreApplication::translate("Report",
                                           "--today, --month and --last-month exclude --from and --to");
    if (options.from.isValid() && options.to.isValid() && options.from > options.to)
        return QCoreApplication::translate("Report", "--from comes after --to");
    return {};
}

QString Formatted(const UsageTotals& totals, Format format)
{
    switch (format) {
    case Format::Csv:
        return UsageCsv(totals);
    case Format::Json:
        return QString::fromUtf8(UsageJson(totals));
    case Format::Text:
        break;
    }
    return UsageText(totals);
}

// The dates of a period asked for by name, from the billing day of the data folder's Orvane.conf.
void ResolveNamedPeriod(const QString& dataFolder, ReportOptions& options)
{
    if (options.named == NamedPeriod::None)
        return;
    const int billingDay = ReadBillingDay(dataFolder + QStringLiteral("/Orvane.conf"));
    const ReportDates dates = NamedPeriodDates(options.named, platform::Now().date(), billingDay);
    options.from = dates.from;
    options.to = dates.to;
}

} // namespace

ReportDates NamedPeriodDates(NamedPeriod period, const QDate& today, int billingDay)
{
    switch (period) {
    case NamedPeriod::None:
        return {};
    case NamedPeriod::Today:
        return {today, today};
    case NamedPeriod::Month:
        break;
    case NamedPeriod::LastMonth: {
        const CountingMonthDays current = CountingMonthOf(today, billingDay);
        const CountingMonthDays last = CountingMonthOf(current.first.addDays(-1), billingDay);
        return {last.first, last.last};
    }
    }
    const CountingMonthDays current = CountingMonthOf(today, billingDay);
    return {current.first, current.last};
}

int RunReport(const QStringList& arguments)
{
    ReportOptions options;
    const QString problem = ReadOptions(arguments, options);
    if (!problem.isEmpty()) {
        Print(stderr, QStringLiteral("orvane: %1\n").arg(problem));
        std::fputs(Usage, stderr);
        return 2;
    }
    if (options.help) {
        std::fputs(Usage, stdout);
        return 0;
    }
    const QString dataFolder = platform::FindProgramFolder();
    ResolveNamedPeriod(dataFolder, options);
    const UsageTotals totals = ReadUsage(dataFolder, options.from, options.to, options.by);
    Print(stdout, Formatted(totals, options.format));
    // A file that is there but cannot be read would make the figures look smaller than the
    // use was: it is named, and the report fails, as --status does.
    for (const QString& unreadable : totals.unreadable)
        Print(stderr, QCoreApplication::translate("Report", "orvane: cannot read %1\n").arg(unreadable));
    if (totals.damagedLines > 0) {
        Print(stderr, (totals.damagedLines == 1
                           ? QCoreApplication::translate("Report", "orvane: skipped %1 damaged line\n")
                           : QCoreApplication::translate("Report", "orvane: skipped %1 damaged lines\n"))
                          .arg(totals.damagedLines));
    }
    return totals.unreadable.isEmpty() ? 0 : 1;
}
