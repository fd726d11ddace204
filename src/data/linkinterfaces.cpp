// SPDX-License-Identifier: MIT
#include "data/linkinterfaces.h"

#include "settings/settings.h"

#include <limits>
#include <tuple>

namespace {

bool IsPointToPoint(const QString& name)
{
    return name.startsWith(QLatin1String("ppp"));
}

// pppd's own names ("ppp0", "ppp12") first, by unit; a link renamed by its `ifname` option
// after them, by name, so that the choice does not hang on the order of the kernel's table.
auto UnitOrder(const QString& name)
{
    bool numbered = false;
    const uint unit = QStringView(name).sliced(3).toUInt(&numbered);
    return std::make_tuple(numbered ? unit : std::numeric_limits<uint>::max(), name);
}

QString DialUpLink(const QList<platform::InterfaceBytes>& present)
{
    QString chosen;
    for (const platform::InterfaceBytes& each : present) {
        if (IsPointToPoint(each.name) && (chosen.isEmpty() || UnitOrder(each.name) < UnitOrder(chosen)))
            chosen = each.name;
    }
    return chosen;
}

} // namespace

QStringList LinkInterfaces(const QList<platform::InterfaceBytes>& present)
{
    if (!Options.data.interfaceName.isEmpty())
        return {Options.data.interfaceName};
    switch (Options.detection) {
    case Detection::Interface:
        return Options.interfaceName.isEmpty() ? QStringList() : QStringList{Options.interfaceName};
    case Detection::Metered:
        return platform::MeteredInterfaces();
    case Detection::SerialPort:
        break;
    }
    const QString link = DialUpLink(present);
    return link.isEmpty() ? QStringList() : QStringList{link};
}

QString LinkToDisconnect(const QList<platform::InterfaceBytes>& present)
{
    if (Options.detection == Detection::SerialPort)
        return DialUpLink(present);
    const QStringList links = LinkInterfaces(present);
    return links.isEmpty() ? QString() : links.constFirst();
}
