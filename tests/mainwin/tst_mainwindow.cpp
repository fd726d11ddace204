// SPDX-License-Identifier: MIT
// The main window: layout, the hidden menu bar, the Top box, help, and the buttons.

#include "dialogs/warnings.h"
#include "mainwin/frmDebug.h"
#include "support/fixture.h"
#include "support/modalwatch.h"
#include "support/windowchecks.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <memory>

namespace {

void MoveOverFrame(frmOrvane& window, int y)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(40, y), window.fraFrame->mapToGlobal(QPointF(40, y)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window.fraFrame, &move);
}

// A press and a release of the left button at one point of the screen, the way the window
// system delivers them: to the window, which finds the control under the pointer and gives
// the release to the control that had the press. A release that the window system sent
// before it carried out a move of the window asked for by the press gives its place in the
// window as the window was.
void ClickAtScreenPoint(QWindow* window, const QPoint& screen, bool releaseSentBeforeTheMove)
{
    const QPoint pressedAt = window->mapFromGlobal(screen);
    QTest::mousePress(window, Qt::LeftButton, {}, pressedAt);
    if (!releaseSentBeforeTheMove) {
        QTest::mouseRelease(window, Qt::LeftButton, {}, window->mapFromGlobal(screen));
        return;
    }
    QTestPrivate::qtestMouseButtons.setFlag(Qt::LeftButton, false);
    qt_handleMouseEvent(window, pressedAt, screen, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                        Qt::NoModifier, ++QTest::lastMouseTimestamp);
    QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
}

struct AccessibleElement {
    QAccessible::Role role;
    QString name;
    QString value;
    QString text;
    QString objectName;
    bool invisible;
};

// Every element under `element`, depth first, as assistive technology walks the tree.
void CollectAccessible(QAccessibleInterface* element, QList<AccessibleElement>& found)
{
    for (int index = 0; index < element->childCount(); ++index) {
        QAccessibleInterface* child = element->child(index);
        QVERIFY(child && child->isValid());
        QCOMPARE(element->indexOfChild(child), index);
        QAccessibleTextInterface* text = child->textInterface();
        found.append({child->role(), child->text(QAccessible::Name), child->text(QAccessible::Value),
                      text ? text->text(0, text->characterCount()) : QString(),
                      child->object() ? child->object()->objectName() : QString(),
                      bool(child->state().invisible)});
        CollectAccessible(child, found);
    }
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void controlsInTwips_data();
    void controlsInTwips();
    void windowAndMenus();
    void menuBarAtTheTopEdge_data();
    void menuBarAtTheTopEdge();
    void menuBarFromTheKeyboard_data();
    void menuBarFromTheKeyboard();
    void pressHidesMenuBarBeforeTheClick_data();
    void pressHidesMenuBarBeforeTheClick();
    void movingOntoAControlLeavesTheMenuBar_data();
    void movingOntoAControlLeavesTheMenuBar();
    void clickWithTheMenuBarShownActsOnThePressedControl_data();
    void clickWithTheMenuBarShownActsOnThePressedControl();
    void topBoxAndPaint();
    void helpContents();
    void dialogButtonsStepAsideForTheirDialog_data();
    void dialogButtonsStepAsideForTheirDialog();
    void setupButtonRefreshesTheTitle();
    void countingReachesTheWindow();
    void limitIsAlsoADesktopNotification_data();
    void limitIsAlsoADesktopNotification();
    void accessibleTree_data();
    void accessibleTree();
    void aboutMenuItemIsTheAboutButton();
    void debugButtonOpensOneWindow();

private:
    std::unique_ptr<frmOrvane> window;
};

void TestMainWindow::init()
{
    ResetAllGlobals();
    WriteRecordFile(SetUpRecord());
    window = std::make_unique<frmOrvane>();
}

void TestMainWindow::cleanup()
{
    window.reset();
}

