// SPDX-License-Identifier: MIT
#include "dialogs/frmAboutBox.h"
#include "dialogs/frmAjustement.h"
#include "dialogs/frmBlackBox.h"
#include "dialogs/frmOptions.h"
#include "dialogs/frmReset.h"
#include "dialogs/frmSetup.h"
#include "dialogs/frmTimeLimit.h"
#include "dialogs/frmWarning.h"
#include "display/classiclook.h"
#include "historywin/frmHistory.h"
#include "historywin/usagechart.h"
#include "mainwin/frmDebug.h"
#include "settings/xdgfolders.h"
#include "support/fixture.h"

#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QtTest>

#include <memory>

namespace {

// The palettes of a dark desktop and of a high-contrast one.
QPalette DarkPalette()
{
    // The nine colours go to QPalette's window text, button, light, dark, mid, text, bright text,
    // base and window roles, in that order. The grounds are dark greys and the inks near white, so
    // a widget that kept this palette would fail every threshold in NotLight.
    QPalette palette(QColor(220, 220, 220), QColor(53, 53, 53), QColor(90, 90, 90), QColor(20, 20, 20),
                     QColor(40, 40, 40), QColor(230, 230, 230), Qt::white, QColor(30, 30, 30),
                     QColor(45, 45, 45));
    palette.setColor(QPalette::Highlight, QColor(42, 130, 218));
    return palette;
}

QPalette HighContrastPalette()
{
    // In the same order, window text, text and the light shades are white, while button, base and
    // window are black.
    QPalette palette(Qt::white, Qt::black, Qt::white, Qt::white, Qt::white, Qt::white, Qt::white, Qt::black,
                     Qt::black);
    palette.setColor(QPalette::Highlight, Qt::cyan);
    return palette;
}

QPalette DesktopPalette(const QString& name)
{
    // Any name other than "dark" gives the high-contrast palette.
    return name == QLatin1String("dark") ? DarkPalette() : HighContrastPalette();
}

std::unique_ptr<QWidget> MakeWindow(const QString& name, QWidget* parent = nullptr)
{
    // The main window is built with no parent, after the record from SetUpRecord is written to the
    // record file.
    if (name == QLatin1String("frmOrvane")) {
        WriteRecordFile(SetUpRecord());
        return std::make_unique<frmOrvane>();
    }
    if (name == QLatin1String("frmAjustement"))
        return std::make_unique<frmAjustement>(parent);
    if (name == QLatin1String("frmTimeLimit"))
        return std::make_unique<frmTimeLimit>(parent);
    if (name == QLatin1String("frmReset"))
        return std::make_unique<frmReset>(parent);
    if (name == QLatin1String("frmSetup"))
        return std::make_unique<frmSetup>(parent);
    if (name == QLatin1String("frmBlackBox"))
        return std::make_unique<frmBlackBox>(parent);
    // The warning window is built for Warning::Day here.
    if (name == QLatin1String("frmWarning"))
        return std::make_unique<frmWarning>(Warning::Day, parent);
    if (name == QLatin1String("frmAboutBox"))
        return std::make_unique<frmAboutBox>(parent);
    if (name == QLatin1String("frmDebug"))
        return std::make_unique<frmDebug>(parent);
    if (name == QLatin1String("frmHistory"))
        return std::make_unique<frmHistory>(parent);
    // Every other name, "frmOptions" included, falls through to Options.
    return std::make_unique<frmOptions>(parent);
}

QString Describe(const QWidget* widget, QPalette::ColorRole role)
{
    // Builds a failure line from the object name, class name, role number and the active colour as
    // #rrggbb.
    return QStringLiteral("%1 (%2) role %3: %4")
        .arg(widget->objectName(), QLatin1String(widget->metaObject()->className()))
        .arg(role)
        .arg(widget->palette().color(QPalette::Active, role).name());
}

// Every widget of a window, its menus and pop-ups too, as they stand once polished.
QList<QWidget*> WholeWindow(QWidget* window)
{
    // The window itself comes first, then every descendant, since findChildren searches
    // recursively. Polishing each one applies its style and palette before the colours are read.
    QList<QWidget*> widgets{window};
    widgets += window->findChildren<QWidget*>();
    for (QWidget* widget : widgets)
        widget->ensurePolished();
    return widgets;
}

// What does not read as on a light desktop: light ground, dark ink, the classic selection.
QStringList NotLight(QWidget* window)
{
    QStringList wrong;
    for (const QWidget* widget : WholeWindow(window)) {
        // The tray menu is left out of the light checks; programWindowsStayLight compares it with
        // the desktop's own palette instead.
        if (widget->objectName() == QLatin1String("mnuTray"))
            continue;
        const QPalette& palette = widget->palette();
        for (const QPalette::ColorRole ground : {QPalette::Window, QPalette::Base, QPalette::Button}) {
            // Lightness is HSL, (max + min) / 2 of the channels. The classic grey (192, 192, 192)
            // just passes as a ground, and navy (0, 0, 128), at 64, passes as ink.
            if (palette.color(QPalette::Active, ground).lightness() < 192)
                wrong << Describe(widget, ground);
        }
        for (const QPalette::ColorRole ink : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            if (palette.color(QPalette::Active, ink).lightness() > 128)
                wrong << Describe(widget, ink);
        }
        // The selection colour must equal ClassicPalette's exactly, not merely be light or dark.
        if (palette.color(QPalette::Active, QPalette::Highlight) !=
            ClassicPalette().color(QPalette::Highlight))
            wrong << Describe(widget, QPalette::Highlight);
    }
    return wrong;
}

// What is not exactly the desktop's.
QStringList NotDesktop(QWidget* window, const QPalette& desktop)
{
    QStringList wrong;
    for (const QWidget* widget : WholeWindow(window)) {
        for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button,
                                               QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            // Only the Active group of the six grounds and inks is compared, by exact equality;
            // Highlight is not compared.
            if (widget->palette().color(QPalette::Active, role) != desktop.color(QPalette::Active, role))
                wrong << Describe(widget, role);
        }
    }
    return wrong;
}

} // namespace

