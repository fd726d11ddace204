// SPDX-License-Identifier: MIT
// The Winsock stand-ins against the machine's real resolver.

#include "platform/platform.h"
#include "platform/posix/resolver.h"

#include <QDeadlineTimer>
#include <QSysInfo>
#include <QTest>

#include <cstring>

#include <netdb.h>

namespace {

// Asks the system's getaddrinfo directly, bypassing the code under test, so the test can tell a
// machine that cannot resolve a name apart from a resolver fault; the result list is freed only
// when one came back.
bool SystemResolves(const QByteArray& name)
{
    addrinfo* result = nullptr;
    const bool resolves = ::getaddrinfo(name.constData(), nullptr, nullptr, &result) == 0;
    if (result)
        ::freeaddrinfo(result);
    return resolves;
}

// Two distinct window values, so a test can show that a reply goes only to the window that asked
// for it.
constexpr quintptr Window = 0x51;
constexpr quintptr OtherWindow = 0x52;
// One bound in milliseconds, shared by WaitReply and every QTRY wait, so a slow resolver gets 30
// seconds before a test fails.
constexpr int WaitMs = 30000;

// The way the tick waits: WaitMessage, then look; repeated until a reply for `hwnd`
// comes or the generous bound runs out.
bool WaitReply(platform::MSG& out, quintptr hwnd)
{
    const QDeadlineTimer deadline(WaitMs);
    while (!deadline.hasExpired()) {
        platform::WaitMessage();
        // Only lookup replies addressed to `hwnd` are taken; a reply for another window stays
        // queued for a later Peek.
        if (platform::PeekMessage(out, hwnd, platform::WM_LOOKUP_FIRST, platform::WM_LOOKUP_LAST))
            return true;
    }
    return false;
}

quint16 ErrorOf(const platform::MSG& msg)
{
    // The error sits in the high 16 bits of lParam; the cast to quint32 drops any wider bits
    // first. For example, lParam 0x00050000 gives 5, and 0 means the lookup succeeded.
    return static_cast<quint16>(static_cast<quint32>(msg.lParam) >> 16);
}

} // namespace

class tst_platform_resolver : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void startup_data();
    void startup();
    void lookup_data();
    void lookup();
    void cancelPendingDropsReply();
    void cancelEndedLookupFails();
    void peekTakesOnlyMatching();
    void cleanupDropsPending();
    void nextHandle_data();
    void nextHandle();

private:
    // Filled once in initTestCase. lookup_data and the cancel tests read it, which works because
    // data functions run after initTestCase.
    char hostName[253] = {};
};

void tst_platform_resolver::initTestCase()
{
    platform::WSADATA data;
    // 257 is 0x0101, the same request as the "1.1" startup row.
    QCOMPARE(platform::WSAStartup(257, data), 0);
    QCOMPARE(platform::gethostname(hostName, sizeof hostName), 0);
    QCOMPARE(QString::fromLocal8Bit(hostName), QSysInfo::machineHostName());
}

void tst_platform_resolver::init()
{
    // A test that fails while lookups are held would otherwise leave every later test waiting.
    platform::posix::HoldLookups(false);
    platform::MSG stale;
    // Drains replies left by earlier tests, so no stale message satisfies a later Peek.
    while (platform::PeekMessage(stale, 0, 0, 0)) {
    }
}

void tst_platform_resolver::startup_data()
{
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("version");

    QTest::newRow("1.1") << 0x0101 << 0 << 0x0101;
    // A request above what is offered is granted the highest supported version, 0x0101, not
    // refused.
    QTest::newRow("2.2 gets 1.1") << 0x0202 << 0 << 0x0101;
    QTest::newRow("1.0") << 0x0001 << 0 << 0x0001;
    // This row fails with 10092, and nothing in `data` is checked because the function returns
    // early.
    QTest::newRow("0.1 unsupported") << 0x0100 << 10092 << 0;
}

