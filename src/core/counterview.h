// SPDX-License-Identifier: MIT
#pragma once

// What the counting tells the windows. The core knows nothing of windows: it reports
// here, the main window shows what it is told, and tests record it.

#include <QString>

enum class Counter { Session = 0, Day = 1, Month = 2 };
// What a counter counts: connected seconds, or bytes when data is counted.
enum class Measure { Time = 0, Data = 1 };

class CounterView {
public:
    virtual ~CounterView() = default;

    // The counter has a new value to show.
    virtual void CounterChanged(Counter counter, qint32 seconds) = 0;
    // The title text (the caption and the tray tip) may read differently now.
    virtual void TitleChanged() = 0;
    // The counter reached its limit, once per limit until the warning is cleared.
    virtual void LimitReached(Counter counter) = 0;
    // The counter passed an early-warning share of its limit (`percent`, the highest passed
    // at once), each share once per period.
    virtual void EarlyWarning(Counter counter, int percent) = 0;
    // Timing of a connection began; it ended after `seconds`.
    virtual void ConnectionStarted() = 0;
    virtual void ConnectionEnded(qint32 seconds) = 0;
    // The user wants to see the black box at a new month: the viewer opens on the current
    // log, or on the old one once the month's lines are there; returns when it is closed.
    virtual void ShowLogViewer(bool oldLog) = 0;

    // Data counting (off unless chosen), beside the time: new figures for the three counters,
    // a data limit reached (once per period), an early-warning share of one passed. A view
    // that shows no data ignores them.
    virtual void DataChanged() {}
    virtual void DataLimitReached(Counter /*counter*/) {}
    virtual void DataEarlyWarning(Counter /*counter*/, int /*percent*/) {}

    // At the pace so far the month ends past its limit (`projected`, in seconds or bytes);
    // told once per month, when the user asked for it.
    virtual void MonthProjectedOverLimit(Measure /*measure*/, qint64 /*projected*/) {}

    // The source chosen to watch cannot show a connection as things stand (a serial port with
    // no modem, no interface chosen); `why` says so in the user's words. Told once per source.
    virtual void SourceNeverConnects(const QString& /*why*/) {}

protected:
    CounterView() = default;
    CounterView(const CounterView&) = default;
    CounterView& operator=(const CounterView&) = default;
};

// The view the core reports to: the one set last, or one that ignores everything.
CounterView& View();
// Sets the view; null goes back to the one that ignores everything. The caller keeps
// ownership and unsets it before the view is destroyed.
void SetView(CounterView* view);
