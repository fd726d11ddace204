// SPDX-License-Identifier: MIT
// The disconnect at a limit, from the limit to NetworkManager: with the default setting a
// limit only warns; with disconnect chosen, a countdown that the notification and the warning
// window can cancel, and one disconnect at its end however many limits come meanwhile.

#include "dialogs/disconnectcountdown.h"
#include "dialogs/frmWarning.h"
#include "support/fixture.h"

#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

const QString Link = QStringLiteral("ppp0");

// The record of SetUpRecord: after the first tick the session reads 6 s and the day 1:02:11.
constexpr qint32 SessionLimitAtFirstTick = 6;
constexpr qint32 DayLimitTenSecondsLater = 3731 + 10;

QString ConfFor(LimitAction action)
{
    return action == LimitAction::Disconnect ? QStringLiteral("[Plan]\nAtLimit=disconnect\n") : QString();
}

QStringList CountdownSummaries()
{
    QStringList summaries;
    for (const fake::ActionNotification& shown : fake::ActionNotifications())
        summaries.append(shown.summary);
    return summaries;
}

// One second: the accounting tick, and the countdown's own timer.
void RunSeconds(int seconds)
{
    for (int second = 0; second < seconds; ++second) {
        fake::AdvanceMs(1000);
        AccountingTick();
        DisconnectCountdown::Instance().Tick();
    }
}

bool CancelShown(Warning which)
{
    frmWarning* warning = OpenWarningWindow(which);
    return warning != nullptr && warning->cmdCancel != nullptr && warning->cmdCancel->isVisibleTo(warning);
}

} // namespace

class TestDisconnect : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void defaultSettingOnlyWarns();
    void countdownEndsInOneDisconnect();
    void cancelStopsIt_data();
    void cancelStopsIt();
    void secondLimitJoinsTheCountdown();
    void noCountdownWhileTheDisconnectIsUnderWay();
    void failureIsTold();
    void onlyTheTimedLinkIsCut_data();
    void onlyTheTimedLinkIsCut();

private:
    // A connected program (/C) whose session limit is reached at the first tick.
    void Start(LimitAction action, qint32 dayLimit = -1, const QString& moreConf = {});

    std::unique_ptr<frmOrvane> window;
};

void TestDisconnect::init()
{
    ResetAllGlobals();
    fake::SetInterfaceBytes(QStringLiteral("eth0"), 0, 0);
    fake::SetInterfaceBytes(Link, 0, 0);
}

void TestDisconnect::cleanup()
{
    ResetWarnings();
    window.reset();
    ResetDisconnectCountdown();
}

void TestDisconnect::Start(LimitAction action, qint32 dayLimit, const QString& moreConf)
{
    PutProgramFile(QStringLiteral("Orvane.conf"), (ConfFor(action) + moreConf).toUtf8());
    StateRecord record = SetUpRecord();
    record.SessionLimit = SessionLimitAtFirstTick;
    record.DayLimit = dayLimit;
    WriteRecordFile(record);
    window = std::make_unique<frmOrvane>();
    QCOMPARE(Options.atLimit, action);
    QCOMPARE(window->Form_Load({QStringLiteral("/C")}), LoadResult::Running);
    RunFirstPortCheck();
}

// The window, its buttons and the notifications are what they always were, and nothing is
// taken down however long the limit stands.
void TestDisconnect::defaultSettingOnlyWarns()
{
    Start(LimitAction::Warn);
    RunSeconds(1);
    frmWarning* warning = OpenWarningWindow(Warning::Session);
    QVERIFY(warning != nullptr);
    QVERIFY(warning->cmdCancel == nullptr);
    QCOMPARE(warning->findChildren<QPushButton*>().size(), 1);
    QCOMPARE(fake::Notifications().size(), 1);

    RunSeconds(2 * DisconnectCountdown::Seconds);
    QVERIFY(!DisconnectCountdown::Instance().Running());
    QVERIFY(fake::ActionNotifications().isEmpty());
    QVERIFY(fake::Disconnects().isEmpty());
}