void TestMainWindow::controlsInTwips_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QString>("caption");
    QTest::newRow("fraFrame") << "fraFrame" << QRect(0, -90, 3660, 2160) << "";
    QTest::newRow("chkTop") << "chkTop" << QRect(2660, 180, 600, 240) << "Top";
    QTest::newRow("cmdDebug") << "cmdDebug" << QRect(3330, 180, 240, 210) << "S";
    QTest::newRow("cmdAjuster") << "cmdAjuster" << QRect(2660, 435, 915, 330) << "Adjust";
    QTest::newRow("cmdSetup") << "cmdSetup" << QRect(2660, 765, 915, 330) << "Setup";
    QTest::newRow("cmdReset") << "cmdReset" << QRect(2660, 1095, 915, 330) << "Reset";
    QTest::newRow("cmdLimites") << "cmdLimites" << QRect(2660, 1425, 915, 330) << "Limits";
    QTest::newRow("cmdBlackBox") << "cmdBlackBox" << QRect(2660, 1755, 915, 330) << "Black box";
    QTest::newRow("cmdAbout") << "cmdAbout" << QRect(75, 1755, 2520, 330) << "About Orvane 2.0";
    QTest::newRow("lblSession in the frame") << "lblSession" << QRect(135, 345, 915, 240) << "Session:";
    QTest::newRow("imgNum(17) in the frame") << "imgNum(17)" << QRect(2250, 1200, 225, 375) << "";
}

void TestMainWindow::controlsInTwips()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    QFETCH(QString, caption);

    auto* control = window->findChild<QWidget*>(name);
    QVERIFY2(control, qPrintable(name));
    if (name != QLatin1String("fraFrame"))
        QCOMPARE(control->parentWidget(), window->fraFrame);
    VERIFY_NO_DIFFERENCE(TwipsDifferences(control, twips));
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        QCOMPARE(button->text(), caption);
        QVERIFY(!button->font().bold());
    }
}

void TestMainWindow::windowAndMenus()
{
    QCOMPARE(window->size(), QSize(3660 / 15, 2070 / 15));
    QVERIFY(window->font().bold());
    QVERIFY(window->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(window->cmdDebug->isHidden());
    QVERIFY(!MenuBarShown());
    QVERIFY(!window->mnuAide->menuAction()->isVisible());

    QCOMPARE(window->mnuFichier->title(), QStringLiteral("&File"));
    QCOMPARE(window->mnuFichier->actions(), (QList<QAction*>{window->mnuHistory, window->mnuOptions,
                                                             window->mnuFileSeparator, window->mnuQuit}));
    QCOMPARE(window->mnuQuit->text(), QStringLiteral("&Quit"));
    QCOMPARE(window->mnuAide->title(), QStringLiteral("&Help"));
    const QList<QAction*> help = window->mnuAide->actions();
    QCOMPARE(help.size(), 3);
    QCOMPARE(help.at(0)->text(), QStringLiteral("&Contents"));
    QVERIFY(help.at(1)->isSeparator());
    QCOMPARE(help.at(1)->objectName(), QStringLiteral("mnuSeparator"));
    QCOMPARE(help.at(2)->text(), QStringLiteral("&About"));
    QCOMPARE(window->findChild<QAction*>(QStringLiteral("mnuAbout")), help.at(2));

    // The two timers belong to the window and start stopped.
    QVERIFY(tmrTimer && tmrTimer->parent() == window.get() && !tmrTimer->isActive());
    QCOMPARE(tmrTimer->interval(), 1000);
    QVERIFY(tmrComMonitor && tmrComMonitor->parent() == window.get() && !tmrComMonitor->isActive());
    QCOMPARE(tmrComMonitor->interval(), 10000);
}

void TestMainWindow::menuBarAtTheTopEdge_data()
{
    QTest::addColumn<bool>("shownBefore");
    QTest::addColumn<int>("frameY");
    QTest::addColumn<bool>("shownAfter");
    // The frame starts 6 pixels above the client area: 10 pixels into it is the top edge.
    QTest::newRow("hidden, top pixel of the client") << false << 6 << true;
    QTest::newRow("hidden, last pixel of the band") << false << 10 << true;
    QTest::newRow("hidden, just below the band") << false << 11 << false;
    QTest::newRow("hidden, 20 pixels down") << false << 20 << false;
    QTest::newRow("shown, back on the frame's top") << true << 0 << false;
    QTest::newRow("shown, well down between two labels") << true << 45 << false;
}

void TestMainWindow::menuBarAtTheTopEdge()
{
    QFETCH(bool, shownBefore);
    QFETCH(int, frameY);
    QFETCH(bool, shownAfter);
    window->show();
    if (shownBefore)
        ShowMenuBar();

    MoveOverFrame(*window, frameY);

    QCOMPARE(MenuBarShown(), shownAfter);
    QCOMPARE(window->mnuAide->menuAction()->isVisible(), shownAfter);
    QCOMPARE(window->menuBar->isVisible(), shownAfter);
    const int height = shownAfter ? (2070 + 285) / 15 : 2070 / 15;
    QCOMPARE(window->height(), height);
    QCOMPARE(window->width(), 3660 / 15);
    // With the bar shown the frame moves down below it.
    QCOMPARE(window->fraFrame->y(), shownAfter ? 19 - 6 : -6);
}

void TestMainWindow::menuBarFromTheKeyboard_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("opened"); // the menu's name; empty: none
    QTest::newRow("F10") << QKeySequence(Qt::Key_F10) << "mnuFichier";
    QTest::newRow("Alt+F") << QKeySequence(Qt::ALT | Qt::Key_F) << "mnuFichier";
    QTest::newRow("Alt+H") << QKeySequence(Qt::ALT | Qt::Key_H) << "mnuAide";
    QTest::newRow("Alt+Q, no menu's letter") << QKeySequence(Qt::ALT | Qt::Key_Q) << "";
    QTest::newRow("F, no Alt") << QKeySequence(Qt::Key_F) << "";
}

