// SPDX-License-Identifier: MIT
#include "plan/thresholds.h"

#include "core/countingday.h"
#include "core/problems.h"
#include "core/regularfile.h"
#include "core/state.h"
#include "data/datacounts.h"
#include "plan/planfigures.h"
#include "plan/planformat.h"
#include "platform/platform.h"
#include "settings/settings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLoggingCategory>

#include <algorithm>

// The category's threshold is warnings, so LoadPlanState's debug dump needs a logging rule to
// appear.
Q_LOGGING_CATEGORY(lcPlan, "orvane.plan", QtWarningMsg)

namespace {

// Far more than the few lines the file holds: anything larger is no file of ours.
constexpr qint64 LargestPlanFile = 16 * 1024;

// This run's warnings. Session marks exist only here; the day's and month's are copied to
// Orvane.plan by SavePlanState.
PlanState Plan;

ThresholdMark& MarkOf(Measure measure, Counter counter)
{
    // Indexes by the enums' values, in the same order as the file's measure and counter names.
    return Plan.marks[static_cast<size_t>(measure)][static_cast<size_t>(counter)];
}

// The record's counting day; today before a record says one.
QDate CountingDay()
{
    const QDate day = StoredCountingDay();
    // Falls back to today's date while StoredCountingDay gives no valid date.
    return day.isValid() ? day : platform::Now().date();
}

QString PeriodOf(Counter counter)
{
    // The session has no named period and gets an empty string, so its mark's period stays empty.
    switch (counter) {
    case Counter::Session:
        break;
    case Counter::Day:
        return DayPeriod(CountingDay());
    case Counter::Month:
        return MonthPeriod(CountingDay(), Options.billingDay);
    }
    return {};
}

// The counter at the share of its limit, rounded up so that it never comes before the share.
qint64 ThresholdOf(qint64 limit, int percent)
{
    // Multiplies in 128 bits, then rounds up. For example, a limit of 3601 at 50 gives (180050 +
    // 99) / 100 = 1801, not 1800.
    return static_cast<qint64>((static_cast<__int128_t>(limit) * percent + 99) / 100);
}

void SavePlanState()
{
    // Writes the whole of Plan, including its session marks' absence, in place of the old file.
    ReplaceFileTellingProblems(PlanFilePath(), FormatPlanState(Plan));
}

bool ReadPlanFile(const QString& path, PlanState& state, QString& problem)
{
    const QFileInfo info(path);
    // A missing file returns false with `problem` left empty, which LoadPlanState does not report.
    // A symbolic link, even one whose target is gone, still goes on to the reader.
    if (!info.exists() && !info.isSymLink())
        return false;
    QByteArray bytes;
    if (!ReadSmallRegularFile(path, LargestPlanFile, bytes, problem))
        return false;
    if (!ParsePlanState(bytes, state)) {
        problem = QCoreApplication::translate(
            "Problems", "It is not a plan file of this program; its early warnings may come again");
        return false;
    }
    return true;
}

// A mark of the file counts only for the period and the limit it was given in.
bool Present(const ThresholdMark& mark, const QString& period, qint64 limit)
{
    // A mark given against another limit, or while there was no limit (-1), does not count. For
    // example, warnings given against 3600 are not present once the limit is 7200.
    return !mark.fired.isEmpty() && mark.period == period && mark.limit == limit && limit >= 0;
}

} // namespace

void PassThresholds(Measure measure, Counter counter, qint64 used, qint64 limit)
{
    // A reference, so every change below goes straight into Plan.
    ThresholdMark& mark = MarkOf(measure, counter);
    // Only the day's and month's marks are saved to the file.
    const bool kept = counter != Counter::Session;
    // A counter below what was last seen means a new period or a reset. For example, the day
    // counter was seen at 1900 and is now 10. That, or a moved limit, clears the mark. It is saved
    // only when shares were lost, so the file drops stale marks.
    if (used < mark.seen || limit != mark.limit) {
        const bool forgotten = !mark.fired.isEmpty();
        mark = {};
        if (forgotten && kept)
            SavePlanState();
    }
    // Recorded even with no limit or at the limit, so the next call compares against this look.
    mark.limit = limit;
    mark.seen = used;
    // No early warning is given without a limit, or once the limit itself is reached.
    if (limit < 0 || used >= limit)
        return;
    int highest = 0;
    // Several shares passed in one step give one warning. With shares 50 and 80 and a jump from
    // 10% to 85%, both are recorded and `highest` ends as 80. This is the last newly passed share
    // in the list's order.
    for (const int percent : Options.earlyWarnings) {
        if (used >= ThresholdOf(limit, percent) && !mark.fired.contains(percent)) {
            mark.fired.append(percent);
            highest = percent;
        }
    }
    if (highest == 0)
        return;
    // Kept ascending, as the file's format expects.
    std::sort(mark.fired.begin(), mark.fired.end());
    // The period is stamped only when a share was added.
    mark.period = PeriodOf(counter);
    // Saved before the view is told, so the warning is on disk before it is shown.
    if (kept)
        SavePlanState();
    if (measure == Measure::Time)
        View().EarlyWarning(counter, highest);
    else
        View().DataEarlyWarning(counter, highest);
}

