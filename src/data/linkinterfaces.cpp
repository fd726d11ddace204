// SPDX-License-Identifier: MIT
#include "data/linkinterfaces.h"

#include "settings/settings.h"

namespace {

bool IsPointToPoint(const QString& name)
{
    return name.startsWith(QLatin1String("ppp"));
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
    QStringList links;
    for (const platform::InterfaceBytes& each : present) {
        if (IsPointToPoint(each.name))
            links.append(each.name);
    }
    if (!links.isEmpty())
        return links;
    const QString route = platform::DefaultRouteInterface();
    return route.isEmpty() ? QStringList() : QStringList{route};
}