// With the bar put away, the keys that open a menu bring the bar and open it; History and
// Options are then a letter away.
void TestMainWindow::menuBarFromTheKeyboard()
{
    QFETCH(QKeySequence, keys);
    QFETCH(QString, opened);
    window->show();
    QVERIFY(!MenuBarShown());

    QTest::keySequence(window->cmdAjuster, keys);

    QCOMPARE(MenuBarShown(), !opened.isEmpty());
    QCOMPARE(window->menuBar->isVisible(), !opened.isEmpty());
    if (opened.isEmpty())
        return;
    QMenu* menu = window->findChild<QMenu*>(opened);
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(window->menuBar->activeAction(), menu->menuAction());
}

void TestMainWindow::pressHidesMenuBarBeforeTheClick_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("hides");
    QTest::newRow("Top box") << "chkTop" << true;
    QTest::newRow("a label") << "lblJour" << true;
    QTest::newRow("a digit") << "imgNum(8)" << true;
    QTest::newRow("a colon") << "imgPT(5)" << true;
    QTest::newRow("a dialog button") << "cmdReset" << true;
    QTest::newRow("the S button") << "cmdDebug" << false;
}

void TestMainWindow::pressHidesMenuBarBeforeTheClick()
{
    QFETCH(QString, control);
    QFETCH(bool, hides);
    window->cmdDebug->show();
    window->show();
    ShowMenuBar();
    bool shownAtClick = true;
    connect(window->chkTop, &QCheckBox::clicked, this, [&shownAtClick] { shownAtClick = MenuBarShown(); });
    auto* target = window->findChild<QWidget*>(control);
    QVERIFY(target);

    // Only the press: a released button would open its dialog.
    QTest::mousePress(target, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(MenuBarShown(), !hides);
    if (control == QLatin1String("chkTop")) {
        QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(window->chkTop->isChecked());
        QVERIFY(!shownAtClick);
    }
}

void TestMainWindow::movingOntoAControlLeavesTheMenuBar_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("hides");
    // A move over a control is the control's own, not the frame's: only the frame's bare
    // surface puts the menu bar away.
    QTest::newRow("Top box") << "chkTop" << false;
    QTest::newRow("Adjust") << "cmdAjuster" << false;
    QTest::newRow("About") << "cmdAbout" << false;
    QTest::newRow("a label") << "lblJour" << false;
    QTest::newRow("a digit") << "imgNum(8)" << false;
    QTest::newRow("the frame between two labels") << "fraFrame" << true;
}

