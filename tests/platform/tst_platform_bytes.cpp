// SPDX-License-Identifier: MIT
// The kernel's byte counters as the real platform reads them: the interfaces of this
// process's network namespace, counters that grow by what passes, and a default route that
// names one of those interfaces; and the interfaces offered to choose from.

#include "platform/platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <QUdpSocket>

#include <optional>

namespace {

std::optional<platform::InterfaceBytes> Loopback()
{
    for (const platform::InterfaceBytes& each : platform::ReadInterfaceBytes()) {
        if (each.name == QLatin1String("lo"))
            return each;
    }
    return std::nullopt;
}

} // namespace

class TstPlatformBytes : public QObject {
    Q_OBJECT

private slots:
    void loopbackCountsWhatPasses();
    void defaultRouteIsAnInterfaceOfThisMachine();
    void interfacesToChooseFromAreTheKernelsButTheLoopback();
};

// Every namespace has lo; a datagram to ourselves passes it once each way, received and sent.
void TstPlatformBytes::loopbackCountsWhatPasses()
{
    const std::optional<platform::InterfaceBytes> before = Loopback();
    QVERIFY(before);
    QUdpSocket receiver;
    QVERIFY(receiver.bind(QHostAddress::LocalHost, 0));
    QUdpSocket sender;
    const QByteArray payload(60'000, 'x');
    for (int datagram = 0; datagram < 10; ++datagram)
        QCOMPARE(sender.writeDatagram(payload, QHostAddress::LocalHost, receiver.localPort()),
                 payload.size());

    const std::optional<platform::InterfaceBytes> after = Loopback();
    QVERIFY(after);
    QVERIFY(after->received >= before->received + 10 * quint64(payload.size()));
    QVERIFY(after->sent >= before->sent + 10 * quint64(payload.size()));
}

void TstPlatformBytes::defaultRouteIsAnInterfaceOfThisMachine()
{
    const QString route = platform::DefaultRouteInterface();
    if (route.isEmpty())
        QSKIP("this machine has no default route");
    QStringList names;
    for (const platform::InterfaceBytes& each : platform::ReadInterfaceBytes())
        names.append(each.name);
    QVERIFY2(names.contains(route), qPrintable(route + QLatin1String(" not in ") + names.join(u' ')));
}

// What Options offers: every interface of the namespace, up or down, as the kernel lists them
// in sysfs, but the loopback, in order.
void TstPlatformBytes::interfacesToChooseFromAreTheKernelsButTheLoopback()
{
    QStringList expected =
        QDir(QStringLiteral("/sys/class/net")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QVERIFY(expected.removeAll(QStringLiteral("lo")) == 1);
    expected.sort();
    QCOMPARE(platform::NetworkInterfaceNames(), expected);
}

QTEST_GUILESS_MAIN(TstPlatformBytes)
#include "tst_platform_bytes.moc"
