// SPDX-License-Identifier: MIT
// The kernel's byte counters behind a long table of interfaces: in a network namespace of its
// own, the test makes 300 interfaces, then a ppp0 (a veth pair under that name: what counts is
// its place in the table) last, as pppd makes its link at dial time on a machine with many
// bridges. ppp0 is listed with the bytes that passed it, and every interface is listed once.

#include "platform/platform.h"

#include <QProcess>
#include <QSet>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <optional>

#include <arpa/inet.h>
#include <linux/if_packet.h>
#include <net/ethernet.h>
#include <net/if.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int Pairs = 150; // 300 interfaces before ppp0
constexpr int Frames = 20;
constexpr int FrameBytes = 1000;
// A local experimental EtherType, which nothing in the namespace answers.
constexpr uint16_t LocalEtherType = 0x88b5;

bool Ip(const QByteArray& batch)
{
    QProcess ip;
    ip.start(QStringLiteral("ip"), {QStringLiteral("-batch"), QStringLiteral("-")});
    if (!ip.waitForStarted(10'000))
        return false;
    ip.write(batch);
    ip.closeWriteChannel();
    return ip.waitForFinished(60'000) && ip.exitStatus() == QProcess::NormalExit && ip.exitCode() == 0;
}

std::optional<platform::InterfaceBytes> Find(const QList<platform::InterfaceBytes>& all, const QString& name)
{
    for (const platform::InterfaceBytes& each : all) {
        if (each.name == name)
            return each;
    }
    return std::nullopt;
}

// Raw Ethernet frames out of ppp0, to its peer: each passes the kernel's counters once.
bool SendFrames(const char* name)
{
    const int raw = ::socket(AF_PACKET, SOCK_RAW | SOCK_CLOEXEC, 0);
    if (raw < 0)
        return false;
    sockaddr_ll to{};
    to.sll_family = AF_PACKET;
    to.sll_protocol = htons(LocalEtherType);
    to.sll_ifindex = int(::if_nametoindex(name));
    to.sll_halen = ETH_ALEN;
    QByteArray frame(FrameBytes, '\0');
    frame.replace(0, ETH_ALEN, QByteArray(ETH_ALEN, '\xff')); // to everyone
    frame[12] = char(LocalEtherType >> 8);
    frame[13] = char(LocalEtherType & 0xff);
    bool sent = to.sll_ifindex != 0;
    for (int each = 0; sent && each < Frames; ++each)
        sent = ::sendto(raw, frame.constData(), size_t(frame.size()), 0, reinterpret_cast<sockaddr*>(&to),
                        sizeof to) == frame.size();
    if (!sent)
        qWarning("sending on %s: %s", name, strerror(errno));
    ::close(raw);
    return sent;
}

} // namespace

class TstPlatformLongTable : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void lastInterfaceOfALongTableCounts();
};

void TstPlatformLongTable::initTestCase()
{
    if (::unshare(CLONE_NEWNET) != 0)
        QSKIP("no network namespace of our own can be made here (not root)");
    QByteArray batch;
    for (int pair = 0; pair < Pairs; ++pair)
        batch += QByteArray("link add br") + QByteArray::number(pair) + " type veth peer name bp" +
                 QByteArray::number(pair) + '\n';
    batch += "link add ppp0 type veth peer name ppp0peer\n"
             "link set ppp0 up\n"
             "link set ppp0peer up\n";
    QVERIFY(Ip(batch));
}

void TstPlatformLongTable::lastInterfaceOfALongTableCounts()
{
    const QList<platform::InterfaceBytes> before = platform::ReadInterfaceBytes();
    QSet<QString> names;
    for (const platform::InterfaceBytes& each : before)
        names.insert(each.name);
    QCOMPARE(before.size(), 2 * Pairs + 3); // lo, the pairs, ppp0 and its peer
    QCOMPARE(names.size(), before.size());
    const std::optional<platform::InterfaceBytes> start = Find(before, QStringLiteral("ppp0"));
    QVERIFY(start);

    QVERIFY(SendFrames("ppp0"));
    const std::optional<platform::InterfaceBytes> ppp0 =
        Find(platform::ReadInterfaceBytes(), QStringLiteral("ppp0"));
    QVERIFY(ppp0);
    QVERIFY2(ppp0->sent >= start->sent + Frames * FrameBytes,
             qPrintable(QStringLiteral("%1 -> %2").arg(start->sent).arg(ppp0->sent)));
    const std::optional<platform::InterfaceBytes> peer =
        Find(platform::ReadInterfaceBytes(), QStringLiteral("ppp0peer"));
    QVERIFY(peer);
    QVERIFY(peer->received >= Frames * FrameBytes);
}

QTEST_GUILESS_MAIN(TstPlatformLongTable)
#include "tst_platform_long_table.moc"