void ArmSessionThresholds(Measure measure)
{
    // Only cleared in memory, since session marks are never in the file.
    MarkOf(measure, Counter::Session) = {};
}

void WatchMonthProjection(Measure measure, qint64 used, qint64 limit)
{
    // Only with the option on and the month still below its limit.
    if (!Options.projectionNotice || limit < 0 || used >= limit)
        return;
    QString& told = Plan.projectedMonth[static_cast<size_t>(measure)];
    const QString month = PeriodOf(Counter::Month);
    // Once told, a measure is not told again in the same counting month.
    if (told == month)
        return;
    const BillingMonth billing = BillingMonthOf(CountingDay(), Options.billingDay);
    // Only the month's limit is given, so only the month figures matter. For example, 400 used on
    // day 6 of 31 projects 2067, which is past a limit of 2000.
    const qint64 projected = PlanOf({0, 0, used}, {-1, -1, limit}, billing).monthProjected;
    if (projected <= limit)
        return;
    // Set before the save, so the file records that this month was told.
    told = month;
    SavePlanState();
    View().MonthProjectedOverLimit(measure, projected);
}

bool EarlyWarningGiven(bool timing)
{
    // Time limits come from State; data limits come from DataLimitOf.
    const std::array<qint64, 3> timeLimits{State.SessionLimit, State.DayLimit, State.MonthLimit};
    const bool data = DataCounting();
    for (const Measure measure : {Measure::Time, Measure::Data}) {
        // Data is the last measure in the loop, so `break` only skips the data checks.
        if (measure == Measure::Data && !data)
            break;
        for (const Counter counter : {Counter::Session, Counter::Day, Counter::Month}) {
            // The session's warning counts only while `timing`.
            if (counter == Counter::Session && !timing)
                continue;
            const qint64 limit =
                measure == Measure::Time ? timeLimits[static_cast<size_t>(counter)] : DataLimitOf(counter);
            const ThresholdMark& mark = MarkOf(measure, counter);
            // The session's is the present one's; a day's or month's, only of its period.
            const QString period = counter == Counter::Session ? mark.period : PeriodOf(counter);
            if (Present(mark, period, limit))
                return true;
        }
    }
    return false;
}

QString DayPeriod(const QDate& countingDay)
{
    // This gives the period's form in the file, for example 2026-12-14.
    return countingDay.toString(QStringLiteral("yyyy-MM-dd"));
}

QString MonthPeriod(const QDate& countingDay, int billingDay)
{
    // The counting month is named by the calendar month its first day is in.
    return CountingMonthOf(countingDay, billingDay).first.toString(QStringLiteral("yyyy-MM"));
}

bool SavedEarlyWarningGiven(const QString& dataFolder, const QDate& countingDay, int billingDay,
                            const std::array<std::array<qint64, 3>, 2>& limits)
{
    PlanState saved;
    QString problem;
    if (!ReadPlanFile(dataFolder + QStringLiteral("/Orvane.plan"), saved, problem))
        return false;
    // Entry 0 is never read: the loop below starts at 1, as the file holds no session marks.
    const std::array<QString, 3> periods{QString(), DayPeriod(countingDay),
                                         MonthPeriod(countingDay, billingDay)};
    for (size_t measure = 0; measure < limits.size(); ++measure) {
        for (size_t counter = 1; counter < periods.size(); ++counter) {
            // Uses the same test as EarlyWarningGiven, against the limits passed in rather than
            // the running ones.
            if (Present(saved.marks[measure][counter], periods[counter], limits[measure][counter]))
                return true;
        }
    }
    return false;
}

QString PlanFilePath()
{
    return platform::ProgramFolder() + QStringLiteral("/Orvane.plan");
}

void LoadPlanState()
{
    // Cleared first, so a file that cannot be read leaves no marks at all.
    Plan = {};
    PlanState saved;
    QString problem;
    if (!ReadPlanFile(PlanFilePath(), saved, problem)) {
        // Nothing is lost but a warning that may come twice; the next one given replaces it.
        if (!problem.isEmpty())
            qCWarning(lcPlan).noquote() << PlanFilePath() << "is not read:" << problem;
        return;
    }
    // Marks of an ended period are left behind; a mark whose limit moved since is armed again
    // by the first look at its counter.
    for (size_t measure = 0; measure < saved.marks.size(); ++measure) {
        for (const Counter counter : {Counter::Day, Counter::Month}) {
            const ThresholdMark& mark = saved.marks[measure][static_cast<size_t>(counter)];
            // PeriodOf uses the record's counting day, so this filter needs the record loaded;
            // marks of any other period are dropped.
            if (mark.period == PeriodOf(counter))
                Plan.marks[measure][static_cast<size_t>(counter)] = mark;
        }
    }
    const QString month = PeriodOf(Counter::Month);
    for (size_t measure = 0; measure < saved.projectedMonth.size(); ++measure) {
        // A projection told in another month is dropped, so it may be told again this month.
        if (saved.projectedMonth[measure] == month)
            Plan.projectedMonth[measure] = month;
    }
    // Logs only what was kept, in the file's own text form.
    qCDebug(lcPlan) << "early warnings given this period:" << FormatPlanState(Plan);
}

void ResetPlanGlobals()
{
    // Clears every mark and told projection in memory, but not the file.
    Plan = {};
}
