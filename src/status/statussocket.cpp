// SPDX-License-Identifier: MIT
#include "status/statussocket.h"

#include "platform/platform.h"

#include <QFile>

#include <unistd.h>

QString StatusSocketPath()
{
    // The same folder as the single-copy lock.
    const QString folder = platform::PrivateRuntimeFolder();
    if (folder.isEmpty())
        return {};
    return folder + QStringLiteral("/orvane-") + QString::number(::getuid()) + QStringLiteral(".status");
}