class tst_ClassicLook : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void programWindowsStayLight_data();
    void programWindowsStayLight();
    void laterWindowsFollowTheDesktop_data();
    void laterWindowsFollowTheDesktop();
    void messageBoxTakesTheLookOfTheWindowItIsOpenedFrom_data();
    void messageBoxTakesTheLookOfTheWindowItIsOpenedFrom();

private:
    std::unique_ptr<XdgFolders> folders;
};

void tst_ClassicLook::init()
{
    ResetAllGlobals();
    folders = std::make_unique<XdgFolders>();
    // The default palette is restored here and in cleanup, so one row's desktop palette never
    // carries into the next.
    QApplication::setPalette(QPalette());
}

void tst_ClassicLook::cleanup()
{
    ResetWarnings();
    folders.reset();
    QApplication::setPalette(QPalette());
}

void tst_ClassicLook::programWindowsStayLight_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<bool>("changedWhileOpen");
    for (const char* window : {"frmOrvane", "frmAjustement", "frmTimeLimit", "frmReset", "frmSetup",
                               "frmBlackBox", "frmWarning", "frmAboutBox", "frmDebug"}) {
        for (const char* desktop : {"dark", "high contrast"}) {
            // Each window and desktop pair runs twice: once with the palette set before the window
            // is built, and once switched after it is shown.
            QTest::addRow("%s, %s", window, desktop) << window << desktop << false;
            QTest::addRow("%s, %s while open", window, desktop) << window << desktop << true;
        }
    }
}

