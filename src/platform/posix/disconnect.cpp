// SPDX-License-Identifier: MIT
// Taking the counted link down through NetworkManager on the system bus: which device carries
// the interface (GetDeviceByIpIface), whether NetworkManager manages it, its active connection,
// and DeactivateConnection on that. Every step is an asynchronous call with a bound; the
// caller hears once, whatever the bus does, and never waits.

#include "platform/platform.h"
#include "platform/posix/log.h"
#include "platform/posix/system_bus.h"

#include <QCoreApplication>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QTimer>

#include <memory>

namespace platform {
namespace {

const QString DeviceInterface = QStringLiteral("org.freedesktop.NetworkManager.Device");

// What the Options window waits at most before it says NetworkManager does not answer.
constexpr int AskBoundMs = 2000;
// A deactivation may take NetworkManager a moment (a modem hangs up); still bounded.
constexpr int DisconnectCallMs = 10000;

// A callback that runs once, whichever of its answers (a reply, the bound) comes first.
template <typename Answer> class Once {
public:
    explicit Once(std::function<void(Answer)> callback) : callback(std::move(callback)) {}
    void Give(const Answer& answer)
    {
        if (auto taken = std::exchange(callback, nullptr))
            taken(answer);
    }

private:
    std::function<void(Answer)> callback;
};

QObject* Context()
{
    return QCoreApplication::instance();
}

bool Replied(const QDBusMessage& reply)
{
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty();
}

QVariant PropertyOf(const QDBusMessage& reply)
{
    return reply.arguments().constFirst().value<QDBusVariant>().variant();
}

bool NoPath(const QString& path)
{
    return path.isEmpty() || path == QLatin1String("/");
}

// The device NetworkManager has for the interface, asked once the bus has shown it answers;
// `found` gets the device's path, or `failed` the error (or a plain reason).
void FindDevice(const QString& interfaceName, int timeoutMs, std::function<void(const QString& device)> found,
                std::function<void(const QDBusMessage& error, const QString& why)> failed)
{
    ProbeSystemBus(Context(), [=](bool usable) {
        if (!usable) {
            failed({}, QCoreApplication::translate("DisconnectLink", "the system bus does not answer"));
            return;
        }
        CallNetworkManager(Context(), NetworkManagerPath, NetworkManagerService,
                           QStringLiteral("GetDeviceByIpIface"), {interfaceName}, timeoutMs,
                           [=](const QDBusMessage& reply) {
                               if (!Replied(reply)) {
                                   failed(reply, reply.errorMessage());
                                   return;
                               }
                               found(reply.arguments().constFirst().value<QDBusObjectPath>().path());
                           });
    });
}

// One property of a device, then `answered` with it, or `failed`.
void DeviceProperty(const QString& device, const QString& name, int timeoutMs,
                    std::function<void(const QVariant&)> answered,
                    std::function<void(const QDBusMessage& error, const QString& why)> failed)
{
    CallNetworkManager(Context(), device, PropertiesInterface, QStringLiteral("Get"), {DeviceInterface, name},
                       timeoutMs, [=](const QDBusMessage& reply) {
                           if (Replied(reply))
                               answered(PropertyOf(reply));
                           else
                               failed(reply, reply.errorMessage());
                       });
}

LinkManager Verdict(const QDBusMessage& error)
{
    if (error.type() != QDBusMessage::ErrorMessage || NetworkManagerGone(error))
        return LinkManager::Absent;
    if (error.errorName() == QLatin1String("org.freedesktop.DBus.Error.NoReply") ||
        error.errorName() == QLatin1String("org.freedesktop.DBus.Error.Timeout"))
        return LinkManager::Silent;
    return LinkManager::Unmanaged;
}

void Deactivate(const QString& active, const std::shared_ptr<Once<QString>>& once)
{
    CallNetworkManager(
        Context(), NetworkManagerPath, NetworkManagerService, QStringLiteral("DeactivateConnection"),
        {QVariant::fromValue(QDBusObjectPath(active))}, DisconnectCallMs, [once](const QDBusMessage& reply) {
            if (reply.type() == QDBusMessage::ReplyMessage)
                once->Give(QString());
            else
                once->Give(QCoreApplication::translate("DisconnectLink", "NetworkManager refused: %1")
                               .arg(reply.errorMessage()));
        });
}

} // namespace

void AskLinkManager(const QString& interfaceName, LinkManagerAnswer answered)
{
    auto once = std::make_shared<Once<LinkManager>>(std::move(answered));
    if (interfaceName.isEmpty()) {
        QTimer::singleShot(0, Context(), [once] { once->Give(LinkManager::Unmanaged); });
        return;
    }
    QTimer::singleShot(AskBoundMs, Context(), [once] { once->Give(LinkManager::Silent); });
    const auto failed = [once](const QDBusMessage& error, const QString& why) {
        qCDebug(lcPlatform).noquote() << "NetworkManager's device:" << error.errorName() << why;
        once->Give(Verdict(error));
    };
    FindDevice(
        interfaceName, AskBoundMs,
        [once, failed](const QString& device) {
            // A device NetworkManager only watches (a ppp0 that pppd made) cannot be taken down by it.
            DeviceProperty(
                device, QStringLiteral("Managed"), AskBoundMs,
                [once](const QVariant& managed) {
                    once->Give(managed.toBool() ? LinkManager::Manages : LinkManager::Unmanaged);
                },
                failed);
        },
        failed);
}

void DisconnectLink(const QString& interfaceName, DisconnectDone done)
{
    auto once = std::make_shared<Once<QString>>(std::move(done));
    // Each call has its own bound; this one covers the bus probe and the chain as a whole.
    QTimer::singleShot(3 * DisconnectCallMs, Context(), [once] {
        once->Give(QCoreApplication::translate("DisconnectLink", "NetworkManager did not answer in time"));
    });
    if (interfaceName.isEmpty()) {
        QTimer::singleShot(0, Context(), [once] {
            once->Give(
                QCoreApplication::translate("DisconnectLink", "no network interface carries the connection"));
        });
        return;
    }
    const auto failed = [once, interfaceName](const QDBusMessage& error, const QString& why) {
        if (Verdict(error) == LinkManager::Absent)
            once->Give(QCoreApplication::translate("DisconnectLink", "NetworkManager is not running"));
        else if (Verdict(error) == LinkManager::Silent)
            once->Give(
                QCoreApplication::translate("DisconnectLink", "NetworkManager did not answer in time"));
        else
            once->Give(
                QCoreApplication::translate("DisconnectLink", "NetworkManager has no device for %1 (%2)")
                    .arg(interfaceName, why));
    };
    FindDevice(
        interfaceName, DisconnectCallMs,
        [once, failed, interfaceName](const QString& device) {
            DeviceProperty(
                device, QStringLiteral("ActiveConnection"), DisconnectCallMs,
                [once, interfaceName](const QVariant& value) {
                    const QString active = value.value<QDBusObjectPath>().path();
                    if (NoPath(active))
                        once->Give(
                            QCoreApplication::translate("DisconnectLink", "%1 has no active connection")
                                .arg(interfaceName));
                    else
                        Deactivate(active, once);
                },
                failed);
        },
        failed);
}

} // namespace platform
