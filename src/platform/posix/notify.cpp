// Desktop notifications through the session's org.freedesktop.Notifications service.
//
// The call is sent without waiting for its reply: a notification server that is slow to
// start, or a session without one, must never hold the tick. The session bus is opened
// only at the first notification, so a program that never notifies never connects; and only
// when it answered at start-up (CheckSessionBus).

#include "platform/platform.h"
#include "platform/posix/bus_probe.h"
#include "platform/posix/log.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace platform {
namespace {

const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");

// The server's own default: a passing notification, not one that waits on the screen.
constexpr qint32 DefaultExpiry = -1;

// A local bus answers within milliseconds; this much is only ever waited on a silent one.
constexpr std::chrono::milliseconds SessionBusBound{1500};

// What libdbus takes for no bus at all: it fails at once, where an unset address would make it
// start a bus of its own (on X11) that outlives the program.
constexpr char NoBusAddress[] = "disabled:";

bool sessionBusUsable = true;

QDBusMessage NotifyCall(const QString& summary, const QString& body)
{
    QDBusMessage call = QDBusMessage::createMethodCall(Service, Path, Service, QStringLiteral("Notify"));
    // The desktop entry lets the desktop group the notifications under the program and
    // honour the user's per-program settings for them.
    const QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral("orvane")}};
    call << QStringLiteral("Orvane") << quint32(0) << QStringLiteral("orvane") << summary << body
         << QStringList() << hints << DefaultExpiry;
    return call;
}

} // namespace

void CheckSessionBus()
{
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    // Qt's tray asks the panel's tray watcher, and waits for it, as the icon is made.
    const BusService trayWatcher{"org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher"};
    const BusAnswer answer =
        address.isEmpty() ? BusAnswer::NoBus : ProbeBus(address, SessionBusBound, trayWatcher);
    sessionBusUsable = answer == BusAnswer::Answers || answer == BusAnswer::Unprobed;
    if (sessionBusUsable)
        return;
    qCInfo(lcPlatform) << "the session bus, or its tray watcher, does not answer: no desktop notifications,"
                          << "no tray menu over D-Bus";
    qputenv("DBUS_SESSION_BUS_ADDRESS", NoBusAddress);
}

void Notify(const QString& summary, const QString& body)
{
    if (!sessionBusUsable)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        qCDebug(lcPlatform) << "no session bus; notification not shown:" << summary;
        return;
    }
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(NotifyCall(summary, body)));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [](QDBusPendingCallWatcher* call) {
        const QDBusPendingReply<quint32> reply = *call;
        if (reply.isError())
            qCDebug(lcPlatform).noquote() << "notification not shown:" << reply.error().message();
        else
            qCDebug(lcPlatform) << "notification shown, id" << reply.value();
        call->deleteLater();
    });
}

} // namespace platform
