// SPDX-License-Identifier: MIT
#include "platform/posix/system_bus.h"

#include "platform/posix/bus_probe.h"

#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QObject>
#include <QTimer>

#include <atomic>
#include <memory>
#include <thread>

namespace platform {
namespace {

// A local bus answers within milliseconds; a silent one costs the probe's thread this much.
constexpr std::chrono::milliseconds ProbeBound{1500};

} // namespace

// Only the probe's own result is shared with its thread, which may outlive everything else.
void ProbeSystemBus(QObject* context, std::function<void(bool usable)> probed)
{
    QByteArray address = qgetenv("DBUS_SYSTEM_BUS_ADDRESS");
    if (address.isEmpty())
        address = "unix:path=/var/run/dbus/system_bus_socket"; // libdbus's own default
    auto result = std::make_shared<std::atomic<int>>(-1);
    std::thread([result, address] {
        const BusAnswer answer = ProbeBus(address, ProbeBound);
        // The first use of a bus connects Qt to it, and the caller waits for that: here,
        // never on the GUI thread, whose later uses then find the connection made.
        if (answer == BusAnswer::Answers || answer == BusAnswer::Unprobed)
            QDBusConnection::systemBus();
        result->store(int(answer));
    }).detach();
    auto* poll = new QTimer(context);
    QObject::connect(poll, &QTimer::timeout, context, [poll, result, probed] {
        if (result->load() < 0)
            return;
        poll->stop();
        poll->deleteLater();
        const auto answer = BusAnswer(result->load());
        probed((answer == BusAnswer::Answers || answer == BusAnswer::Unprobed) &&
               QDBusConnection::systemBus().isConnected());
    });
    poll->start(50);
}

void CallNetworkManager(QObject* context, const QString& path, const QString& interface,
                        const QString& member, const QVariantList& arguments, int timeoutMs,
                        std::function<void(const QDBusMessage&)> replied)
{
    QDBusMessage call = QDBusMessage::createMethodCall(NetworkManagerService, path, interface, member);
    call.setArguments(arguments);
    auto* watcher =
        new QDBusPendingCallWatcher(QDBusConnection::systemBus().asyncCall(call, timeoutMs), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [replied](QDBusPendingCallWatcher* pending) {
                         pending->deleteLater();
                         replied(pending->reply());
                     });
}

bool NetworkManagerGone(const QDBusMessage& reply)
{
    static const QStringList gone{QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown"),
                                  QStringLiteral("org.freedesktop.DBus.Error.NameHasNoOwner"),
                                  QStringLiteral("org.freedesktop.DBus.Error.Disconnected")};
    return gone.contains(reply.errorName());
}

} // namespace platform
