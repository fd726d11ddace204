// SPDX-License-Identifier: MIT
// Whether the system's primary connection is metered, as NetworkManager tells it on the
// system bus. The monitor and the tick ask at their own pace and get at once what
// NetworkManager last said; nothing here waits for it. Until its first answer, and while no
// NetworkManager answers, no connection is metered and the information is not available.
//
// The system bus is first probed in a thread of its own: Qt would wait on one that takes the
// connection and never speaks without end, the program's exit included. NetworkManager is then
// asked with asynchronous calls, again when it signals a change, and now and then in case a
// change went unsignalled.

#include "platform/platform.h"
#include "platform/posix/log.h"
#include "platform/posix/source_watch.h"
#include "platform/posix/system_bus.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QPointer>

#include <functional>

namespace platform {
namespace {

const QString& Service = NetworkManagerService;
const QString& ManagerPath = NetworkManagerPath;
const QString ActiveConnection = QStringLiteral("org.freedesktop.NetworkManager.Connection.Active");
const QString Device = QStringLiteral("org.freedesktop.NetworkManager.Device");
const QString& Properties = PropertiesInterface;

// NetworkManager's numbers.
constexpr uint StateConnectedGlobal = 70;
constexpr uint MeteredYes = 1;
constexpr uint MeteredGuessYes = 3;
constexpr uint DeviceTypeModem = 8;

constexpr int CallTimeoutMs = 5000;
// A change NetworkManager signals is asked for at once; this catches one that went unsignalled.
constexpr qint64 AskAgainMs = 5000;
// A system bus that was silent or missing (the program started before it) is tried again.
constexpr qint64 ProbeAgainMs = 60000;

struct Answer {
    bool available = false;
    bool metered = false;
    bool cellular = false;
    bool online = false;
    // The primary connection's device, as data is counted on it ("ppp0", "wwan0").
    QStringList interfaces;

    bool operator==(const Answer&) const = default;
};

class MeteredWatch : public QObject {
    Q_OBJECT

public:
    explicit MeteredWatch(QObject* parent) : QObject(parent) {}

    const Answer& Current()
    {
        Look();
        return answer;
    }
    bool Settled() const { return settled; }
    // Called whenever the answer changes, until replaced or cleared.
    void OnChange(SourceMoved moved) { changed = std::move(moved); }

private slots:
    void Changed();

private:
    enum class Stage { Unprobed, Probing, Connected, NoBus };

    void Look();
    void Probe();
    void Probed(bool usable);
    void Ask();
    void Call(const QString& path, const QString& member, const QVariantList& arguments,
              std::function<void(const QDBusMessage&)> answered);
    void AskDevices(const QDBusObjectPath& primary);
    void AskDeviceType(const QDBusObjectPath& device);
    void Answered(bool cellular);
    void Failed(const QDBusMessage& reply);