// Whatever the desktop's palette, before the window opens or switched while it is open,
// every control of the program's windows, their menus included, reads as on a light desktop.
void tst_ClassicLook::programWindowsStayLight()
{
    QFETCH(QString, window);
    QFETCH(QString, desktop);
    QFETCH(bool, changedWhileOpen);
    // Without changedWhileOpen, the desktop palette is already in place before the window exists,
    // so its widgets are polished under it from the start.
    if (!changedWhileOpen)
        QApplication::setPalette(DesktopPalette(desktop));

    std::unique_ptr<QWidget> shown = MakeWindow(window);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    // After the switch, processEvents delivers the palette change to the open window before its
    // colours are checked.
    if (changedWhileOpen) {
        QApplication::setPalette(DesktopPalette(desktop));
        QCoreApplication::processEvents();
    }

    const QStringList wrong = NotLight(shown.get());
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    // The tray menu is shown among the desktop's own and keeps the desktop's look.
    if (auto* tray = shown->findChild<QMenu*>(QStringLiteral("mnuTray")))
        QCOMPARE(tray->palette().color(QPalette::Window), DesktopPalette(desktop).color(QPalette::Window));
}

void tst_ClassicLook::laterWindowsFollowTheDesktop_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<bool>("fromMainWindow");
    for (const char* window : {"frmHistory", "frmOptions"}) {
        for (const char* desktop : {"dark", "high contrast"}) {
            QTest::addRow("%s, %s", window, desktop) << window << desktop << false;
            QTest::addRow("%s, %s, opened from the main window", window, desktop)
                << window << desktop << true;
        }
    }
}

// History and Options are the desktop's windows: every control of them, and the charts'
// ground, take its palette even when the classic main window is their parent.
void tst_ClassicLook::laterWindowsFollowTheDesktop()
{
    QFETCH(QString, window);
    QFETCH(QString, desktop);
    QFETCH(bool, fromMainWindow);
    QApplication::setPalette(DesktopPalette(desktop));
    // With fromMainWindow, the main window is built first and given as parent; otherwise main is
    // null and the window has no parent.
    std::unique_ptr<QWidget> main = fromMainWindow ? MakeWindow(QStringLiteral("frmOrvane")) : nullptr;

    std::unique_ptr<QWidget> shown = MakeWindow(window, main.get());
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));

    const QStringList wrong = NotDesktop(shown.get(), DesktopPalette(desktop));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    for (UsageChart* chart : shown->findChildren<UsageChart*>()) {
        // The pixel two in from the right edge and two down must be the desktop's Base colour, so
        // the chart's own painted ground follows the desktop too.
        const QImage drawn = chart->grab().toImage();
        QCOMPARE(drawn.pixelColor(drawn.width() - 2, 2), DesktopPalette(desktop).color(QPalette::Base));
    }
}

void tst_ClassicLook::messageBoxTakesTheLookOfTheWindowItIsOpenedFrom_data()
{
    QTest::addColumn<QString>("active");
    QTest::addColumn<bool>("classic");
    QTest::newRow("from Adjust") << "frmAjustement" << true;
    QTest::newRow("from the main window") << "frmOrvane" << true;
    // An empty name builds no window, so the box opens with none of the program's windows active.
    QTest::newRow("from no window (tray, tick)") << "" << true;
    QTest::newRow("from History") << "frmHistory" << false;
    QTest::newRow("from Options") << "frmOptions" << false;
}

// The program's message boxes have no parent window: each reads as the window the user is in.
void tst_ClassicLook::messageBoxTakesTheLookOfTheWindowItIsOpenedFrom()
{
    QFETCH(QString, active);
    QFETCH(bool, classic);
    // A dark desktop makes the classic look and the desktop's look differ, so each check can tell
    // them apart.
    QApplication::setPalette(DarkPalette());
    std::unique_ptr<QWidget> window = active.isEmpty() ? nullptr : MakeWindow(active);
    if (window) {
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    // The box has no parent, so the only link to the window made above is that window being
    // active. The row decides whether the box must read light or exactly as the dark desktop.
    QMessageBox box(QMessageBox::Question, QStringLiteral("Orvane"), QStringLiteral("Quit ?"),
                    QMessageBox::Yes | QMessageBox::No);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    const QStringList wrong = classic ? NotLight(&box) : NotDesktop(&box, DarkPalette());
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

QTEST_MAIN(tst_ClassicLook)
#include "tst_classiclook.moc"
