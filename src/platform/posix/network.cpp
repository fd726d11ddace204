// Whether a network interface, or the system's metered connection, is up. Both tests run
// at the monitor's pace (every 10 s while waiting, every second while timing), so each
// answers from what the kernel or the network service already keeps: no lookup, no packet,
// no wait.

#include "platform/platform.h"
#include "platform/posix/log.h"

#include <QFile>
#include <QNetworkInformation>
#include <QNetworkInterface>

#include <algorithm>
#include <cstring>
#include <optional>

#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {
namespace {

// The socket the interface questions are asked on, opened once: it carries no traffic.
int ControlSocket()
{
    static const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    return fd;
}

// Fills a request for the interface; false when no interface can have that name.
bool NameRequest(const QByteArray& name, ifreq& request)
{
    if (name.isEmpty() || name.size() >= IFNAMSIZ || ControlSocket() < 0)
        return false;
    std::memset(&request, 0, sizeof request);
    std::memcpy(request.ifr_name, name.constData(), static_cast<size_t>(name.size()));
    return true;
}

std::optional<unsigned> InterfaceFlags(const QByteArray& name)
{
    ifreq request;
    if (!NameRequest(name, request) || ::ioctl(ControlSocket(), SIOCGIFFLAGS, &request) != 0)
        return std::nullopt;
    return static_cast<unsigned short>(request.ifr_flags);
}

bool HasIpv4Address(const QByteArray& name)
{
    ifreq request;
    return NameRequest(name, request) && ::ioctl(ControlSocket(), SIOCGIFADDR, &request) == 0;
}

// The kernel lists every IPv6 address with its interface's name last on the line.
bool HasIpv6Address(const QByteArray& name)
{
    QFile list(QStringLiteral("/proc/net/if_inet6"));
    if (!list.open(QIODevice::ReadOnly))
        return false;
    const QByteArray lines = list.readAll();
    for (const QByteArray& line : lines.split('\n')) {
        if (line.simplified().split(' ').value(5) == name)
            return true;
    }
    return false;
}

bool IsWatchable(const QNetworkInterface& interface)
{
    return interface.isValid() && !interface.flags().testFlag(QNetworkInterface::IsLoopBack);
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

// Asked of the kernel for this one interface: QNetworkInterface would list every interface
// and address of the machine at each tick. A link that is up but has no carrier (a cable out,
// a modem that hung up, a veth whose peer is down) is not running; one with no address
// cannot carry anything yet.
qint16 IsInterfaceConnected(const QString& name)
{
    const QByteArray device = name.toLocal8Bit();
    const std::optional<unsigned> flags = InterfaceFlags(device);
    if (!flags || (*flags & IFF_LOOPBACK) != 0)
        return 0;
    if ((*flags & IFF_UP) == 0 || (*flags & IFF_RUNNING) == 0)
        return 0;
    return HasIpv4Address(device) || HasIpv6Address(device) ? 1 : 0;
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
