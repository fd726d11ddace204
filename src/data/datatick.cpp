// SPDX-License-Identifier: MIT
#include "data/datatick.h"

#include "core/counterview.h"
#include "data/datacounts.h"
#include "data/datafile.h"
#include "data/linkinterfaces.h"
#include "plan/thresholds.h"
#include "platform/platform.h"
#include "settings/settings.h"

#include <QCoreApplication>
#include <QHash>
#include <QLoggingCategory>
#include <QSet>

#include <algorithm>

#include <limits>
#include <utility>

Q_DECLARE_LOGGING_CATEGORY(lcData)

namespace {

// The counters of each interface at the last tick of this connection. An interface that
// vanished stays, so that one made again under its name counts from its new counters.
QHash<QString, platform::InterfaceBytes> Seen;
// What passed while the user was asked.
DataBytes Held;
// The tick counted bytes that nobody was told of yet.
bool Counted = false;
// Counted interfaces the user was told are missing.
QSet<QString> ToldMissing;

// A counter found lower than before belongs to an interface made again: all of it is new.
qint64 Growth(quint64 before, quint64 now)
{
    const quint64 grown = now >= before ? now - before : now;
    return static_cast<qint64>(qMin<quint64>(grown, quint64(std::numeric_limits<qint64>::max())));
}

// A counted interface the kernel does not list, never seen in this connection: its bytes
// would count 0 in silence (a name mistyped, a device NetworkManager names but the kernel has
// not made). One that went away meanwhile is a link made again; it is told of once per name.
void TellIfMissing(const QStringList& chosen, const QList<platform::InterfaceBytes>& all)
{
    for (const QString& name : chosen) {
        const bool listed =
            std::any_of(all.cbegin(), all.cend(),
                        [&name](const platform::InterfaceBytes& each) { return each.name == name; });
        if (listed || Seen.contains(name) || ToldMissing.contains(name))
            continue;
        ToldMissing.insert(name);
        const QString why =
            QCoreApplication::translate("DataTick", "Orvane counts the bytes of %1, but this computer has no "
                                                    "network interface %1 now: they count 0.")
                .arg(name);
        qCWarning(lcData).noquote() << why;
        View().SourceNeverConnects(why);
    }
}

DataBytes ReadGrowth()
{
    const QList<platform::InterfaceBytes> all = platform::ReadInterfaceBytes();
    const QStringList chosen = LinkInterfaces(all);
    TellIfMissing(chosen, all);
    DataBytes grown;
    for (const platform::InterfaceBytes& now : all) {
        if (!chosen.contains(now.name))
            continue;
        const auto before = Seen.constFind(now.name);
        if (before != Seen.constEnd())
            grown += DataBytes{Growth(before->received, now.received), Growth(before->sent, now.sent)};
        Seen.insert(now.name, now);
    }
    return grown;
}

void WarnAtLimit(Counter counter)
{
    bool& warned = Data.warned[static_cast<size_t>(counter)];
    const qint64 limit = DataLimitOf(counter);
    if (warned || limit < 0 || DataOf(counter).Total() < limit)
        return;
    warned = true;
    // The day's and month's warnings are given once per period, also across a restart.
    if (counter != Counter::Session)
        SaveDataCounts();
    View().DataLimitReached(counter);
}

} // namespace

void SampleDataBytes(DataUse use)
{
    if (!DataCounting() || use == DataUse::Drop)
        return;
    const DataBytes grown = ReadGrowth();
    if (use == DataUse::Hold) {
        Held += grown;
        return;
    }
    CountBytes(grown);
    Counted = true;
}

void ReportDataBytes()
{
    if (!std::exchange(Counted, false))
        return;
    View().DataChanged();
    for (const Counter counter : {Counter::Session, Counter::Day, Counter::Month}) {
        PassThresholds(Measure::Data, counter, DataOf(counter).Total(), DataLimitOf(counter));
        WarnAtLimit(counter);
    }
    WatchMonthProjection(Measure::Data, DataOf(Counter::Month).Total(), DataLimitOf(Counter::Month));
}

void DataSessionBegins()
{
    if (!DataCounting())
        return;
    BeginDataSession(std::exchange(Held, {}));
    ArmSessionThresholds(Measure::Data);
    View().DataChanged();
}

void DropHeldData()
{
    Held = {};
}

void DataConnectionEnded()
{
    Seen.clear();
}

void ResetDataTickGlobals()
{
    Counted = false;
    Seen.clear();
    Held = {};
    ToldMissing.clear();
}