void tst_platform_resolver::startup()
{
    QFETCH(int, requested);
    QFETCH(int, result);
    QFETCH(int, version);

    platform::WSADATA data;
    QCOMPARE(platform::WSAStartup(static_cast<quint16>(requested), data), result);
    if (result != 0)
        return;
    QCOMPARE(int(data.wVersion), version);
    QCOMPARE(int(data.wHighVersion), 0x0101);
    QVERIFY(std::strlen(data.szDescription) > 0);
    QCOMPARE(QByteArray(data.szSystemStatus), QByteArray("Running"));
    // Each successful startup here is balanced by a cleanup, leaving the one from initTestCase in
    // effect.
    QCOMPARE(platform::WSACleanup(), 0);
}

void tst_platform_resolver::lookup_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("found");

    QTest::newRow("own host name") << QByteArray(hostName) << true;
    // The .invalid top-level domain is reserved and never resolves, so this row must report an
    // error.
    QTest::newRow("reserved invalid domain") << QByteArray("orvane-no-such-host.invalid") << false;
}

void tst_platform_resolver::lookup()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, found);

    // Connection detection needs a machine that can look up its own name (the installer
    // of a desktop system puts it into /etc/hosts); a bare container may not.
    if (found && !SystemResolves(name))
        QSKIP("the system's resolver cannot look up this machine's own host name");
    const qint32 handle = platform::GetHbyN(Window, platform::WM_LOOKUP_REPLY, name.constData());
    // Handles are kept to 1..32767, so one always fits in a signed 16-bit value and 0 never names
    // a lookup.
    QVERIFY(handle >= 1 && handle <= 32767);
    platform::MSG reply;
    QVERIFY(WaitReply(reply, Window));
    QCOMPARE(reply.hwnd, Window);
    QCOMPARE(reply.message, platform::WM_LOOKUP_REPLY);
    QCOMPARE(reply.wParam, quintptr(handle));
    // The lookup counts as found exactly when the error field is zero.
    QCOMPARE(ErrorOf(reply) == 0, found);
}

void tst_platform_resolver::cancelPendingDropsReply()
{
    // Holding keeps the lookup pending, so the cancel below meets it before it can finish.
    platform::posix::HoldLookups(true);
    const int ended = platform::posix::EndedLookups();
    const qint32 handle = platform::GetHbyN(Window, platform::WM_LOOKUP_REPLY, hostName);
    QVERIFY(handle > 0);
    QCOMPARE(platform::WSACancelAsyncRequest(handle), 0);
    // A second cancel of the same handle fails because the request is no longer pending.
    QVERIFY(platform::WSACancelAsyncRequest(handle) != 0);

    platform::posix::HoldLookups(false);
    // Waiting until the worker really ends shows that the missing reply was dropped, not merely
    // late.
    QTRY_COMPARE_WITH_TIMEOUT(platform::posix::EndedLookups(), ended + 1, WaitMs);
    platform::MSG late;
    QVERIFY(!platform::PeekMessage(late, Window, platform::WM_LOOKUP_FIRST, platform::WM_LOOKUP_LAST));
}

void tst_platform_resolver::cancelEndedLookupFails()
{
    const qint32 handle = platform::GetHbyN(Window, platform::WM_LOOKUP_REPLY, hostName);
    platform::MSG reply;
    QVERIFY(WaitReply(reply, Window));
    QVERIFY(platform::WSACancelAsyncRequest(handle) != 0);
    // Handle 0 is never issued, so cancelling it fails.
    QVERIFY(platform::WSACancelAsyncRequest(0) != 0);
}

