// Clicks on the tray icon: the left click brings the window back, the right click pops up
// the File menu, and a click that arrives while one is handled is only recorded.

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
    void rightClickPopsUpQuit_data();
    void rightClickPopsUpQuit();
    void clickWhileHandlingIsOnlyRecorded();
    void otherMessagesDoNothing();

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

void TestTray::rightClickPopsUpQuit_data()
{
    QTest::addColumn<bool>("visible");
    QTest::newRow("window hidden") << false;
    QTest::newRow("window shown") << true;
}

void TestTray::rightClickPopsUpQuit()
{
    QFETCH(bool, visible);
    if (visible)
        fake::TrayClick(513);
    QMenu* popup = nullptr;
    QAction* defaultItem = nullptr;
    bool busyMeanwhile = false;
    QTimer::singleShot(0, this, [&] {
        popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!popup)
            return;
        defaultItem = popup->defaultAction();
        busyMeanwhile = TrayBusy != 0;
        popup->close();
    });

    fake::TrayClick(516);

    QCOMPARE(popup, window->mnuFichier);
    QCOMPARE(defaultItem, window->mnuQuit);
    QVERIFY(busyMeanwhile);
    QCOMPARE(TrayBusy, qint16(0));
    QCOMPARE(TrayMessage, 516);
    // The menu bar's own File menu stays hidden and shows no bold default item.
    QVERIFY(!window->mnuFichier->menuAction()->isVisible());
    QCOMPARE(window->mnuFichier->defaultAction(), nullptr);
    QCOMPARE(window->isVisible(), visible);
    QVERIFY(fake::ShownBoxes().isEmpty());
}

void TestTray::clickWhileHandlingIsOnlyRecorded()
{
    bool shownByInnerClick = true;
    qint32 recorded = 0;
    QTimer::singleShot(0, this, [&] {
        // A left click while the pop-up menu is open: recorded, nothing else.
        fake::TrayClick(513);
        recorded = TrayMessage;
        shownByInnerClick = window->isVisible();
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    });

    fake::TrayClick(516);

    QCOMPARE(recorded, 513);
    QVERIFY(!shownByInnerClick);
    QVERIFY(!window->isVisible());
    QCOMPARE(InTray, qint16(1));
    // Once the menu is closed, a left click works again.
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

QTEST_MAIN(TestTray)
#include "tst_tray.moc"
