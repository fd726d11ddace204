// SPDX-License-Identifier: MIT
#pragma once

// The network interfaces that carry the counted link, as the detection follows it: [Data]
// Interface when set; else the watched interface for interface detection, NetworkManager's
// device of the primary connection for metered detection, and for the serial port the
// point-to-point links (ppp*) that are there, or else the interface of the default route.
// The data tick counts their bytes; a disconnect at a limit takes the first of them down.

#include "platform/platform.h"

#include <QList>
#include <QStringList>

// `present`: the interfaces there now, as the kernel's byte counters list them.
QStringList LinkInterfaces(const QList<platform::InterfaceBytes>& present);