void TestMainWindow::movingOntoAControlLeavesTheMenuBar()
{
    QFETCH(QString, control);
    QFETCH(bool, hides);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    ShowMenuBar();
    auto* target = window->findChild<QWidget*>(control);
    QVERIFY(target);
    const QPoint inFrame = control == QLatin1String("fraFrame") ? QPoint(40, 45) : target->rect().center();
    const QPoint screen = target->mapToGlobal(inFrame);

    QTest::mouseMove(window->windowHandle(), window->windowHandle()->mapFromGlobal(screen));

    QCOMPARE(MenuBarShown(), !hides);
    QCOMPARE(window->height(), (hides ? 2070 : 2070 + 285) / 15);
}

void TestMainWindow::clickWithTheMenuBarShownActsOnThePressedControl_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("closeWith");
    QTest::addColumn<bool>("releaseSentBeforeTheMove");
    const struct {
        const char* row;
        const char* control;
        const char* dialog;
        const char* closeWith;
    } rows[] = {
        {"Top", "chkTop", "", ""},
        {"Adjust", "cmdAjuster", "frmAjustement", "cmdAnnuler"},
        {"Setup", "cmdSetup", "frmSetup", "cmdAnnuler"},
        {"Reset", "cmdReset", "frmReset", "cmdAnnuler"},
        {"Limits", "cmdLimites", "frmTimeLimit", "cmdAnnuler"},
        {"Black box", "cmdBlackBox", "frmBlackBox", "cmdOK"},
        {"About", "cmdAbout", "frmAboutBox", "cmdOK"},
    };
    for (const auto& r : rows) {
        for (const bool early : {false, true}) {
            QTest::addRow("%s%s", r.row, early ? ", release sent before the window moved" : "")
                << r.control << r.dialog << r.closeWith << early;
        }
    }
}

// The press puts the menu bar away before the control's click; the click still lands on the
// control that was pressed, which has not moved under the pointer, and the window does not
// creep down the screen a bar's height at each such click.
void TestMainWindow::clickWithTheMenuBarShownActsOnThePressedControl()
{
    QFETCH(QString, control);
    QFETCH(QString, dialog);
    QFETCH(QString, closeWith);
    QFETCH(bool, releaseSentBeforeTheMove);
    // The black box viewer reads the current log when it opens.
    PutProgramFile(QStringLiteral("BlackBox.Log"), QByteArray());
    InTray = 0;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    ShowMenuBar();
    QVERIFY(MenuBarShown());
    auto* pressed = window->findChild<QAbstractButton*>(control);
    QVERIFY(pressed);
    QStringList clicked;
    bool shownAtClick = true;
    for (QAbstractButton* button : window->fraFrame->findChildren<QAbstractButton*>()) {
        connect(button, &QAbstractButton::clicked, button, [&, button] {
            clicked << button->objectName();
            shownAtClick = MenuBarShown();
        });
    }
    ModalWatch watch;
    if (!dialog.isEmpty())
        watch.Then([&closeWith](QWidget* modal) { ModalWatch::Press(modal, qPrintable(closeWith)); });
    const QPoint screen = pressed->mapToGlobal(pressed->rect().center());
    const QRect placeWas = window->geometry();

    ClickAtScreenPoint(window->windowHandle(), screen, releaseSentBeforeTheMove);

    QCOMPARE(clicked, QStringList{control});
    QVERIFY(!shownAtClick);
    QCOMPARE(watch.seen, dialog.isEmpty() ? QStringList{} : QStringList{dialog});
    QCOMPARE(window->chkTop->isChecked(), control == QLatin1String("chkTop"));
    QVERIFY(window->isVisible());
    QVERIFY(!MenuBarShown());
    QVERIFY(!window->menuBar->isVisible());
    // During the press the window came down by the bar's height, so that the control stayed
    // under the pointer; once the press is done it is back where the user put it, without
    // its bar.
    QCOMPARE(window->geometry(), placeWas.adjusted(0, 0, 0, -285 / 15));
    QCOMPARE(pressed->mapToGlobal(pressed->rect().center()), screen - QPoint(0, 285 / 15));
}