// The notification counts down in place every 10 s; the link is taken down at 60 s, once.
void TestDisconnect::countdownEndsInOneDisconnect()
{
    Start(LimitAction::Disconnect);
    RunSeconds(1);
    QVERIFY(OpenWarningWindow(Warning::Session) != nullptr);
    QVERIFY(CancelShown(Warning::Session));
    QCOMPARE(fake::ActionNotifications().size(), 1);
    QCOMPARE(fake::ActionNotifications().constFirst().action, QStringLiteral("Cancel"));
    QVERIFY(fake::ActionNotificationShown());

    RunSeconds(DisconnectCountdown::Seconds - 1);
    QVERIFY(fake::Disconnects().isEmpty());
    QVERIFY(DisconnectCountdown::Instance().Running());
    QCOMPARE(DisconnectCountdown::Instance().SecondsLeft(), 1);

    RunSeconds(1);
    QCOMPARE(fake::Disconnects(), QStringList{Link});
    QVERIFY(!DisconnectCountdown::Instance().Running());
    QVERIFY(!fake::ActionNotificationShown());
    QVERIFY(!CancelShown(Warning::Session));
    QCOMPARE(CountdownSummaries(), QStringList({QStringLiteral("Orvane: disconnecting in 60 s"),
                                                QStringLiteral("Orvane: disconnecting in 50 s"),
                                                QStringLiteral("Orvane: disconnecting in 40 s"),
                                                QStringLiteral("Orvane: disconnecting in 30 s"),
                                                QStringLiteral("Orvane: disconnecting in 20 s"),
                                                QStringLiteral("Orvane: disconnecting in 10 s")}));

    RunSeconds(2 * DisconnectCountdown::Seconds);
    QCOMPARE(fake::Disconnects().size(), 1);
}

void TestDisconnect::cancelStopsIt_data()
{
    QTest::addColumn<bool>("fromWindow"); // else from the notification's action
    QTest::newRow("the warning's Cancel button") << true;
    QTest::newRow("the notification's Cancel") << false;
}

void TestDisconnect::cancelStopsIt()
{
    QFETCH(bool, fromWindow);
    Start(LimitAction::Disconnect);
    RunSeconds(20);
    QVERIFY(DisconnectCountdown::Instance().Running());
    if (fromWindow)
        QTest::mouseClick(OpenWarningWindow(Warning::Session)->cmdCancel, Qt::LeftButton);
    else
        QVERIFY(fake::InvokeNotificationAction());

    QVERIFY(!DisconnectCountdown::Instance().Running());
    QVERIFY(!fake::ActionNotificationShown());
    QVERIFY(!CancelShown(Warning::Session));
    // The warning itself stays until it is answered.
    QVERIFY(OpenWarningWindow(Warning::Session) != nullptr);
    const qsizetype showings = fake::ActionNotifications().size();
    RunSeconds(2 * DisconnectCountdown::Seconds);
    QVERIFY(fake::Disconnects().isEmpty());
    QCOMPARE(fake::ActionNotifications().size(), showings);
}

// The day's limit, reached 10 s into the session's countdown, opens its warning (with Cancel,
// which stops the one countdown) but starts no second countdown and no second disconnect.
void TestDisconnect::secondLimitJoinsTheCountdown()
{
    Start(LimitAction::Disconnect, DayLimitTenSecondsLater);
    RunSeconds(1);
    QVERIFY(OpenWarningWindow(Warning::Day) == nullptr);
    RunSeconds(10);
    QVERIFY(OpenWarningWindow(Warning::Day) != nullptr);
    QVERIFY(CancelShown(Warning::Day));
    QCOMPARE(CountdownSummaries().count(QStringLiteral("Orvane: disconnecting in 60 s")), 1);
    QCOMPARE(DisconnectCountdown::Instance().SecondsLeft(), DisconnectCountdown::Seconds - 10);

    RunSeconds(DisconnectCountdown::Seconds);
    QCOMPARE(fake::Disconnects(), QStringList{Link});
    QVERIFY(!CancelShown(Warning::Day));
    QVERIFY(!CancelShown(Warning::Session));
}

