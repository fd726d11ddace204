// SPDX-License-Identifier: MIT
#pragma once

// Data folders for the history figures, written with real files: what a user may have
// (two years kept and a big black box) and what a broken or hostile log may be.

#include <QByteArray>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTime>

namespace historybench {

inline QByteArray LogLine(QDate day, QTime start, int seconds)
{
    return "- " + day.toString(QStringLiteral("MM-dd-yyyy")).toLatin1() + "   " +
           start.toString(QStringLiteral("HH:mm:ss")).toLatin1() + "   " +
           start.addSecs(seconds).toString(QStringLiteral("HH:mm:ss")).toLatin1() + "   " +
           QByteArray::number(seconds / 60) + " min " + QByteArray::number(seconds % 60) + " sec.\r\n";
}

// Appends to the file a block at a time, so that making a big log takes little memory.
class LogWriter {
public:
    explicit LogWriter(const QString& path) : file_(path)
    {
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(path));
    }
    ~LogWriter() { Flush(); }
    void Add(const QByteArray& bytes)
    {
        block_ += bytes;
        if (block_.size() >= 1 << 20)
            Flush();
    }

private:
    void Flush()
    {
        if (file_.write(block_) != block_.size())
            qFatal("cannot write %s", qPrintable(file_.fileName()));
        block_.clear();
    }
    QFile file_;
    QByteArray block_;
};

// 100 MB of log lines run together, without a single line end.
inline void MakeNoLineEnds(const QString& folder)
{
    LogWriter log(folder + QStringLiteral("/BlackBox.Log"));
    const QByteArray line = LogLine(QDate(2026, 3, 1), QTime(10, 0), 60).chopped(2);
    for (qint64 written = 0; written < 100'000'000; written += line.size())
        log.Add(line);
}

// 3,000,000 lines: every other one damaged, each damaged one different (cut short with its
// number), the good ones 1,500,000 different connections over the two years before `last`.
// With `allDamaged`, every line is damaged.
inline void MakeThreeMillionLines(const QString& folder, QDate last, bool allDamaged)
{
    LogWriter log(folder + QStringLiteral("/BlackBox.Log"));
    const QDate first = last.addYears(-2);
    constexpr int GoodPerDay = 1500000 / 730 + 1;
    for (int i = 0; i < 1500000; ++i) {
        const QDate day = first.addDays(i / GoodPerDay);
        const QTime start = QTime(0, 0).addSecs(i % GoodPerDay * 42);
        log.Add("- " + day.toString(QStringLiteral("MM-dd-yyyy")).toLatin1() + "   10:0" +
                QByteArray::number(i) + "\r\n");
        log.Add(allDamaged
                    ? "- 02-30-2026   10:00:00   10:00:30   0 min 30 sec. " + QByteArray::number(i) + "\r\n"
                    : LogLine(day, start, 30));
    }
}

// Two years kept month by month (27 connections a day), the old log holding the last kept
// month again, and a black box of 50 MB: the months up to `today`, 900,000 lines.
inline void MakeTwoYearsAndBigBlackBox(const QString& folder, QDate today)
{
    QDir().mkpath(folder + QStringLiteral("/history"));
    const QDate thisMonth(today.year(), today.month(), 1);
    for (QDate month = thisMonth.addYears(-2); month < thisMonth; month = month.addMonths(1)) {
        LogWriter kept(folder + month.toString(QStringLiteral("'/history/'yyyy-MM'.Log'")));
        LogWriter old(folder + QStringLiteral("/OldBBox.Log"));
        for (QDate day = month; day.month() == month.month(); day = day.addDays(1)) {
            for (int i = 0; i < 27; ++i) {
                const QByteArray line = LogLine(day, QTime(0, 30).addSecs(i * 3000), 1234);
                kept.Add(line);
                if (month.addMonths(1) == thisMonth)
                    old.Add(line);
            }
        }
    }
    LogWriter log(folder + QStringLiteral("/BlackBox.Log"));
    const QDate first = today.addDays(-59);
    for (int i = 0; i < 900000; ++i)
        log.Add(LogLine(first.addDays(i / 15000), QTime(0, 0).addSecs(i % 15000 * 5), 3));
}

} // namespace historybench
