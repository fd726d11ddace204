// SPDX-License-Identifier: MIT
#pragma once

// What the counting reported to the windows, for tests of the core without them. It is
// the view from its construction to its destruction.

#include "core/counterview.h"
#include "core/staterecord.h"
#include "support/records.h"

#include <QList>
#include <QStringList>

#include <array>

class RecordingView final : public CounterView {
public:
    struct Limit {
        Counter counter;
        // ORV.DAT as it stood when the limit was reported.
        StateRecord saved;
    };

    // The last value reported for each counter; NotShown while none was.
    static constexpr qint32 NotShown = -1;
    std::array<qint32, 3> counters{NotShown, NotShown, NotShown};
    int titleChanges = 0;
    QList<Limit> limits;
    QList<Counter> earlyWarnings;
    QList<int> earlyPercents; // beside earlyWarnings, the share each came at
    int connectionsStarted = 0;
    QList<qint32> connectionsEnded;
    QList<bool> logViewers; // each viewer asked for: true for the old log
    int dataChanges = 0;
    QList<Counter> dataLimits;
    QList<Counter> dataEarlyWarnings;
    QList<int> dataEarlyPercents;
    struct Projection {
        Measure measure;
        qint64 projected;
    };
    QList<Projection> projections;
    QStringList neverConnects; // each source told as unable to show a connection

    RecordingView() { SetView(this); }
    ~RecordingView() override { SetView(nullptr); }
    RecordingView(const RecordingView&) = delete;
    RecordingView& operator=(const RecordingView&) = delete;

    qint32 Shown(Counter counter) const { return counters[static_cast<size_t>(counter)]; }
    QList<Counter> LimitsReached() const
    {
        QList<Counter> reached;
        for (const Limit& limit : limits)
            reached.append(limit.counter);
        return reached;
    }

    void CounterChanged(Counter counter, qint32 seconds) override
    {
        counters[static_cast<size_t>(counter)] = seconds;
    }
    void TitleChanged() override { ++titleChanges; }
    void LimitReached(Counter counter) override { limits.append({counter, SavedRecord()}); }
    void EarlyWarning(Counter counter, int percent) override
    {
        earlyWarnings.append(counter);
        earlyPercents.append(percent);
    }
    void ConnectionStarted() override { ++connectionsStarted; }
    void SourceNeverConnects(const QString& why) override { neverConnects.append(why); }
    void ConnectionEnded(qint32 seconds) override { connectionsEnded.append(seconds); }
    void ShowLogViewer(bool oldLog) override { logViewers.append(oldLog); }
    void DataChanged() override { ++dataChanges; }
    void DataLimitReached(Counter counter) override { dataLimits.append(counter); }
    void DataEarlyWarning(Counter counter, int percent) override
    {
        dataEarlyWarnings.append(counter);
        dataEarlyPercents.append(percent);
    }
    void MonthProjectedOverLimit(Measure measure, qint64 projected) override
    {
        projections.append({measure, projected});
    }
};