void TestMainWindow::topBoxAndPaint()
{
    State.OnTop = QStringLiteral("ON");
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->repaint();
    QCoreApplication::processEvents();

    // On top from the first paint, though the box starts unticked; later paints repeat nothing.
    QVERIFY(!window->chkTop->isChecked());
    QList<fake::TopmostCall> calls = fake::TopmostCalls();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().window, window.get());
    QVERIFY(calls.first().topmost);
    window->repaint();
    QCoreApplication::processEvents();
    QCOMPARE(fake::TopmostCalls().size(), 1);

    QTest::mouseClick(window->chkTop, Qt::LeftButton);
    QVERIFY(window->chkTop->isChecked());
    QCOMPARE(State.OnTop, QStringLiteral("ON"));
    QCOMPARE(fake::TopmostCalls().size(), 2);
    QVERIFY(fake::TopmostCalls().last().topmost);

    QTest::mouseClick(window->chkTop, Qt::LeftButton);
    QCOMPARE(State.OnTop, QStringLiteral("OFF"));
    QCOMPARE(fake::TopmostCalls().size(), 3);
    QVERIFY(!fake::TopmostCalls().last().topmost);
    window->repaint();
    QCoreApplication::processEvents();
    QCOMPARE(fake::TopmostCalls().size(), 3);

    // A setting changed elsewhere is applied by the next paint.
    State.OnTop = QStringLiteral("ON");
    window->repaint();
    QCoreApplication::processEvents();
    QCOMPARE(fake::TopmostCalls().size(), 4);
    QVERIFY(fake::TopmostCalls().last().topmost);
}

void TestMainWindow::helpContents()
{
    fake::SetHelpFilePath(QStringLiteral("/opt/orvane/ORV_EN.HLP"));
    window->Form_Load({});
    window->mnuContenu->trigger();
    const QList<fake::HelpCall> calls = fake::HelpCalls();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().file, QStringLiteral("/opt/orvane/ORV_EN.HLP"));
    QCOMPARE(calls.first().command, 3);
    QCOMPARE(calls.first().data, 0);
}

void TestMainWindow::dialogButtonsStepAsideForTheirDialog_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("closeWith");
    QTest::newRow("Adjust") << "cmdAjuster"
                            << "frmAjustement"
                            << "cmdAnnuler";
    QTest::newRow("Setup") << "cmdSetup"
                           << "frmSetup"
                           << "cmdAnnuler";
    QTest::newRow("Reset") << "cmdReset"
                           << "frmReset"
                           << "cmdAnnuler";
    QTest::newRow("Limits") << "cmdLimites"
                            << "frmTimeLimit"
                            << "cmdAnnuler";
    QTest::newRow("Black box") << "cmdBlackBox"
                               << "frmBlackBox"
                               << "cmdOK";
    QTest::newRow("About") << "cmdAbout"
                           << "frmAboutBox"
                           << "cmdOK";
}

void TestMainWindow::dialogButtonsStepAsideForTheirDialog()
{
    QFETCH(QString, button);
    QFETCH(QString, dialog);
    QFETCH(QString, closeWith);
    // The black box viewer reads the current log when it opens.
    PutProgramFile(QStringLiteral("BlackBox.Log"), QByteArray());
    InTray = 0;
    window->show();
    auto* pressed = window->findChild<QPushButton*>(button);
    bool enabledMeanwhile = true;
    bool windowShownMeanwhile = true;
    int dialogsMeanwhile = 0;
    ModalWatch watch;
    watch.Then([&](QWidget* modal) {
        enabledMeanwhile = pressed->isEnabled();
        windowShownMeanwhile = window->isVisible();
        dialogsMeanwhile = OpenDialogs;
        // The tray icon cannot bring the window back while the dialog is open.
        TrayNotify(513);
        windowShownMeanwhile = windowShownMeanwhile || window->isVisible();
        ModalWatch::Press(modal, qPrintable(closeWith));
    });

    pressed->click();

    QCOMPARE(watch.seen, QStringList{dialog});
    QVERIFY(!enabledMeanwhile);
    QVERIFY(!windowShownMeanwhile);
    QCOMPARE(dialogsMeanwhile, 1);
    QVERIFY(window->isVisible());
    QVERIFY(pressed->isEnabled());
    QCOMPARE(window->focusWidget(), pressed);
    QCOMPARE(InTray, qint16(0));
    QCOMPARE(OpenDialogs, qint16(0));
}

