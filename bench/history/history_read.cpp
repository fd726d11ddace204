// SPDX-License-Identifier: MIT
// Whole-process figures for reading the history, to run under /usr/bin/time -v:
//
//   history_read make noends|damaged3m|mixed3m|twoyears FOLDER   writes a data folder
//   history_read report FOLDER         one read of the whole history, as --report does
//   history_read window FOLDER N [touched]
//                                      the real History window (offscreen) shown with
//                                      ORVANE_HOME=FOLDER, its first read, then N refreshes
//                                      as its timer makes them, each waited for; also the
//                                      longest stall of the GUI thread meanwhile. With
//                                      `touched`, BlackBox.Log's time moves before each
//                                      refresh, as when a connection ends.
//
// Prints what was read and the CPU time of the process at the end.

#include "history/usage.h"
#include "history_folders.h"
#include "historywin/frmHistory.h"
#include "historywin/usagechart.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace {

double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

int Make(const QString& kind, const QString& folder)
{
    QDir().mkpath(folder);
    const QDate today = QDate::currentDate();
    if (kind == QLatin1String("noends"))
        historybench::MakeNoLineEnds(folder);
    else if (kind == QLatin1String("damaged3m") || kind == QLatin1String("mixed3m"))
        historybench::MakeThreeMillionLines(folder, today, kind == QLatin1String("damaged3m"));
    else if (kind == QLatin1String("twoyears"))
        historybench::MakeTwoYearsAndBigBlackBox(folder, today);
    else
        return 2;
    return 0;
}

void Print(const char* what, const UsageTotals& totals, qint64 wallMs)
{
    std::printf("%s: %d connections, %d damaged lines, %lld ms wall, %.3f s CPU\n", what, totals.connections,
                totals.damagedLines, static_cast<long long>(wallMs), CpuSeconds());
}

// Moves the file's modification time one second on.
void Touch(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) ||
        !file.setFileTime(file.fileTime(QFileDevice::FileModificationTime).addSecs(1),
                          QFileDevice::FileModificationTime))
        qFatal("cannot touch %s", qPrintable(path));
}

int Window(int argc, char* argv[], const QString& folder, int refreshes, bool touched)
{
    qputenv("ORVANE_HOME", QFile::encodeName(folder));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The GUI thread's longest stall: the most time between two turns of its event loop.
    QElapsedTimer beat;
    qint64 longestStall = 0;
    QTimer heart;
    QObject::connect(&heart, &QTimer::timeout,
                     [&beat, &longestStall] { longestStall = qMax(longestStall, beat.restart()); });
    heart.start(1);
    beat.start();
    QElapsedTimer wall;
    wall.start();
    frmHistory* history = ShowHistoryWindow(nullptr);
    const auto readDone = [history] {
        return QTest::qWaitFor([history] { return !history->Reading(); }, 600000);
    };
    if (!readDone())
        return 1;
    const qint64 firstMs = wall.elapsed();
    const double firstCpu = CpuSeconds();
    for (int i = 0; i < refreshes; ++i) {
        if (touched)
            Touch(folder + QStringLiteral("/BlackBox.Log"));
        history->Refresh();
        if (!readDone())
            return 1;
    }
    std::printf("window: first read %lld ms wall, %.3f s CPU; %d refreshes after it: %.3f ms CPU each; "
                "longest GUI stall %lld ms\n",
                static_cast<long long>(firstMs), firstCpu, refreshes,
                refreshes > 0 ? (CpuSeconds() - firstCpu) * 1000 / refreshes : 0.0,
                static_cast<long long>(longestStall));
    delete history;
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3)
        return 2;
    const QString command = QString::fromLocal8Bit(argv[1]);
    if (command == QLatin1String("make") && argc == 4)
        return Make(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    const QString folder = QString::fromLocal8Bit(argv[2]);
    if (command == QLatin1String("report")) {
        QElapsedTimer wall;
        wall.start();
        const UsageTotals totals = ReadUsage(folder, {}, {}, UsageGrouping::Day);
        Print("report", totals, wall.elapsed());
        return 0;
    }
    if (command == QLatin1String("window") && (argc == 4 || argc == 5))
        return Window(argc, argv, folder, QString::fromLocal8Bit(argv[3]).toInt(),
                      argc == 5 && QByteArray(argv[4]) == "touched");
    return 2;
}
