// SPDX-License-Identifier: MIT
// Data counting in the main window and the tray: with it off, the window, caption and tip are
// what they always were; with it on, a strip of the three counters' bytes under the digit
// rows, a second line in the tip, and the data limits' own warnings.

#include "core/record.h"
#include "data/datacounts.h"
#include "dialogs/frmWarning.h"
#include "display/digitdisplay.h"
#include "mainwin/datastrip.h"
#include "support/fixture.h"

#include <QAccessible>
#include <QLabel>
#include <QTest>

#include <memory>

namespace {

// The window's client size as the digit rows alone need it, in pixels at 15 twips.
const QSize PlainSize(3660 / 15, 2070 / 15);
const QSize WithStripSize(3660 / 15, (2070 + DataStripHeightTwips) / 15);

const QString Interface = QStringLiteral("ppp0");

DataSettings Counting(std::array<qint64, 3> limits = {NoDataLimit, NoDataLimit, NoDataLimit})
{
    return {.count = true, .interfaceName = Interface, .limits = limits};
}

// Bytes that leave no figure of FormatBytes ambiguous.
void PutCounts()
{
    Data.session = {12'000'000, 345'000};
    Data.day = {45'000'000, 600'000};
    Data.monthTotal = {3'000'000'000, 210'000'000};
}

// The kernel's counters of the interface, and one tick that reads them.
void TickWithBytes(quint64 received, quint64 sent)
{
    fake::SetInterfaceBytes(Interface, received, sent);
    fake::AdvanceMs(1000);
    AccountingTick();
}

QStringList Summaries()
{
    QStringList summaries;
    for (const fake::Notification& notification : fake::Notifications())
        summaries.append(notification.summary);
    return summaries;
}

} // namespace

class TestDataWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void offLeavesTipCaptionAndWindowAsBefore_data();
    void offLeavesTipCaptionAndWindowAsBefore();
    void tipAddsTheShownCountersBytes_data();
    void tipAddsTheShownCountersBytes();
    void stripFollowsTheTick();
    void windowGrowsAndShrinksWithCounting();
    void limitOpensItsWarningOnce_data();
    void limitOpensItsWarningOnce();
    void earlyWarningIsANotification_data();
    void earlyWarningIsANotification();

private:
    std::unique_ptr<frmOrvane> window;
};

void TestDataWindow::init()
{
    ResetAllGlobals();
    WriteRecordFile(SetUpRecord());
    window = std::make_unique<frmOrvane>();
    QCOMPARE(window->Form_Load({QStringLiteral("/C")}), LoadResult::Running);
    RunFirstPortCheck();
}

void TestDataWindow::cleanup()
{
    ResetWarnings();
    window.reset();
    ResetDataGlobals();
}

void TestDataWindow::offLeavesTipCaptionAndWindowAsBefore_data()
{
    QTest::addColumn<int>("tipTimer");
    QTest::addColumn<bool>("shown"); // the window shown, minimised: its caption is the tip's
    QTest::addColumn<QString>("tip");
    QTest::newRow("no counter") << 0 << false << "Orvane 2.02";
    QTest::newRow("session") << 1 << false << "S: 01:02:05";
    QTest::newRow("day") << 2 << false << "D: 01:02:05";
    QTest::newRow("month") << 3 << false << "M: 01:02:05";
    QTest::newRow("month, window shown") << 3 << true << "M: 01:02:05";
}

// Limits and counts left from an earlier time of counting change nothing while it is off.
void TestDataWindow::offLeavesTipCaptionAndWindowAsBefore()
{
    QFETCH(int, tipTimer);
    QFETCH(bool, shown);
    QFETCH(QString, tip);
    Options.data.limits = {BytesPerMB, BytesPerGB, 10 * BytesPerGB};
    PutCounts();
    State.TipTimer = static_cast<qint16>(tipTimer);
    SessionTime = State.DayTime = State.MonthTime = 3725;
    if (shown)
        window->show();
    InTray = 1;

    RefreshTitle();
    View().DataChanged();

    QCOMPARE(fake::TrayTip(), tip);
    QCOMPARE(TitleText, tip);
    if (shown)
        QCOMPARE(window->windowTitle(), tip);
    QCOMPARE(window->size(), PlainSize);
    QVERIFY(window->fraData->isHidden());
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        if (control->isVisibleTo(window.get()) && control->parentWidget() == window.get())
            QVERIFY2(control->y() < PlainSize.height(), qPrintable(control->objectName()));
    }
}

void TestDataWindow::tipAddsTheShownCountersBytes_data()
{
    QTest::addColumn<int>("tipTimer");
    QTest::addColumn<qint64>("limit"); // the shown counter's
    QTest::addColumn<QString>("tip");
    QTest::newRow("session, no limit") << 1 << NoDataLimit << "S: 01:02:05\nSession 12.3 MB";
    QTest::newRow("session of 1.5 GB") << 1 << 1'500'000'000LL << "S: 01:02:05\nSession 12.3 MB of 1.5 GB";
    QTest::newRow("day of 500 MB") << 2 << 500 * BytesPerMB << "D: 01:02:05\nDay 45.6 MB of 500 MB";
    QTest::newRow("day, no limit") << 2 << NoDataLimit << "D: 01:02:05\nDay 45.6 MB";
    QTest::newRow("month of 10 GB") << 3 << 10 * BytesPerGB << "M: 01:02:05\nMonth 3.21 GB of 10 GB";
    QTest::newRow("no counter in the tip") << 0 << 10 * BytesPerGB << "Orvane 2.02";
}

// The caption, minimised where there is no tray, keeps the one line it has always had.
void TestDataWindow::tipAddsTheShownCountersBytes()
{
    QFETCH(int, tipTimer);
    QFETCH(qint64, limit);
    QFETCH(QString, tip);
    std::array<qint64, 3> limits{NoDataLimit, NoDataLimit, NoDataLimit};
    if (tipTimer > 0)
        limits[static_cast<size_t>(tipTimer - 1)] = limit;
    ApplyDataSettings(Counting(limits));
    PutCounts();
    State.TipTimer = static_cast<qint16>(tipTimer);
    SessionTime = State.DayTime = State.MonthTime = 3725;
    window->show();
    InTray = 1;

    RefreshTitle();

    QCOMPARE(fake::TrayTip(), tip);
    QCOMPARE(window->windowTitle(), tip.section(QLatin1Char('\n'), 0, 0));
    QCOMPARE(TitleText, window->windowTitle());
}

// Each tick's bytes reach the strip and the tip; a tick that changes no figure leaves the
// tray alone.
void TestDataWindow::stripFollowsTheTick()
{
    window->show();
    ApplyDataSettings(Counting());
    QCOMPARE(window->fraData->lblDataSession->text(), QStringLiteral("0 B"));
    TickWithBytes(1'000'000, 0); // the interface is seen: its bytes count from here
    TickWithBytes(13'000'000, 345'000);

    QCOMPARE(window->fraData->lblDataSession->text(), QStringLiteral("12.3 MB"));
    QCOMPARE(window->fraData->lblDataDay->text(), QStringLiteral("12.3 MB"));
    QCOMPARE(window->fraData->lblDataMonth->text(), QStringLiteral("12.3 MB"));
    QCOMPARE(window->fraData->lblDataSession->toolTip(), QStringLiteral("Received 12.0 MB, sent 345 kB"));
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(window->fraData->lblDataSession);
    QCOMPARE(read->text(QAccessible::Name), QStringLiteral("Session data"));
    QCOMPARE(read->text(QAccessible::Description), QStringLiteral("12.3 MB: received 12.0 MB, sent 345 kB"));
    QCOMPARE(fake::TrayTip().section(QLatin1Char('\n'), 1), QStringLiteral("Day 12.3 MB"));

    const int modifies = fake::TrayModifyCount();
    View().DataChanged();
    QCOMPARE(fake::TrayModifyCount(), modifies);

    // A correction of the month reaches the month's row alone.
    SetMonthData(2 * BytesPerGB);
    View().DataChanged();
    QCOMPARE(window->fraData->lblDataMonth->text(), QStringLiteral("2.00 GB"));
    QCOMPARE(window->fraData->lblDataDay->text(), QStringLiteral("12.3 MB"));

    // Hidden in the tray, the strip waits; shown again, it has the latest figures.
    window->hide();
    TickWithBytes(20'000'000, 345'000);
    QCOMPARE(window->fraData->lblDataDay->text(), QStringLiteral("12.3 MB"));
    QCOMPARE(fake::TrayTip().section(QLatin1Char('\n'), 1), QStringLiteral("Day 19.3 MB"));
    window->show();
    QCOMPARE(window->fraData->lblDataDay->text(), QStringLiteral("19.3 MB"));
}

// The strip sits under the frame, in the window's font; the window makes room for it and
// gives the room back.
void TestDataWindow::windowGrowsAndShrinksWithCounting()
{
    window->show();
    QCOMPARE(window->size(), PlainSize);

    ApplyDataSettings(Counting());
    QCOMPARE(window->size(), WithStripSize);
    QVERIFY(window->fraData->isVisible());
    QCOMPARE(window->fraData->geometry(),
             QRect(0, PlainSize.height(), PlainSize.width(), WithStripSize.height() - PlainSize.height()));
    const std::array<QLabel*, 3> labels{window->fraData->lblDataSession, window->fraData->lblDataDay,
                                        window->fraData->lblDataMonth};
    const QStringList names{QStringLiteral("Session data"), QStringLiteral("Day data"),
                            QStringLiteral("Month data")};
    for (size_t i = 0; i < labels.size(); ++i) {
        QVERIFY(labels[i]->isVisible());
        QCOMPARE(labels[i]->accessibleName(), names[static_cast<qsizetype>(i)]);
        QCOMPARE(labels[i]->font().family(), window->digits->lblSession->font().family());
        QVERIFY(window->fraData->rect().contains(labels[i]->geometry()));
    }

    ShowMenuBar();
    QCOMPARE(window->fraData->y(), window->fraFrame->geometry().bottom() + 1);
    HideMenuBar();

    // Listed to assistive technology while shown, and gone from it with the strip.
    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(window.get());
    QAccessibleInterface* strip = QAccessible::queryAccessibleInterface(window->fraData);
    QVERIFY(tree->indexOfChild(strip) >= 0);
    QCOMPARE(strip->childCount(), 6);

    ApplyDataSettings({});
    QCOMPARE(window->size(), PlainSize);
    QVERIFY(window->fraData->isHidden());
    QCOMPARE(tree->indexOfChild(strip), -1);
}

void TestDataWindow::limitOpensItsWarningOnce_data()
{
    QTest::addColumn<int>("counter");
    QTest::addColumn<bool>("notifications");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("body");
    QTest::newRow("session") << 0 << true << "frmDataSession"
                             << "You have reached your data limit for this session!"
                             << "Session 2.50 MB, limit 2 MB";
    QTest::newRow("day") << 1 << true << "frmDataDay"
                         << "You have reached your data limit for today!"
                         << "Day 2.50 MB, limit 2 MB";
    QTest::newRow("month") << 2 << true << "frmDataMonth"
                           << "You have reached your data limit for this month!"
                           << "Month 2.50 MB, limit 2 MB";
    QTest::newRow("month, notifications off") << 2 << false << "frmDataMonth"
                                              << "You have reached your data limit for this month!"
                                              << "";
}

// A 2 MB limit passed by the tick: its window opens with its sentence, once however often the
// limit is reported again, and the desktop is told when notifications are on. No time
// warning comes with it.
void TestDataWindow::limitOpensItsWarningOnce()
{
    QFETCH(int, counter);
    QFETCH(bool, notifications);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, body);
    Options.notifications = notifications;
    std::array<qint64, 3> limits{NoDataLimit, NoDataLimit, NoDataLimit};
    limits[static_cast<size_t>(counter)] = 2 * BytesPerMB;
    ApplyDataSettings(Counting(limits));
    TickWithBytes(0, 0);
    TickWithBytes(1'000'000, 0);
    const auto which = static_cast<Warning>(static_cast<int>(Warning::DataSession) + counter);
    QCOMPARE(OpenWarningWindow(which), nullptr);

    TickWithBytes(2'000'000, 500'000);
    TickWithBytes(3'000'000, 500'000);
    View().DataLimitReached(Counter(counter));

    frmWarning* warning = OpenWarningWindow(which);
    QVERIFY(warning);
    QCOMPARE(warning->objectName(), name);
    QCOMPARE(warning->lblMsg->text(), text);
    int open = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        open += top->objectName() == name ? 1 : 0;
    QCOMPARE(open, 1);
    for (const Warning time : {Warning::Session, Warning::Day, Warning::Month})
        QCOMPARE(OpenWarningWindow(time), nullptr);
    if (notifications) {
        // The tick's and the second report's: the desktop hears of each.
        QCOMPARE(Summaries(), (QStringList{text, text}));
        QCOMPARE(fake::Notifications().first().body, body);
    } else {
        QVERIFY(fake::Notifications().isEmpty());
    }
}

void TestDataWindow::earlyWarningIsANotification_data()
{
    QTest::addColumn<int>("counter");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("body");
    QTest::newRow("session") << 0 << "You have used 90% of your data limit for this session."
                             << "Session 9.50 MB of 10 MB";
    QTest::newRow("day") << 1 << "You have used 90% of your data limit for today."
                         << "Day 9.50 MB of 10 MB";
    QTest::newRow("month") << 2 << "You have used 90% of your data limit for this month."
                           << "Month 9.50 MB of 10 MB";
}

// As the time counters' early warning: a notification, whatever the limit notifications
// setting, and no window.
void TestDataWindow::earlyWarningIsANotification()
{
    QFETCH(int, counter);
    QFETCH(QString, summary);
    QFETCH(QString, body);
    Options.earlyWarnings = {90};
    Options.notifications = false;
    std::array<qint64, 3> limits{NoDataLimit, NoDataLimit, NoDataLimit};
    limits[static_cast<size_t>(counter)] = 10 * BytesPerMB;
    ApplyDataSettings(Counting(limits));
    TickWithBytes(0, 0);
    TickWithBytes(8'000'000, 0);
    QVERIFY(fake::Notifications().isEmpty());

    TickWithBytes(9'000'000, 500'000);
    TickWithBytes(9'200'000, 500'000);

    QCOMPARE(Summaries(), QStringList{summary});
    QCOMPARE(fake::Notifications().first().body, body);
    for (int which = 0; which < WarningCount; ++which)
        QCOMPARE(OpenWarningWindow(Warning(which)), nullptr);
}

QTEST_MAIN(TestDataWindow)
#include "tst_datawindow.moc"
