// SPDX-License-Identifier: MIT
#include "core/waiting.h"

#include "core/corelog.h"
#include "core/state.h"
#include "platform/platform.h"
#include "settings/settings.h"

#include <QSet>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace {

// A minute with no event ends a stretch of events: the gap is short again.
constexpr qint64 QuietMs = 60'000;

struct Waiting {
    bool watching = false;
    QString source; // what the watch was set up for
    qint64 lastLookMs = std::numeric_limits<qint32>::min();
    qint64 lastEventMs = std::numeric_limits<qint32>::min();
    int gapMs = LookGapMs;
    int fruitless = 0;     // looks brought by events that found nothing, since the last quiet minute
    bool prompted = false; // the coming look was brought forward by an event
    QSet<QString> toldNoEvents;
};
Waiting W;

// The port's number in "COM1" to "COM4", or 0.
int PortNumber()
{
    const QString port = State.ComPort.trimmed().toUpper();
    return port.startsWith(QLatin1String("COM")) ? port.mid(3).toInt() : 0;
}

// What is watched, as a text that changes whenever the watch has to.
QString ChosenSource()
{
    switch (Options.detection) {
    case Detection::Interface:
        return QStringLiteral("interface ") + Options.interfaceName;
    case Detection::Metered:
        return QStringLiteral("metered connection");
    case Detection::SerialPort:
        break;
    }
    return QStringLiteral("port %1 (%2)").arg(State.ComPort, platform::PortDevice(PortNumber()).device);
}

void SourceMoved()
{
    if (tmrComMonitor == nullptr || !tmrComMonitor->isActive())
        return;
    const qint64 now = platform::TickCountMs();
    if (now - W.lastEventMs >= QuietMs) {
        W.gapMs = LookGapMs;
        W.fruitless = 0;
    }
    W.lastEventMs = now;
    const qint64 due = std::clamp<qint64>(W.lastLookMs + W.gapMs - now, SettleMs, MonitorIntervalMs);
    if (tmrComMonitor->remainingTime() > due) {
        tmrComMonitor->start(static_cast<int>(due));
        W.prompted = true;
    }
}

bool WatchChosenSource()
{
    switch (Options.detection) {
    case Detection::Interface:
        return platform::WatchInterface(Options.interfaceName, SourceMoved);
    case Detection::Metered:
        return platform::WatchMetered(SourceMoved);
    case Detection::SerialPort:
        break;
    }
    return platform::WatchPort(State.ComPort.toLatin1().constData(), SourceMoved);
}

void Watch()
{
    W.source = ChosenSource();
    W.watching = WatchChosenSource();
    if (!W.watching && !W.toldNoEvents.contains(W.source)) {
        W.toldNoEvents.insert(W.source);
        qCInfo(lcCore).noquote() << "no events from the" << W.source << "- the monitor looks every"
                                 << MonitorIntervalMs / 1000 << "s";
    }
}

int MonitorPeriodMs()
{
    return W.watching ? SafetyLookMs : MonitorIntervalMs;
}

} // namespace

void StartMonitor()
{
    if (tmrComMonitor == nullptr)
        return;
    Watch();
    W.prompted = false;
    EnableTimer(tmrComMonitor, MonitorPeriodMs());
}

void LookTaken()
{
    if (tmrComMonitor == nullptr || !tmrComMonitor->isActive())
        return;
    W.lastLookMs = platform::TickCountMs();
    // Events that keep coming to nothing: the next one waits longer. One alone (the program's
    // own first test of the port, a bus's greeting) says nothing of the source's pace.
    if (W.prompted && ++W.fruitless > 1)
        W.gapMs = std::min(W.gapMs * 2, MonitorIntervalMs);
    W.prompted = false;
    // The source may have been chosen anew (Options, Setup) since the watch was set up.
    if (ChosenSource() != W.source)
        Watch();
    if (tmrComMonitor->interval() != MonitorPeriodMs())
        EnableTimer(tmrComMonitor, MonitorPeriodMs());
}

void FollowChosenSource()
{
    if (tmrComMonitor == nullptr || !tmrComMonitor->isActive() || ChosenSource() == W.source)
        return;
    Watch();
    // Not an event: the new source's look must not lengthen the gap between events' looks.
    W.prompted = false;
    tmrComMonitor->start(SettleMs);
}

void StopWaiting()
{
    platform::StopWatching();
    W.watching = false;
    W.prompted = false;
    W.source.clear();
}

bool WaitingOnEvents()
{
    return W.watching;
}

void ResetWaitingGlobals()
{
    StopWaiting();
    W = Waiting{};
}