void tst_platform_resolver::peekTakesOnlyMatching()
{
    const int ended = platform::posix::EndedLookups();
    const qint32 first = platform::GetHbyN(Window, platform::WM_LOOKUP_REPLY, hostName);
    const qint32 second = platform::GetHbyN(OtherWindow, platform::WM_LOOKUP_REPLY, hostName);
    QVERIFY(first > 0 && second > 0 && first != second);
    // Both lookups must end before peeking, so both replies are already queued.
    QTRY_COMPARE_WITH_TIMEOUT(platform::posix::EndedLookups(), ended + 2, WaitMs);

    platform::MSG msg;
    QVERIFY(platform::PeekMessage(msg, OtherWindow, platform::WM_LOOKUP_REPLY, platform::WM_LOOKUP_REPLY));
    QCOMPARE(msg.wParam, quintptr(second));
    QVERIFY(!platform::PeekMessage(msg, OtherWindow, platform::WM_LOOKUP_FIRST, platform::WM_LOOKUP_LAST));
    // Ranges holding only FIRST or only LAST miss the queued reply, which shows WM_LOOKUP_REPLY
    // equals neither bound.
    QVERIFY(!platform::PeekMessage(msg, Window, platform::WM_LOOKUP_FIRST, platform::WM_LOOKUP_FIRST));
    QVERIFY(!platform::PeekMessage(msg, Window, platform::WM_LOOKUP_LAST, platform::WM_LOOKUP_LAST));
    QVERIFY(platform::PeekMessage(msg, Window, platform::WM_LOOKUP_FIRST, platform::WM_LOOKUP_LAST));
    QCOMPARE(msg.wParam, quintptr(first));
    // Peek removes what it returns, so the queue for Window is now empty.
    QVERIFY(!platform::PeekMessage(msg, Window, platform::WM_LOOKUP_FIRST, platform::WM_LOOKUP_LAST));
}

void tst_platform_resolver::cleanupDropsPending()
{
    platform::WSADATA data;
    QCOMPARE(platform::WSAStartup(257, data), 0);
    platform::posix::HoldLookups(true);
    const int ended = platform::posix::EndedLookups();
    const qint32 handle = platform::GetHbyN(Window, platform::WM_LOOKUP_REPLY, hostName);
    QVERIFY(handle > 0);
    // Cleanup drops the held request, so the handle below can no longer be cancelled.
    QCOMPARE(platform::WSACleanup(), 0);
    QVERIFY(platform::WSACancelAsyncRequest(handle) != 0);

    platform::posix::HoldLookups(false);
    QTRY_COMPARE_WITH_TIMEOUT(platform::posix::EndedLookups(), ended + 1, WaitMs);
    platform::MSG late;
    QVERIFY(!platform::PeekMessage(late, Window, platform::WM_LOOKUP_FIRST, platform::WM_LOOKUP_LAST));
}

void tst_platform_resolver::nextHandle_data()
{
    QTest::addColumn<int>("last");
    QTest::addColumn<QList<int>>("inUse");
    QTest::addColumn<int>("next");

    // NextLookupHandle counts up from `last`, wraps from 32767 to 1, and skips handles still in
    // use; for example, last 32767 with 1 in use gives 2.
    QTest::newRow("first") << 0 << QList<int>{} << 1;
    QTest::newRow("counts up") << 41 << QList<int>{} << 42;
    QTest::newRow("last that fits 16 bits") << 32766 << QList<int>{} << 32767;
    QTest::newRow("wraps to 1") << 32767 << QList<int>{} << 1;
    QTest::newRow("wraps past one in use") << 32767 << QList<int>{1} << 2;
    QTest::newRow("skips those in use") << 5 << QList<int>{6, 7} << 8;
}

void tst_platform_resolver::nextHandle()
{
    QFETCH(int, last);
    QFETCH(QList<int>, inUse);
    QFETCH(int, next);
    // The lambda reports a handle as in use exactly when the row's list contains it.
    QCOMPARE(platform::posix::NextLookupHandle(last, [&inUse](qint32 h) { return inUse.contains(h); }), next);
}

QTEST_GUILESS_MAIN(tst_platform_resolver)
#include "tst_platform_resolver.moc"