    Stage stage = Stage::Unprobed;
    QElapsedTimer since; // the last probe or question
    bool asking = false;
    bool askAgain = false;
    Answer answer;
    bool settled = false; // an answer came, or there is nobody to give one
    Answer fresh;         // the answer being put together
    SourceMoved changed;
    void Take(const Answer& taken);
};

void MeteredWatch::Take(const Answer& taken)
{
    settled = true;
    const bool moved = taken != answer;
    answer = taken;
    // The call may replace the callback, so it runs from a copy.
    if (moved && changed) {
        const SourceMoved call = changed;
        call();
    }
}

void MeteredWatch::Probe()
{
    stage = Stage::Probing;
    since.start();
    ProbeSystemBus(this, [this](bool usable) { Probed(usable); });
}

void MeteredWatch::Probed(bool usable)
{
    if (!usable) {
        qCInfo(lcPlatform) << "the system bus does not answer: a metered connection cannot be told";
        stage = Stage::NoBus;
        settled = true;
        return;
    }
    stage = Stage::Connected;
    // From any sender: the signal only says when to ask, and the answer comes from
    // NetworkManager itself. Naming the service would make Qt look up its owner, and wait.
    QDBusConnection::systemBus().connect(QString(), ManagerPath, Properties,
                                         QStringLiteral("PropertiesChanged"), this, SLOT(Changed()));
    Ask();
}

void MeteredWatch::Look()
{
    switch (stage) {
    case Stage::Unprobed:
        Probe();
        break;
    case Stage::NoBus:
        if (since.elapsed() >= ProbeAgainMs)
            Probe();
        break;
    case Stage::Connected:
        if (!asking && since.elapsed() >= AskAgainMs)
            Ask();
        break;
    case Stage::Probing:
        break;
    }
}

void MeteredWatch::Changed()
{
    if (asking)
        askAgain = true;
    else
        Ask();
}

void MeteredWatch::Call(const QString& path, const QString& member, const QVariantList& arguments,
                        std::function<void(const QDBusMessage&)> answered)
{
    CallNetworkManager(this, path, Properties, member, arguments, CallTimeoutMs,
                       [this, answered](const QDBusMessage& reply) {
                           if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
                               answered(reply);
                           else
                               Failed(reply);
                       });
}

void MeteredWatch::Ask()
{
    asking = true;
    askAgain = false;
    since.start();
    Call(ManagerPath, QStringLiteral("GetAll"), {Service}, [this](const QDBusMessage& reply) {
        const QVariantMap values = qdbus_cast<QVariantMap>(reply.arguments().constFirst());
        const uint metered = values.value(QStringLiteral("Metered")).toUInt();
        fresh = Answer{.available = true,
                       .metered = metered == MeteredYes || metered == MeteredGuessYes,
                       .online = values.value(QStringLiteral("State")).toUInt() == StateConnectedGlobal,
                       .interfaces = {}};
        const auto primary = values.value(QStringLiteral("PrimaryConnection")).value<QDBusObjectPath>();
        if (primary.path().isEmpty() || primary.path() == QLatin1String("/"))
            Answered(false);
        else
            AskDevices(primary);
    });
}

// Cellular when the primary connection's first device is a modem.
void MeteredWatch::AskDevices(const QDBusObjectPath& primary)
{
    Call(primary.path(), QStringLiteral("Get"), {ActiveConnection, QStringLiteral("Devices")},
         [this](const QDBusMessage& reply) {
             const QVariant devices = reply.arguments().constFirst().value<QDBusVariant>().variant();
             const auto paths = qdbus_cast<QList<QDBusObjectPath>>(devices);
             if (paths.isEmpty())
                 Answered(false);
             else
                 AskDeviceType(paths.constFirst());
         });
}

void MeteredWatch::AskDeviceType(const QDBusObjectPath& device)
{
    Call(device.path(), QStringLiteral("GetAll"), {Device}, [this](const QDBusMessage& reply) {
        const QVariantMap values = qdbus_cast<QVariantMap>(reply.arguments().constFirst());
        // A modem's traffic passes on the interface its IP runs over (ppp0), not its port.
        QString name = values.value(QStringLiteral("IpInterface")).toString();
        if (name.isEmpty())
            name = values.value(QStringLiteral("Interface")).toString();
        fresh.interfaces = name.isEmpty() ? QStringList() : QStringList{name};
        Answered(values.value(QStringLiteral("DeviceType")).toUInt() == DeviceTypeModem);
    });
}

void MeteredWatch::Answered(bool cellular)
{
    fresh.cellular = cellular;
    asking = false;
    Take(fresh);
    if (askAgain)
        Ask();
}

// No NetworkManager on the bus, or no bus any more: nothing can be told. One that does not
// answer in time keeps what it said last.
void MeteredWatch::Failed(const QDBusMessage& reply)
{
    qCDebug(lcPlatform).noquote() << "NetworkManager:" << reply.errorName() << reply.errorMessage();
    asking = false;
    if (NetworkManagerGone(reply))
        Take(Answer{});
    if (askAgain)
        Ask();
}

QPointer<MeteredWatch>& MadeWatch()
{
    static QPointer<MeteredWatch> watch;
    return watch;
}

// Made at the first question, so that a user of the serial port never opens the system bus.
MeteredWatch* Watch()
{
    QPointer<MeteredWatch>& watch = MadeWatch();
    if (!watch && QCoreApplication::instance() != nullptr)
        watch = new MeteredWatch(QCoreApplication::instance());
    return watch;
}

} // namespace

bool MeteredInfoAvailable()
{
    MeteredWatch* watch = Watch();
    return watch != nullptr && watch->Current().available;
}

bool MeteredInfoSettled()
{
    MeteredWatch* watch = Watch();
    if (watch == nullptr)
        return true;
    watch->Current();
    return watch->Settled();
}

// Online, as the serial port's name lookup asks: a link that reaches only the local
// network or a site is not yet the connection that is paid for by the minute.
qint16 IsMeteredConnected()
{
    MeteredWatch* watch = Watch();
    if (watch == nullptr)
        return 0;
    const Answer& answer = watch->Current();
    return answer.available && answer.online && (answer.metered || answer.cellular) ? 1 : 0;
}

bool WatchMetered(SourceMoved moved)
{
    StopWatching();
    MeteredWatch* watch = Watch();
    if (watch == nullptr)
        return false;
    watch->OnChange(std::move(moved));
    // Starts the bus's probe when no question has done it yet.
    watch->Current();
    return true;
}

QStringList MeteredInterfaces()
{
    MeteredWatch* watch = Watch();
    return watch == nullptr ? QStringList() : watch->Current().interfaces;
}

} // namespace platform

namespace platform::posix {

void StopMeteredWatch()
{
    if (MeteredWatch* watch = MadeWatch(); watch != nullptr)
        watch->OnChange({});
}

} // namespace platform::posix

#include "metered.moc"
