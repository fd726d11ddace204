// Whether a network interface, or the system's metered connection, is up. Both tests run
// at the monitor's pace (every 10 s while waiting, every second while timing), so each
// answers from memory the kernel or the network service already keeps: no lookup, no
// packet, no wait.

#include "platform/platform.h"
#include "platform/posix/log.h"

#include <QNetworkInformation>
#include <QNetworkInterface>

#include <algorithm>

namespace platform {
namespace {

bool IsWatchable(const QNetworkInterface& interface)
{
    return interface.isValid() && !interface.flags().testFlag(QNetworkInterface::IsLoopBack);
}

// A link that is up but has no carrier (a cable out, a modem that hung up, a veth whose
// peer is down) is not running; one with no address cannot carry anything yet.
bool CarriesTraffic(const QNetworkInterface& interface)
{
    const QNetworkInterface::InterfaceFlags flags = interface.flags();
    return flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning) &&
           !interface.addressEntries().isEmpty();
}

// Loaded on the first question only, so that a user of the serial port never opens the
// system bus. One try: a failed load is not tried again at each tick, since each try scans
// the plugins and asks the bus.
QNetworkInformation* MeteredSource()
{
    static QNetworkInformation* source = []() -> QNetworkInformation* {
        if (!QNetworkInformation::loadBackendByName(QStringLiteral("networkmanager"))) {
            qCInfo(lcPlatform) << "no network information backend: a metered connection cannot be told";
            return nullptr;
        }
        QNetworkInformation* info = QNetworkInformation::instance();
        if (!info->supports(QNetworkInformation::Feature::Metered)) {
            qCInfo(lcPlatform) << "the network information backend cannot tell a metered connection";
            return nullptr;
        }
        return info;
    }();
    return source;
}

} // namespace

QStringList NetworkInterfaceNames()
{
    QStringList names;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        if (IsWatchable(interface))
            names.append(interface.name());
    }
    std::sort(names.begin(), names.end());
    return names;
}

qint16 IsInterfaceConnected(const QString& name)
{
    if (name.isEmpty())
        return 0;
    const QNetworkInterface interface = QNetworkInterface::interfaceFromName(name);
    return IsWatchable(interface) && CarriesTraffic(interface) ? 1 : 0;
}

bool MeteredInfoAvailable()
{
    return MeteredSource() != nullptr;
}

// Online, as the serial port's name lookup asks: a link that reaches only the local
// network or a site is not yet the connection that is paid for by the minute.
qint16 IsMeteredConnected()
{
    const QNetworkInformation* info = MeteredSource();
    if (info == nullptr)
        return 0;
    const bool metered =
        info->isMetered() || info->transportMedium() == QNetworkInformation::TransportMedium::Cellular;
    return metered && info->reachability() == QNetworkInformation::Reachability::Online ? 1 : 0;
}

} // namespace platform
