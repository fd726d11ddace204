// SPDX-License-Identifier: MIT
#include "status/reportcommand.h"

#include "core/countingday.h"
#include "core/record_file.h"
#include "core/state.h"
#include "history/usage.h"
#include "platform/platform.h"
#include "settings/settings.h"
#include "status/liveusage.h"

#include <QCoreApplication>

#include <array>
#include <cstdio>

namespace {

// Written after any option error, and written alone for --help.
const char* const Usage = "usage: orvane --report [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--by day|month]"
                          " [--format text|csv|json]\n"
                          "       orvane --report --today|--month|--last-month [--by day|month]"
                          " [--format text|csv|json]\n";

// Must stay in the order of the formats list in ReadOption, which casts the list index straight to
// a Format.
enum class Format { Text, Csv, Json };

// from and to stay invalid QDates when not given, which ReadUsage receives as they are.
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
    // Any second period name is refused, even a repeat of the same one, such as "--today --today".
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

// The date must parse and also be exactly 10 characters long, the length of YYYY-MM-DD.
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
        // Index 0, 1 and 2 become Format::Text, Csv and Json through the cast below.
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
    // Help and the period names take no value. Every other argument is read as a name with a
    // value.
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
        // The split happens only when "=" follows at least one character of a "--" name. A name
        // without "--" takes the next argument as its value, and ReadOption then rejects it as
        // unknown.
        if (name.startsWith(QLatin1String("--")) && equals > 0) {
            value = name.mid(equals + 1);
            name.truncate(equals);
        } else if (index + 1 < arguments.size()) {
            value = arguments.at(++index);
        } else {
            // This is reached when the last argument needs a value and none follows.
            return name.startsWith(QLatin1String("--"))
                       ? name + QCoreApplication::translate("Report", " wants a value")
                       : QStringLiteral("unknown option \"%1\"").arg(name);
        }
        const QString problem = ReadOption(name, value, options);
        if (!problem.isEmpty())
            return problem;
    }
    // These checks need every argument read first, because a period name may come after --from or
    // --to.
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

// The dates of a period asked for by name, on the billing day.
void ResolveNamedPeriod(const QDate& today, int billingDay, ReportOptions& options)
{
    // When a period is named, ReadOptions has already refused --from and --to, so overwriting them
    // here loses nothing.
    if (options.named == NamedPeriod::None)
        return;
    const ReportDates dates = NamedPeriodDates(options.named, today, billingDay);
    options.from = dates.from;
    options.to = dates.to;
}

// Whether ORV.DAT has the black box keep connections; so it does without a record.
bool BlackBoxOn(const QString& dataFolder)
{
    // The BlackBox field is set to "ON" before the read. If ORV.DAT is missing or cannot be read,
    // it stays on, and any problem the read reports is ignored.
    StateRecord record;
    record.BlackBox = QStringLiteral("ON");
    QString problem;
    ReadExistingRecord(dataFolder + QStringLiteral("/ORV.DAT"), record, problem);
    return IsOn(record.BlackBox);
}

} // namespace

// LastMonth takes the counting month that holds the day before the current one's first day. With
// billing day 15, today on the 20th: the current month starts on the 15th, the day before is the
// 14th, and the counting month holding it is the one returned.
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

// Exit status 2 means the options were refused, 1 means the figures may be short, and 0 means a
// complete report. Options are checked before any file is read, so an option error and --help
// touch no files.
ReportOutput MakeReport(const QStringList& arguments, const QString& dataFolder, const QDate& today,
                        const AskLive& askLive)
{
    ReportOutput output;
    ReportOptions options;
    const QString problem = ReadOptions(arguments, options);
    if (!problem.isEmpty()) {
        output.err = QStringLiteral("orvane: %1\n").arg(problem) + QLatin1String(Usage);
        output.status = 2;
        return output;
    }
    if (options.help) {
        output.out = QLatin1String(Usage);
        return output;
    }
    UsageQuery query;
    // The billing day must be known before a named period can be turned into dates.
    query.billingDay = ReadBillingDay(dataFolder + QStringLiteral("/Orvane.conf"));
    ResolveNamedPeriod(today, query.billingDay, options);
    query.from = options.from;
    query.to = options.to;
    query.by = options.by;
    query.today = today;
    // The black box state decides whether the running copy's timed connection is added. No value
    // here means the copy did not answer.
    const std::optional<UsageLive> live = askLive(BlackBoxOn(dataFolder));
    if (live)
        query.live = *live;
    const UsageTotals totals = ReadUsage(dataFolder, query);
    output.out = Formatted(totals, options.format);
    // A file that is there but cannot be read, or a copy that does not tell what it has not
    // saved yet, would make the figures look smaller than the use was: it is named, and the
    // report fails, as --status does.
    for (const QString& unreadable : totals.unreadable)
        output.err += QCoreApplication::translate("Report", "orvane: cannot read %1\n").arg(unreadable);
    if (!live) {
        output.err += QCoreApplication::translate(
            "Report",
            "orvane: the running copy of Orvane did not answer: what it has not saved is left out\n");
    }
    // The count picks between the singular and the plural message.
    if (totals.damagedLines > 0) {
        output.err += (totals.damagedLines == 1
                           ? QCoreApplication::translate("Report", "orvane: skipped %1 damaged line\n")
                           : QCoreApplication::translate("Report", "orvane: skipped %1 damaged lines\n"))
                          .arg(totals.damagedLines);
    }
    // Damaged lines are only mentioned on stderr; they alone do not change the exit status.
    output.status = totals.unreadable.isEmpty() && live ? 0 : 1;
    return output;
}

// The socket path is found once, before the report is made, and the lambda captures it by
// reference. The text goes to stdout and the problems to stderr, both in the local 8-bit encoding.
int RunReport(const QStringList& arguments)
{
    const std::string socket = RunningCopySocketPath();
    const ReportOutput output =
        MakeReport(arguments, platform::FindProgramFolder(), platform::Now().date(),
                   [&socket](bool blackBoxOn) { return AskLiveUsage(socket, blackBoxOn); });
    Print(stdout, output.out);
    Print(stderr, output.err);
    return output.status;
}
