// SPDX-License-Identifier: MIT
// Desktop notifications through the session's org.freedesktop.Notifications service.
//
// The call is sent without waiting for its reply: a notification server that is slow to
// start, or a session without one, must never hold the tick. The session bus is opened
// only at the first notification, so a program that never notifies never connects; and only
// when it answered at start-up (CheckSessionBus).

#include "platform/platform.h"
#include "platform/posix/bus_probe.h"
#include "platform/posix/log.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>
#include <QVariantMap>

#include <utility>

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

// An action notification waits on the screen until it is replaced or closed.
constexpr qint32 NeverExpires = 0;
const QString ActionKey = QStringLiteral("cancel");

QDBusMessage NotifyCall(const QString& summary, const QString& body, quint32 replaces = 0,
                        const QStringList& actions = {}, qint32 expiry = DefaultExpiry)
{
    QDBusMessage call = QDBusMessage::createMethodCall(Service, Path, Service, QStringLiteral("Notify"));
    // The desktop entry lets the desktop group the notifications under the program and
    // honour the user's per-program settings for them.
    const QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral("orvane")}};
    call << QStringLiteral("Orvane") << replaces << QStringLiteral("orvane") << summary << body << actions
         << hints << expiry;
    return call;
}

bool BusReady()
{
    return sessionBusUsable && QDBusConnection::sessionBus().isConnected();
}

// The one notification with an action: its id once the server gave it, and what its action does.
// The server's ActionInvoked signal is heard from any sender, as the metered watch hears
// NetworkManager: naming the service would make Qt look up its owner, and wait.
class ActionNotice : public QObject {
    Q_OBJECT

public:
    void Show(const QString& summary, const QString& body, const QString& action, NotificationAction then)
    {
        invoked = std::move(then);
        shown = true;
        Listen();
        const quint32 generation = ++showings;
        Send(NotifyCall(summary, body, id, {ActionKey, action}, NeverExpires),
             [this, generation](quint32 given) {
                 // A later showing took its place, or Close came first: this one goes at once.
                 if (!shown || generation != showings) {
                     if (given != id)
                         CloseId(given);
                     return;
                 }
                 id = given;
             });
    }

    void Close()
    {
        shown = false;
        invoked = nullptr;
        if (id != 0)
            CloseId(std::exchange(id, 0));
    }

private slots:
    void Invoked(uint notification, const QString& key)
    {
        if (!shown || notification != id || id == 0 || key != ActionKey)
            return;
        NotificationAction then = invoked;
        Close();
        if (then)
            then();
    }

private:
    void Listen()
    {
        if (listening)
            return;
        listening = QDBusConnection::sessionBus().connect(
            QString(), Path, Service, QStringLiteral("ActionInvoked"), this, SLOT(Invoked(uint, QString)));
    }

    void Send(const QDBusMessage& call, std::function<void(quint32)> given)
    {
        auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [given](QDBusPendingCallWatcher* pending) {
            pending->deleteLater();
            const QDBusPendingReply<quint32> reply = *pending;
            if (reply.isError())
                qCDebug(lcPlatform).noquote() << "notification not shown:" << reply.error().message();
            else
                given(reply.value());
        });
    }

    static void CloseId(quint32 notification)
    {
        QDBusMessage call =
            QDBusMessage::createMethodCall(Service, Path, Service, QStringLiteral("CloseNotification"));
        call << notification;
        QDBusConnection::sessionBus().asyncCall(call);
    }

    quint32 id = 0;
    quint32 showings = 0;
    bool shown = false;
    bool listening = false;
    NotificationAction invoked;
};

ActionNotice* Notice()
{
    static QPointer<ActionNotice> notice;
    if (!notice && QCoreApplication::instance() != nullptr) {
        notice = new ActionNotice;
        notice->setParent(QCoreApplication::instance());
    }
    return notice;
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

void NotifyWithAction(const QString& summary, const QString& body, const QString& action,
                      NotificationAction invoked)
{
    if (!BusReady()) {
        qCDebug(lcPlatform) << "no session bus; notification not shown:" << summary;
        return;
    }
    if (ActionNotice* notice = Notice())
        notice->Show(summary, body, action, std::move(invoked));
}

void CloseActionNotification()
{
    if (!BusReady())
        return;
    if (ActionNotice* notice = Notice())
        notice->Close();
}

} // namespace platform

#include "notify.moc"