void TestMainWindow::setupButtonRefreshesTheTitle()
{
    window->Form_Load({});
    TrayNotify(513);
    QVERIFY(window->isVisible());
    const int modifies = fake::TrayModifyCount();
    ModalWatch watch;
    watch.Then([](QWidget* modal) {
        // Setup picks the day counter for the tip; Save stores it.
        if (auto* day = modal->findChild<QAbstractButton*>(QStringLiteral("optTimer(1)")))
            day->click();
        ModalWatch::Press(modal, "cmdEnregistrer");
    });

    window->cmdSetup->click();

    QCOMPARE(State.TipTimer, 2);
    QVERIFY(fake::TrayModifyCount() > modifies);
    QCOMPARE(window->windowTitle(), QStringLiteral("Orvane 2.02"));
    // Put away again, the tip follows the new choice.
    window->close();
    QCOMPARE(fake::TrayTip(), QStringLiteral("D: 01:02:05"));
}

// What the counting reports lands in the window: the digit rows and the tip at every
// tick, the caption only while the window is shown (a hidden one catches up as it shows),
// and the warning of a limit.
void TestMainWindow::countingReachesTheWindow()
{
    StateRecord record = SetUpRecord();
    record.TipTimer = 1;
    record.SessionLimit = 7;
    WriteRecordFile(record);
    QCOMPARE(window->Form_Load({QStringLiteral("/C")}), LoadResult::Running);
    RunFirstPortCheck();
    const QString hiddenCaption = window->windowTitle();
    const auto tick = [] {
        fake::AdvanceMs(1000);
        AccountingTick();
    };

    QCOMPARE(fake::TrayTip(), QStringLiteral("S: 00:00:05"));
    tick();
    QCOMPARE(DigitRowText(0), QStringLiteral("00:00:06"));
    QCOMPARE(DigitRowText(1), QStringLiteral("01:02:11"));
    QCOMPARE(DigitRowText(2), QStringLiteral("02:00:06"));
    QCOMPARE(fake::TrayTip(), QStringLiteral("S: 00:00:06"));
    QCOMPARE(window->windowTitle(), hiddenCaption);
    QCOMPARE(OpenWarningWindow(Warning::Session), nullptr);

    TrayNotify(513);
    QCOMPARE(window->windowTitle(), QStringLiteral("Orvane 2.02"));
    window->close();
    tick();
    QCOMPARE(fake::TrayTip(), QStringLiteral("S: 00:00:07"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Orvane 2.02"));
    QVERIFY(OpenWarningWindow(Warning::Session) != nullptr);
    ResetWarnings();

    // Shown without a tray to hide in, the caption carries the counter at every tick.
    window->showMinimized();
    tick();
    QCOMPARE(window->windowTitle(), QStringLiteral("S: 00:00:08"));
}

void TestMainWindow::limitIsAlsoADesktopNotification_data()
{
    QTest::addColumn<int>("counter");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("body");

    // The record of SetUpRecord: after the first tick the session reads 6 s, the day
    // 1:02:11 and the month 2:00:06; each row sets only its own counter's limit there.
    QTest::newRow("session") << 0 << "You have reached your maximum connect time for this session!"
                             << "Session 00:00:06, limit 00:00:06";
    QTest::newRow("day") << 1 << "You have reached your maximum connect time for today!"
                         << "Day 01:02:11, limit 01:02:11";
    QTest::newRow("month") << 2 << "You have reached your maximum connect time for this month!"
                           << "Month 02:00:06, limit 02:00:06";
}

// A reached limit opens its warning window and, besides, tells the desktop once.
void TestMainWindow::limitIsAlsoADesktopNotification()
{
    QFETCH(int, counter);
    QFETCH(QString, summary);
    QFETCH(QString, body);
    StateRecord record = SetUpRecord();
    const qint32 limits[] = {6, 3731, 7206};
    (counter == 0 ? record.SessionLimit : counter == 1 ? record.DayLimit : record.MonthLimit) = limits[counter];
    WriteRecordFile(record);
    QCOMPARE(window->Form_Load({QStringLiteral("/C")}), LoadResult::Running);
    RunFirstPortCheck();
    QVERIFY(fake::Notifications().isEmpty());

    for (int second = 0; second < 3; ++second) {
        fake::AdvanceMs(1000);
        AccountingTick();
    }
    const QList<fake::Notification> shown = fake::Notifications();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].summary, summary);
    QCOMPARE(shown[0].body, body);
    QVERIFY(OpenWarningWindow(Warning::Session) || OpenWarningWindow(Warning::Day)
            || OpenWarningWindow(Warning::Month));
    ResetWarnings();
}