// NetworkManager has not answered yet: a limit now would end in a second deactivation.
void TestDisconnect::noCountdownWhileTheDisconnectIsUnderWay()
{
    fake::SetDisconnectPending(true);
    Start(LimitAction::Disconnect);
    RunSeconds(DisconnectCountdown::Seconds + 1);
    QCOMPARE(fake::Disconnects().size(), 1);
    DisconnectCountdown::Instance().LimitReached();
    QVERIFY(!DisconnectCountdown::Instance().Running());

    // Once it answered, a later limit (the next connection's) counts down again.
    QCOMPARE(fake::FinishDisconnect(), 1);
    DisconnectCountdown::Instance().LimitReached();
    QVERIFY(DisconnectCountdown::Instance().Running());
}

void TestDisconnect::failureIsTold()
{
    const QString why = QStringLiteral("NetworkManager is not running");
    fake::SetDisconnectFailure(why);
    Start(LimitAction::Disconnect);
    RunSeconds(DisconnectCountdown::Seconds + 1);
    QCOMPARE(fake::Disconnects().size(), 1);
    const fake::Notification told = fake::Notifications().constLast();
    QCOMPARE(told.summary, QStringLiteral("Orvane could not disconnect"));
    QCOMPARE(told.body, why);
}

// A modem's connection is cut only through its dial-up link, the one counted: while pppd
// dials or redials (no ppp* link), or with another interface counted for data, the default
// route's interface (the LAN) is left alone and the user is told why nothing was cut.
void TestDisconnect::onlyTheTimedLinkIsCut_data()
{
    QTest::addColumn<QString>("conf");
    QTest::addColumn<QStringList>("links"); // the ppp* links there at the countdown's end
    QTest::addColumn<QStringList>("cut");
    QTest::addColumn<QString>("why"); // told when nothing is cut
    const QString serial = QStringLiteral("[Options]\nDetection=serial\n");
    const QString noLink =
        QStringLiteral("No dial-up link (ppp) is up now. Orvane takes down only the link it "
                       "times, so nothing was disconnected.");
    QTest::newRow("the dial-up link") << serial << QStringList{Link} << QStringList{Link} << QString();
    QTest::newRow("a tunnel over it: the dial-up link")
        << serial << QStringList{QStringLiteral("ppp1"), Link} << QStringList{Link} << QString();
    QTest::newRow("no ppp link: nothing, not the default route's")
        << serial << QStringList() << QStringList() << noLink;
    QTest::newRow("data counted on eth0: the dial-up link, not eth0")
        << serial + QStringLiteral("[Data]\nCount=true\nInterface=eth0\n") << QStringList{Link}
        << QStringList{Link} << QString();
    QTest::newRow("data counted on eth0, no ppp link: nothing")
        << serial + QStringLiteral("[Data]\nCount=true\nInterface=eth0\n") << QStringList() << QStringList()
        << noLink;
    QTest::newRow("interface detection: the one watched")
        << QStringLiteral("[Options]\nDetection=interface\nInterface=eth0\n") << QStringList()
        << QStringList{QStringLiteral("eth0")} << QString();
}

void TestDisconnect::onlyTheTimedLinkIsCut()
{
    QFETCH(QString, conf);
    QFETCH(QStringList, links);
    QFETCH(QStringList, cut);
    QFETCH(QString, why);
    fake::SetDefaultRouteInterface(QStringLiteral("eth0"));
    Start(LimitAction::Disconnect, -1, conf);
    RunSeconds(1);
    QVERIFY(DisconnectCountdown::Instance().Running());
    fake::RemoveInterfaceBytes(Link);
    for (const QString& link : links)
        fake::SetInterfaceBytes(link, 0, 0);
    const qsizetype told = fake::Notifications().size();
    RunSeconds(DisconnectCountdown::Seconds);

    QVERIFY(!DisconnectCountdown::Instance().Running());
    QCOMPARE(fake::Disconnects(), cut);
    if (!why.isEmpty()) {
        QCOMPARE(fake::Notifications().size(), told + 1);
        QCOMPARE(fake::Notifications().constLast().summary, QStringLiteral("Orvane could not disconnect"));
        QCOMPARE(fake::Notifications().constLast().body, why);
    }
}

QTEST_MAIN(TestDisconnect)
#include "tst_disconnect.moc"
