// SPDX-License-Identifier: MIT
// Whether a network interface is up. The test runs at the monitor's pace (every 10 s while
// waiting, every second while timing), so it answers from what the kernel already keeps: no
// lookup, no packet, no wait. The metered connection is metered.cpp's.

#include "platform/platform.h"
#include "platform/posix/source_watch.h"

#include <QFile>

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

} // namespace

// Every interface the kernel knows, up or down, but the loopback. From the kernel's own list
// rather than Qt's network library, which the program would load for this alone.
QStringList NetworkInterfaceNames()
{
    QStringList names;
    struct if_nameindex* const list = ::if_nameindex();
    if (list == nullptr)
        return names;
    for (const struct if_nameindex* each = list; each->if_index != 0 && each->if_name != nullptr; ++each) {
        const QByteArray name(each->if_name);
        const std::optional<unsigned> flags = InterfaceFlags(name);
        if (flags && (*flags & IFF_LOOPBACK) == 0)
            names.append(QString::fromLocal8Bit(name));
    }
    ::if_freenameindex(list);
    std::sort(names.begin(), names.end());
    return names;
}

// Asked of the kernel for this one interface: a list of every interface and address of the
// machine would be made at each tick. A link that is up but has no carrier (a cable out,
// a modem that hung up, a veth whose peer is down) is not running; one with no address
// cannot carry anything yet.
qint16 IsInterfaceConnected(const QString& name)
{
    posix::ResumeEventWatch();
    const QByteArray device = name.toLocal8Bit();
    const std::optional<unsigned> flags = InterfaceFlags(device);
    if (!flags || (*flags & IFF_LOOPBACK) != 0)
        return 0;
    if ((*flags & IFF_UP) == 0 || (*flags & IFF_RUNNING) == 0)
        return 0;
    return HasIpv4Address(device) || HasIpv6Address(device) ? 1 : 0;
}

} // namespace platform