void TestMainWindow::accessibleTree_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("debugButton");

    QTest::newRow("plain") << QStringList{QStringLiteral("/C")} << false;
    QTest::newRow("/DEBUG") << QStringList{QStringLiteral("/C"), QStringLiteral("/DEBUG")} << true;
}

// A listener hears each digit row as one label named by its counter, with the time as its
// text, and hears nothing that a sighted user cannot see.
void TestMainWindow::accessibleTree()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, debugButton);
    QCOMPARE(window->Form_Load(arguments), LoadResult::Running);
    RunFirstPortCheck();
    TrayNotify(513);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    fake::AdvanceMs(1000);
    AccountingTick();

    QList<AccessibleElement> elements;
    CollectAccessible(QAccessible::queryAccessibleInterface(window.get()), elements);
    if (QTest::currentTestFailed())
        return;

    QStringList clocks;
    QStringList names;
    for (const AccessibleElement& element : elements) {
        QVERIFY2(!element.invisible, qPrintable(element.objectName + QLatin1Char(' ') + element.name));
        QVERIFY2(!element.objectName.startsWith(QLatin1String("img")), qPrintable(element.objectName));
        if (element.role == QAccessible::StaticText && !element.text.isEmpty())
            clocks.append(element.name + QLatin1Char(' ') + element.text);
        names.append(element.objectName);
    }
    QCOMPARE(clocks, (QStringList{"Session 00:00:06", "Day 01:02:11", "Month 02:00:06"}));
    QCOMPARE(names.contains(QStringLiteral("cmdDebug")), debugButton);
    for (const char* control : {"chkTop", "cmdAjuster", "cmdSetup", "cmdReset", "cmdLimites", "cmdBlackBox"})
        QVERIFY2(names.contains(QLatin1String(control)), control);
}

void TestMainWindow::aboutMenuItemIsTheAboutButton()
{
    window->show();
    bool aboutEnabledMeanwhile = true;
    ModalWatch watch;
    watch.Then([&](QWidget* modal) {
        aboutEnabledMeanwhile = window->cmdAbout->isEnabled();
        ModalWatch::Press(modal, "cmdOK");
    });

    window->mnuAbout->trigger();

    QCOMPARE(watch.seen, QStringList{QStringLiteral("frmAboutBox")});
    QVERIFY(!aboutEnabledMeanwhile);
    QVERIFY(window->cmdAbout->isEnabled());
    QVERIFY(window->isVisible());
}

void TestMainWindow::debugButtonOpensOneWindow()
{
    window->Form_Load({QStringLiteral("/DEBUG")});
    TrayNotify(513);
    QVERIFY(!window->cmdDebug->isHidden());

    QTest::mouseClick(window->cmdDebug, Qt::LeftButton);
    QTest::mouseClick(window->cmdDebug, Qt::LeftButton);

    const QList<frmDebug*> open = window->findChildren<frmDebug*>();
    QCOMPARE(open.size(), 1);
    QVERIFY(open.first()->isVisible());
    QVERIFY(window->isVisible());
    QVERIFY(window->cmdDebug->isEnabled());
    // Not a counted dialog: the tray icon may still bring the window back.
    QCOMPARE(OpenDialogs, qint16(0));

    // OK unloads it; the next press builds it anew from the present values.
    QTest::mouseClick(open.first()->cmdOK, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window->findChildren<frmDebug*>().isEmpty());
    State.ComPort = QStringLiteral("COM3");
    window->cmdDebug->click();
    const QList<frmDebug*> again = window->findChildren<frmDebug*>();
    QCOMPARE(again.size(), 1);
    QVERIFY(again.first()->txtDebugInfo->toPlainText().contains(QStringLiteral("COM Port: COM3")));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
