// SPDX-License-Identifier: MIT
#include "core/firstconnection.h"

#include "core/corelog.h"
#include "core/record.h"
#include "platform/platform.h"
#include "settings/settings.h"

namespace {

// A name counts as a modem's link only when it starts with lowercase "ppp", so "ppp0" is one and
// "PPP0" is not.
bool IsModemLink(const QString& name)
{
    return name.startsWith(QLatin1String("ppp"));
}

FoundConnection MeteredConnection()
{
    // Nothing is found unless the platform can give the metered state and that state is exactly 1.
    if (!platform::MeteredInfoAvailable() || platform::IsMeteredConnected() != 1)
        return {};
    const QStringList interfaces = platform::MeteredInterfaces();
    // With an empty device list this name is empty, and the connection is still offered as
    // metered.
    const QString first = interfaces.value(0);
    if (IsModemLink(first))
        return {};
    return {FoundConnection::Kind::Metered, first};
}

} // namespace

FoundConnection FindConnectionToOffer()
{
    // A metered connection takes precedence; the default route is only looked at when there is
    // none.
    if (const FoundConnection metered = MeteredConnection(); metered.kind != FoundConnection::Kind::None)
        return metered;
    const QString route = platform::DefaultRouteInterface();
    // An empty route means the machine is offline.
    if (route.isEmpty() || IsModemLink(route) || !ValidInterfaceName(route))
        return {};
    return {FoundConnection::Kind::Interface, route};
}

bool TakeFoundConnection(const FoundConnection& found, bool countData)
{
    switch (found.kind) {
    case FoundConnection::Kind::None:
        // Nothing was found, so the settings stay as they are, nothing is saved, and the call
        // counts as a success.
        return true;
    case FoundConnection::Kind::Interface:
        Options.detection = Detection::Interface;
        Options.interfaceName = found.interfaceName;
        break;
    case FoundConnection::Kind::Metered:
        Options.detection = Detection::Metered;
        break;
    }
    // Counting is switched on through ApplyDataSettings so that the counts are loaded and brought
    // up to today. When counting is already on, the settings are not applied again.
    if (countData && !Options.data.count) {
        DataSettings data = Options.data;
        data.count = true;
        ApplyDataSettings(data);
    }
    qCInfo(lcCore).noquote() << "first run: counting" << DetectionText(Options.detection)
                             << found.interfaceName << (countData ? "with its data" : "");
    // Options keeps the new choice even when this save fails.
    return SaveSettings();
}
