// SPDX-License-Identifier: MIT
// What `orvane --report` pays to read two years of history: 24 kept months, the old log
// (a copy of the last month, so every one of its lines is a duplicate) and the current
// log, about 20,000 lines in all, read from real files in a temporary folder. Then the big
// and broken logs (history_folders.h), for the report and for the History window's read.
//
//   build-bench/bench/history/bench_history --benchmark_repetitions=5

#include "history/usage.h"
#include "history_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <utility>

#include <benchmark/benchmark.h>

namespace {

constexpr int ConnectionsPerDay = 27;

// One day's connections, every 50 minutes from 00:30; the last one, two hours from 22:10,
// crosses midnight.
QByteArray DayLines(QDate day)
{
    QByteArray lines;
    const QByteArray date = day.toString(QStringLiteral("MM-dd-yyyy")).toLatin1();
    for (int i = 0; i < ConnectionsPerDay; ++i) {
        const QTime start = QTime(0, 30).addSecs(i * 3000);
        const int seconds = i == ConnectionsPerDay - 1 ? 7200 : 1234;
        lines += "- " + date + "   " + start.toString(QStringLiteral("HH:mm:ss")).toLatin1() + "   " +
                 start.addSecs(seconds).toString(QStringLiteral("HH:mm:ss")).toLatin1() + "   " +
                 QByteArray::number(seconds / 60) + " min " + QByteArray::number(seconds % 60) + " sec.\r\n";
    }
    return lines;
}

QByteArray MonthLines(QDate first)
{
    QByteArray lines;
    for (QDate day = first; day.month() == first.month(); day = day.addDays(1))
        lines += DayLines(day);
    return lines;
}

void Put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Two years kept, the last month also the old log, and a few days of the current month.
QTemporaryDir& HistoryFolder()
{
    static QTemporaryDir folder;
    static const bool made = [] {
        QDir().mkpath(folder.path() + QStringLiteral("/history"));
        const QDate first(2024, 1, 1);
        QByteArray last;
        for (QDate month = first; month < first.addYears(2); month = month.addMonths(1)) {
            last = MonthLines(month);
            Put(folder.path() + month.toString(QStringLiteral("'/history/'yyyy-MM'.Log'")), last);
        }
        Put(folder.path() + QStringLiteral("/OldBBox.Log"), last);
        QByteArray current;
        for (int day = 1; day <= 5; ++day)
            current += DayLines(QDate(2026, 1, day));
        Put(folder.path() + QStringLiteral("/BlackBox.Log"), current);
        return true;
    }();
    Q_UNUSED(made);
    return folder;
}

void BM_ReadUsage(benchmark::State& state)
{
    const QString folder = HistoryFolder().path();
    const UsageGrouping by = state.range(0) == 0 ? UsageGrouping::Day : UsageGrouping::Month;
    qint64 connections = 0;
    for (auto _ : state) {
        const UsageTotals totals = ReadUsage(folder, {}, {}, by);
        connections = totals.connections;
        benchmark::DoNotOptimize(totals.periods.data());
    }
    state.counters["connections"] = double(connections);
}
BENCHMARK(BM_ReadUsage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The read and the JSON text, as `--report --format json` makes them.
void BM_ReportJson(benchmark::State& state)
{
    const QString folder = HistoryFolder().path();
    for (auto _ : state)
        benchmark::DoNotOptimize(UsageJson(ReadUsage(folder, {}, {}, UsageGrouping::Day)));
}
BENCHMARK(BM_ReportJson)->Unit(benchmark::kMillisecond);

// The folders are written once, on first use, and stay for the run.
QString BigFolder(int kind)
{
    static QTemporaryDir folders[4];
    static bool made[4] = {};
    const QString path = folders[kind].path();
    if (!std::exchange(made[kind], true)) {
        const QDate today = QDate::currentDate();
        if (kind == 0)
            historybench::MakeNoLineEnds(path);
        else if (kind == 3)
            historybench::MakeTwoYearsAndBigBlackBox(path, today);
        else
            historybench::MakeThreeMillionLines(path, today, kind == 1);
    }
    return path;
}

// `orvane --report`'s read of a 100 MB log without line ends (0), 3,000,000 damaged lines
// (1), and 3,000,000 lines half damaged, half 1,500,000 connections over two years (2).
void BM_ReadBigLog(benchmark::State& state)
{
    const QString folder = BigFolder(int(state.range(0)));
    UsageTotals totals;
    for (auto _ : state)
        totals = ReadUsage(folder, {}, {}, UsageGrouping::Day);
    state.counters["connections"] = double(totals.connections);
    state.counters["damaged"] = double(totals.damagedLines);
}
BENCHMARK(BM_ReadBigLog)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

// The History window's read, as its worker does it, over two years kept and a 50 MB black
// box: the twelve months shown read whole (0), or the files' stamp alone, which is all an
// idle refresh does when no file changed (1).
void BM_WindowRead(benchmark::State& state)
{
    const QString folder = BigFolder(3);
    const QDate today = QDate::currentDate();
    const UsageQuery query{QDate(today.year(), today.month(), 1).addMonths(-11), today, UsageGrouping::Day,
                           today, nullptr};
    for (auto _ : state) {
        benchmark::DoNotOptimize(UsageStamp(folder, query));
        if (state.range(0) == 0)
            benchmark::DoNotOptimize(ReadUsage(folder, query).connections);
    }
}
BENCHMARK(BM_WindowRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
