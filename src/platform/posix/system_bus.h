// SPDX-License-Identifier: MIT
#pragma once

// The system bus and NetworkManager on it, shared by the metered watch and the disconnect.
//
// Qt would wait without end on a system bus that takes the connection and never speaks, the
// program's exit included; so the bus is probed in a thread of its own before Qt is let near
// it, and every call to NetworkManager is asynchronous with a bound.

#include <QDBusMessage>
#include <QString>
#include <QVariantList>

#include <functional>

class QObject;

namespace platform {

inline const QString NetworkManagerService = QStringLiteral("org.freedesktop.NetworkManager");
inline const QString NetworkManagerPath = QStringLiteral("/org/freedesktop/NetworkManager");
inline const QString PropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

// Probes the system bus off the GUI thread; `probed` runs from the event loop of `context`
// with whether Qt may now use it, and never after `context` is gone.
void ProbeSystemBus(QObject* context, std::function<void(bool usable)> probed);

// Calls NetworkManager without waiting; `replied` runs with its reply, an error (a timeout
// after `timeoutMs` included), and never after `context` is gone.
void CallNetworkManager(QObject* context, const QString& path, const QString& interface,
                        const QString& member, const QVariantList& arguments, int timeoutMs,
                        std::function<void(const QDBusMessage&)> replied);

// True when the error says there is no NetworkManager, or no bus any more.
bool NetworkManagerGone(const QDBusMessage& reply);

} // namespace platform
