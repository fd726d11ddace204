// SPDX-License-Identifier: MIT
#pragma once

// The network interface that carries the counted link, as the detection follows it: [Data]
// Interface when set; else the watched interface for interface detection, NetworkManager's
// device of the primary connection for metered detection, and for the serial port the dial-up
// link alone: the point-to-point link (ppp*) of the lowest unit. pppd gives each new link the
// lowest free unit, so the modem's link, made first, is ppp0, and a tunnel over it (a VPN as
// ppp1) carries bytes that ppp0 already counted. A modem's connection never counts or cuts
// another kind of interface: with no ppp* link there (while dialling, or between redials) it
// has none. The data tick counts their bytes; LinkToDisconnect says which one a limit cuts.

#include "platform/platform.h"

#include <QList>
#include <QStringList>

// `present`: the interfaces there now, as the kernel's byte counters list them.
QStringList LinkInterfaces(const QList<platform::InterfaceBytes>& present);
// The interface a disconnect may take down: the counted one; for the serial port the dial-up
// link alone, the one timed, even when another interface is counted for data. Empty when
// there is none.
QString LinkToDisconnect(const QList<platform::InterfaceBytes>& present);
