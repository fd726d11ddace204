// SPDX-License-Identifier: MIT
// Clicks on the tray icon and the icon's menu: the left click brings the window back, the
// right click leaves the menu to the tray (which shows mnuTray itself) and returns at once,
// and a click that arrives while one is handled is only recorded.

#include "support/fixture.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <memory>

class TestTray : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void leftClick_data();
    void leftClick();
    void trayMenuOffersTheFileMenusQuit();
    void rightClickLeavesTheMenuToTheTray_data();
    void rightClickLeavesTheMenuToTheTray();
    void clickWhileHandlingIsOnlyRecorded();
    void otherMessagesDoNothing();
    void tipShowsEveryHour_data();
    void tipShowsEveryHour();

private:
    std::unique_ptr<frmOrvane> window;
};

void TestTray::init()
{
    ResetAllGlobals();
    WriteRecordFile(SetUpRecord());
    window = std::make_unique<frmOrvane>();
    QCOMPARE(window->Form_Load({}), LoadResult::Running);
    QVERIFY(fake::TrayPresent());
}

void TestTray::cleanup()
{
    window.reset();
}

void TestTray::leftClick_data()
{
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("openDialogs");
    QTest::addColumn<bool>("comesBack");
    QTest::newRow("hidden, no dialog") << false << 0 << true;
    QTest::newRow("hidden, a dialog open") << false << 1 << false;
    QTest::newRow("already shown") << true << 0 << false;
}

void TestTray::leftClick()
{
    QFETCH(bool, visible);
    QFETCH(int, openDialogs);
    QFETCH(bool, comesBack);
    if (visible) {
        InTray = 0;
        window->show();
        RefreshTitle();
    }
    OpenDialogs = static_cast<qint16>(openDialogs);
    ShowMenuBar();
    const QString tipBefore = fake::TrayTip();
    const int modifiesBefore = fake::TrayModifyCount();

    fake::TrayClick(513);

    QCOMPARE(TrayMessage, 513);
    QCOMPARE(TrayBusy, qint16(0));
    QCOMPARE(window->isVisible(), visible || comesBack);
    if (comesBack) {
        QCOMPARE(InTray, qint16(0));
        QVERIFY(!MenuBarShown());
        QCOMPARE(window->windowTitle(), QStringLiteral("Orvane 2.02"));
        QCOMPARE(fake::TrayTip(), QStringLiteral("Orvane 2.02"));
        QVERIFY(tipBefore.startsWith(QStringLiteral("D: ")));
    } else {
        QCOMPARE(fake::TrayModifyCount(), modifiesBefore);
        QCOMPARE(fake::TrayTip(), tipBefore);
        QVERIFY(MenuBarShown());
    }
}

void TestTray::trayMenuOffersTheFileMenusQuit()
{
    QMenu* menu = fake::TrayMenu();
    QVERIFY(menu);
    QCOMPARE(menu->objectName(), QStringLiteral("mnuTray"));
    QVERIFY(menu != window->mnuFichier);
    // The very same actions as the File menu's: one Quit, whichever menu it is chosen from.
    QCOMPARE(menu->actions(), window->mnuFichier->actions());
    QCOMPARE(menu->actions(), (QList<QAction*>{window->mnuHistory, window->mnuOptions,
                                               window->mnuFileSeparator, window->mnuQuit}));
    // The default item is drawn bold where the menu pops up; the menu bar's File menu has none.
    QCOMPARE(menu->defaultAction(), window->mnuQuit);
    QCOMPARE(window->mnuFichier->defaultAction(), nullptr);
}

void TestTray::rightClickLeavesTheMenuToTheTray_data()
{
    QTest::addColumn<bool>("visible");
    QTest::newRow("window hidden") << false;
    QTest::newRow("window shown") << true;
}

void TestTray::rightClickLeavesTheMenuToTheTray()
{
    QFETCH(bool, visible);
    if (visible)
        fake::TrayClick(513);
    // Runs only if the click handler spins an event loop of its own (a menu's exec()); it
    // closes what that loop would wait for, so that the click comes back either way.
    QObject scope;
    bool loopRanInsideClick = false;
    QTimer::singleShot(0, &scope, [&loopRanInsideClick] {
        loopRanInsideClick = true;
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    });

    fake::TrayClick(516);

    // A tray on the session bus gets the answer to its ContextMenu call only once this returns.
    QVERIFY(!loopRanInsideClick);
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    QCOMPARE(TrayMessage, 516);
    QCOMPARE(TrayBusy, qint16(0));
    QCOMPARE(window->isVisible(), visible);
    QVERIFY(fake::ShownBoxes().isEmpty());
}

void TestTray::clickWhileHandlingIsOnlyRecorded()
{
    // As a handler further up the stack leaves it while an event loop of its own runs.
    TrayBusy = 1;
    fake::TrayClick(513);

    QCOMPARE(TrayMessage, 513);
    QVERIFY(!window->isVisible());
    QCOMPARE(InTray, qint16(1));
    // Once that handler is done, a left click works again.
    TrayBusy = 0;
    fake::TrayClick(513);
    QVERIFY(window->isVisible());
}

void TestTray::otherMessagesDoNothing()
{
    const int modifies = fake::TrayModifyCount();
    for (const qint32 message : {512, 514, 515, 517, 519})
        fake::TrayClick(message);
    QCOMPARE(TrayMessage, 519);
    QVERIFY(!window->isVisible());
    QCOMPARE(fake::TrayModifyCount(), modifies);
    QVERIFY(QApplication::activePopupWidget() == nullptr);
}

void TestTray::tipShowsEveryHour_data()
{
    QTest::addColumn<qint32>("tipTimer");
    QTest::addColumn<qint32>("seconds");
    QTest::addColumn<QString>("tip");
    QTest::newRow("session") << 1 << 3725 << "S: 01:02:05";
    QTest::newRow("session of four days") << 1 << 443045 << "S: 123:04:05";
    QTest::newRow("day") << 2 << 86399 << "D: 23:59:59";
    QTest::newRow("month past the rows") << 3 << 360000 << "M: 100:00:00";
}

// The digit rows have two hour places; the tip has room for every hour of a count.
void TestTray::tipShowsEveryHour()
{
    QFETCH(qint32, tipTimer);
    QFETCH(qint32, seconds);
    QFETCH(QString, tip);
    State.TipTimer = static_cast<qint16>(tipTimer);
    SessionTime = State.DayTime = State.MonthTime = seconds;

    RefreshTitle();

    QCOMPARE(fake::TrayTip(), tip);
}

QTEST_MAIN(TestTray)
#include "tst_tray.moc"
