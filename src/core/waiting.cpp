// SPDX-License-Identifier: MIT
#include "core/waiting.h"

#include "core/corelog.h"
#include "core/counterview.h"
#include "core/state.h"
#include "platform/platform.h"
#include "settings/settings.h"

#include <QCoreApplication>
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
    std::optional<qint64> revealedMs; // the first event since the last fruitless look
    QSet<QString> toldNoEvents;
    QSet<QString> toldNever;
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
    if (!W.revealedMs)
        W.revealedMs = now;
    const qint64 due = std::clamp<qint64>(W.lastLookMs + W.gapMs - now, SettleMs, MonitorIntervalMs);
    if (tmrComMonitor->remainingTime() > due) {
        tmrComMonitor->start(static_cast<int>(due));
        W.prompted = true;
    }
}

// Why the chosen source cannot show a connection as things stand, in the user's words; empty
// when it can. A modem plugged in later is followed all the same.
QString WhyNeverConnected()
{
    switch (Options.detection) {
    case Detection::Interface:
        if (!Options.interfaceName.isEmpty())
            return {};
        return QCoreApplication::translate("Waiting",
                                           "Orvane is to watch a network interface, but none is chosen, "
                                           "so no connection can be counted.");
    case Detection::Metered:
        return {};
    case Detection::SerialPort:
        break;
    }
    const int port = PortNumber();
    if (port == 0 || platform::PortDevicePresent(port))
        return {};
    return QCoreApplication::translate("Waiting",
                                       "Orvane watches the serial port %1 (%2), but this computer has "
                                       "no modem there, so no connection can be counted.")
        .arg(State.ComPort, platform::PortDevice(port).device);
}

void TellIfNeverConnected()
{
    const QString why = WhyNeverConnected();
    if (why.isEmpty() || W.toldNever.contains(W.source))
        return;
    W.toldNever.insert(W.source);
    qCInfo(lcCore).noquote() << why;
    View().SourceNeverConnects(why);
}

// Nothing chosen to watch: no watch, and nothing to look at more often than now and then.
bool NothingChosen()
{
    return Options.detection == Detection::Interface && Options.interfaceName.isEmpty();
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
    TellIfNeverConnected();
    if (NothingChosen()) {
        platform::StopWatching();
        W.watching = false;
        return;
    }
    W.watching = WatchChosenSource();
    if (!W.watching && !W.toldNoEvents.contains(W.source)) {
        W.toldNoEvents.insert(W.source);
        qCInfo(lcCore).noquote() << "no events from the" << W.source << "- the monitor looks every"
                                 << MonitorIntervalMs / 1000 << "s";
    }
}

int MonitorPeriodMs()
{
    return W.watching || NothingChosen() ? SafetyLookMs : MonitorIntervalMs;
}

} // namespace

void StartMonitor()
{
    if (tmrComMonitor == nullptr)
        return;
    Watch();
    W.prompted = false;
    W.revealedMs.reset();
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
    W.revealedMs.reset();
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

std::optional<qint64> RevealingEventMs()
{
    return W.revealedMs;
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
