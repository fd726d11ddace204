// SPDX-License-Identifier: MIT
// Message boxes, always-on-top, the help window, the tray icon and the screen, with real
// Qt windows on the offscreen platform.

#include "helper_process.h"
#include "platform/platform_ui.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <functional>

namespace {

// What a box looked like while it was open.
struct SeenBox {
    bool found = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    bool onTop = false;
    Qt::WindowModality modality = Qt::NonModal;
    QString text;
    QString title;
};

// Once the next box is up: note how it looks, run `whileOpen`, then press `key` on it.
void AnswerNextBox(Qt::Key key, SeenBox& seen, std::function<void()> whileOpen = {})
{
    // The zero-delay timer runs only once an event loop turns, which here is inside the blocking
    // box call, so the lambda sees the box while it is open; `seen` is captured by reference and
    // must outlive that call, as the stack variable in messageBox does.
    QTimer::singleShot(0, [key, &seen, whileOpen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            // Nothing modal yet: it queues itself again, so it keeps polling once per loop pass
            // until a QMessageBox is the active modal widget, and never stops if none appears.
            AnswerNextBox(key, seen, whileOpen); // not up yet: look again
            return;
        }
        seen.found = true;
        seen.icon = box->icon();
        seen.buttons = box->standardButtons();
        seen.onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        seen.modality = box->windowModality();
        seen.text = box->text();
        seen.title = box->windowTitle();
        if (whileOpen)
            whileOpen();
        // The key press ends the box's own loop; the rows expect Escape to give No on a Yes/No box
        // and OK on an OK-only box.
        QTest::keyClick(box, key);
    });
}

// Help windows are found by object name among top-level widgets; a same-named widget that is not a
// QTextBrowser would be listed as a null pointer.
QList<QTextBrowser*> HelpWindows()
{
    QList<QTextBrowser*> found;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("orvaneHelp"))
            found.append(qobject_cast<QTextBrowser*>(widget));
    }
    return found;
}

// Only icons parented to the application object are found, so a count of one means exactly one
// such icon.
QList<QSystemTrayIcon*> TrayIcons()
{
    return QCoreApplication::instance()->findChildren<QSystemTrayIcon*>();
}

// Objects given to deleteLater go only when their DeferredDelete events are handled; sending them
// here lets a test check a deletion without spinning the event loop.
void RunDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QIcon AnIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::darkCyan);
    return QIcon(pixmap);
}

// Counts Hide events on the window it filters; setting window flags on a shown widget hides it, so
// zero hides shows the flags were left untouched.
class HideCounter : public QObject {
public:
    int hides = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            ++hides;
        // The base filter returns false, so the event still reaches the window after being
        // counted.
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// Registered so these types can be columns of the data-driven rows.
Q_DECLARE_METATYPE(Qt::Key)
Q_DECLARE_METATYPE(QMessageBox::Icon)
Q_DECLARE_METATYPE(QSystemTrayIcon::ActivationReason)

class tst_platform_windows : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void messageBox_data();
    void messageBox();
    void askLaterReturnsAtOnce();
    void topmost_data();
    void topmost();
    void helpReusesOneWindow();
    void helpFileMissing();
    void helpFollowsTheFile();
    void helpClosedByTheKeyboard_data();
    void helpClosedByTheKeyboard();
    void trayClicks_data();
    void trayClicks();
    void trayLifecycle();
    void trayMenuReachesTheIcon();
    void trayDeletedFromItsOwnClick();
    void screenWithoutDisplay();

private:
    // One folder for the whole test object, made once: files written by one test are still there
    // for the tests after it.
    QTemporaryDir dir;
};

void tst_platform_windows::init()
{
    QVERIFY(dir.isValid());
}

void tst_platform_windows::cleanup()
{
    // Command 2 with no file shuts any help window, and TrayDelete followed by the deferred
    // deletes removes the icon, so each test starts with no help window and no tray icon.
    platform::WinHelp(nullptr, QString(), 2 /* HELP_QUIT */, 0);
    platform::TrayDelete();
    RunDeferredDeletes();
}

void tst_platform_windows::messageBox_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::addColumn<bool>("yesNo");
    QTest::addColumn<bool>("onTop");
    QTest::addColumn<int>("answer");

    // Each row gives the style number passed in, the key pressed, and what the box must show and
    // return; 36 and 4132 differ only in the on-top flag the box must carry.
    QTest::newRow("error, OK") << 16 << Qt::Key_Return << QMessageBox::Critical << false << false
                               << platform::IDOK;
    QTest::newRow("question, Yes") << 36 << Qt::Key_Return << QMessageBox::Question << true << false
                                   << platform::IDYES;
    QTest::newRow("question, Escape is No")
        << 36 << Qt::Key_Escape << QMessageBox::Question << true << false << platform::IDNO;
    QTest::newRow("warning, Escape is OK")
        << 48 << Qt::Key_Escape << QMessageBox::Warning << false << false << platform::IDOK;
    QTest::newRow("information") << 64 << Qt::Key_Return << QMessageBox::Information << false << false
                                 << platform::IDOK;
    QTest::newRow("system-modal question")
        << 4132 << Qt::Key_Escape << QMessageBox::Question << true << true << platform::IDNO;
}

void tst_platform_windows::messageBox()
{
    QFETCH(int, style);
    QFETCH(Qt::Key, key);
    QFETCH(QMessageBox::Icon, icon);
    QFETCH(bool, yesNo);
    QFETCH(bool, onTop);
    QFETCH(int, answer);

    // The timer callback writes into `seen` while MessageBox blocks, so every check below runs
    // after the box was answered.
    SeenBox seen;
    AnswerNextBox(key, seen);
    const int result =
        platform::MessageBox(QStringLiteral("Connection detected."), QStringLiteral("Orvane"), style);

    QVERIFY(seen.found);
    QCOMPARE(result, answer);
    QCOMPARE(seen.icon, icon);
    QCOMPARE(seen.buttons,
             yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(seen.onTop, onTop);
    // Every row, the on-top one included, expects application modality: on-top shows only in the
    // window flag.
    QCOMPARE(seen.modality, Qt::ApplicationModal);
    QCOMPARE(seen.text, QStringLiteral("Connection detected."));
    QCOMPARE(seen.title, QStringLiteral("Orvane"));
}

// A question that holds nothing: the call returns with the box up, the event loop goes on,
// and the answer arrives when the user gives it.
void tst_platform_windows::askLaterReturnsAtOnce()
{
    QList<int> answers;
    platform::AskLater(QStringLiteral("A new month began"), QStringLiteral("Orvane"), 36,
                       [&answers](int answer) { answers.append(answer); });

    // The call does not block, so the box is looked for among visible top-level widgets; if
    // several were visible, the last in the list would be taken.
    QMessageBox* box = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<QMessageBox*>(widget); found && found->isVisible())
            box = found;
    }
    QVERIFY(box);
    QVERIFY(answers.isEmpty());
    QCOMPARE(box->text(), QStringLiteral("A new month began"));
    QCOMPARE(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box->windowModality(), Qt::ApplicationModal);
    // A zero-delay timer firing while the box is up shows the event loop still runs events with
    // the question unanswered.
    bool ticked = false;
    QTimer::singleShot(0, [&ticked] { ticked = true; });
    QTRY_VERIFY(ticked);

    const QPointer<QMessageBox> shown(box);
    QTest::keyClick(box, Qt::Key_Escape);
    // The answer is already recorded when keyClick returns, and Escape gives No as in the blocking
    // Yes/No box.
    QCOMPARE(answers, QList<int>{platform::IDNO});
    // The box is deleted some time after the answer, so the guarded pointer is polled until it
    // turns null.
    QTRY_VERIFY(shown.isNull());
}

void tst_platform_windows::topmost_data()
{
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("wasOnTop");
    QTest::addColumn<bool>("onTop");

    QTest::newRow("shown, put on top") << true << false << true;
    QTest::newRow("shown, taken off top") << true << true << false;
    QTest::newRow("shown, already on top") << true << true << true;
    QTest::newRow("shown, already not on top") << true << false << false;
    QTest::newRow("hidden, put on top") << false << false << true;
}

void tst_platform_windows::topmost()
{
    QFETCH(bool, shown);
    QFETCH(bool, wasOnTop);
    QFETCH(bool, onTop);

    QWidget window;
    window.setWindowFlag(Qt::WindowStaysOnTopHint, wasOnTop);
    window.resize(244, 138);
    // A fixed size and place make the position comparison below meaningful: the call must not move
    // the window.
    window.move(123, 145);
    if (shown) {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    const QPoint position = window.pos();
    HideCounter counter;
    window.installEventFilter(&counter);

    platform::SetTopmost(&window, onTop);

    QCOMPARE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
    QCOMPARE(window.isVisible(), shown);
    QCOMPARE(window.pos(), position);
    // Hides are checked only when the flag keeps its value; a real change may hide and reshow the
    // window.
    if (wasOnTop == onTop)
        QCOMPARE(counter.hides, 0); // called on every paint: no change, no flicker
}

void tst_platform_windows::helpReusesOneWindow()
{
    const QString first = dir.filePath(QStringLiteral("ORV_EN.HLP"));
    const QString second = dir.filePath(QStringLiteral("other.hlp"));
    // Each file gets its own heading, which tells which file the window is showing.
    for (const auto& [path, heading] : {std::pair{first, "Counting connected time"}, {second, "Limits"}}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("<html><body><h1>") + heading + "</h1></body></html>");
    }

    platform::WinHelp(nullptr, first, platform::HELP_CONTENTS, 0);
    QCOMPARE(HelpWindows().size(), 1);
    // Guarded so that if the window were deleted and a new one made, the checks below would notice
    // instead of reading a freed widget.
    const QPointer<QTextBrowser> window = HelpWindows().first();
    QVERIFY(window->isVisible());
    QVERIFY(window->toPlainText().contains(QStringLiteral("Counting connected time")));

    platform::WinHelp(nullptr, second, platform::HELP_CONTENTS, 0);
    // The second file is shown in the same window object, not a second one.
    QCOMPARE(HelpWindows(), QList<QTextBrowser*>{window.data()});
    QVERIFY(window->toPlainText().contains(QStringLiteral("Limits")));

    // Closed by the user, it comes back when asked again.
    window->close();
    // Once closed, the window is gone after the deferred deletes, so the next call must make a new
    // one.
    RunDeferredDeletes();
    QVERIFY(HelpWindows().isEmpty());
    platform::WinHelp(nullptr, first, platform::HELP_CONTENTS, 0);
    QCOMPARE(HelpWindows().size(), 1);
    QVERIFY(HelpWindows().first()->isVisible());
}

void tst_platform_windows::helpFileMissing()
{
    const QString missing = dir.filePath(QStringLiteral("nowhere/ORV_EN.HLP"));
    platform::WinHelp(nullptr, missing, platform::HELP_CONTENTS, 0);

    // A missing file still opens the window, with text naming the path and saying it was not
    // found.
    QCOMPARE(HelpWindows().size(), 1);
    QTextBrowser* window = HelpWindows().first();
    QVERIFY(window->isVisible());
    QVERIFY(window->toPlainText().contains(QStringLiteral("not found")));
    QVERIFY(window->toPlainText().contains(missing));
}

void tst_platform_windows::helpClosedByTheKeyboard_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Esc") << QKeySequence(Qt::Key_Escape) << true;
    QTest::newRow("Ctrl+W") << QKeySequence(Qt::CTRL | Qt::Key_W) << true;
    // A plain letter must not close the window; only Escape and Ctrl+W do.
    QTest::newRow("a letter") << QKeySequence(Qt::Key_W) << false;
}

void tst_platform_windows::helpClosedByTheKeyboard()
{
    QFETCH(QKeySequence, keys);
    QFETCH(bool, closes);
    platform::WinHelp(nullptr, dir.filePath(QStringLiteral("ORV_EN.HLP")), platform::HELP_CONTENTS, 0);
    const QPointer<QTextBrowser> window = HelpWindows().first();
    QTest::keySequence(window, keys);
    // Closing goes through deferred deletion, so the guarded pointer turns null only after these
    // events are sent.
    RunDeferredDeletes();
    QCOMPARE(window.isNull(), closes);
}

void tst_platform_windows::helpFollowsTheFile()
{
    const QString path = dir.filePath(QStringLiteral("ORV_EN.HLP"));
    // Opening WriteOnly truncates, so each write replaces the whole file; false if it cannot be
    // opened or nothing was written.
    const auto write = [&path](const QByteArray& heading) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) &&
               file.write("<html><body><h1>" + heading + "</h1></body></html>") > 0;
    };

    QVERIFY(write("First edition"));
    platform::WinHelp(nullptr, path, platform::HELP_CONTENTS, 0);
    QVERIFY(HelpWindows().first()->toPlainText().contains(QStringLiteral("First edition")));

    QVERIFY(QFile::remove(path));
    platform::WinHelp(nullptr, path, platform::HELP_CONTENTS, 0);
    // With the file gone the same call shows the not-found text, so the file is read again on each
    // call rather than kept from the first.
    QVERIFY(HelpWindows().first()->toPlainText().contains(QStringLiteral("not found")));

    QVERIFY(write("Second edition"));
    platform::WinHelp(nullptr, path, platform::HELP_CONTENTS, 0);
    QVERIFY(HelpWindows().first()->toPlainText().contains(QStringLiteral("Second edition")));

    // Changed while its window is open: asking again shows the new text.
    QVERIFY(write("Third edition"));
    // The window from the previous call is still open; asking again must reload it, not merely
    // raise it.
    platform::WinHelp(nullptr, path, platform::HELP_CONTENTS, 0);
    QVERIFY(HelpWindows().first()->toPlainText().contains(QStringLiteral("Third edition")));
}

void tst_platform_windows::trayClicks_data()
{
    QTest::addColumn<QSystemTrayIcon::ActivationReason>("reason");
    QTest::addColumn<int>("message");

    // Each activation reason must reach the callback as exactly the one number in its row.
    QTest::newRow("left click") << QSystemTrayIcon::Trigger << 513;
    QTest::newRow("right click") << QSystemTrayIcon::Context << 516;
    QTest::newRow("double click") << QSystemTrayIcon::DoubleClick << 515;
    QTest::newRow("middle click") << QSystemTrayIcon::MiddleClick << 519;
}

void tst_platform_windows::trayClicks()
{
    QFETCH(QSystemTrayIcon::ActivationReason, reason);
    QFETCH(int, message);

    QList<qint32> received;
    // `received` is captured by reference; the icon is deleted in cleanup, after this function
    // returns, so no click may reach it later.
    platform::TrayAdd(AnIcon(), QStringLiteral("S: 00:00:00"), [&received](qint32 m) { received.append(m); });
    QCOMPARE(TrayIcons().size(), 1);

    // Emitting the signal drives the icon's handler with no real tray; the callback must have run
    // before emit returns.
    emit TrayIcons().first()->activated(reason);
    QCOMPARE(received, QList<qint32>{message});
}

void tst_platform_windows::trayLifecycle()
{
    int clicks = 0;
    platform::TrayAdd(AnIcon(), QStringLiteral("S: 00:00:00"), [&clicks](qint32) { ++clicks; });
    QCOMPARE(TrayIcons().size(), 1);
    QSystemTrayIcon* icon = TrayIcons().first();
    QVERIFY(icon->isVisible());
    QCOMPARE(icon->toolTip(), QStringLiteral("S: 00:00:00"));

    platform::TrayModify(AnIcon(), QStringLiteral("D: 01:02:05"));
    QCOMPARE(icon->toolTip(), QStringLiteral("D: 01:02:05"));
    // Adding while an icon exists reuses it: still one icon, the same pointer, with the new
    // tooltip.
    platform::TrayAdd(AnIcon(), QStringLiteral("M: 10:00:00"), [&clicks](qint32) { ++clicks; });
    QCOMPARE(TrayIcons(), QList<QSystemTrayIcon*>{icon});
    QCOMPARE(icon->toolTip(), QStringLiteral("M: 10:00:00"));

    platform::TrayDelete();
    // After TrayDelete the object lives until the deferred deletes, but its activations no longer
    // reach the callback.
    emit icon->activated(QSystemTrayIcon::Trigger); // a click already on its way
    QCOMPARE(clicks, 0);
    RunDeferredDeletes();
    QVERIFY(TrayIcons().isEmpty());

    platform::TrayModify(AnIcon(), QStringLiteral("S: 00:00:01"));
    QVERIFY2(TrayIcons().isEmpty(), "modifying a deleted icon must not bring it back");
}

// The menu is the tray's to show, so it must be on the icon whenever the icon exists: when
// handed over before the icon is made, when changed later, and on an icon made again.
void tst_platform_windows::trayMenuReachesTheIcon()
{
    // Both menus die when this function returns, before cleanup; the final TraySetMenu(nullptr)
    // keeps the kept pointer from outliving them.
    QMenu first;
    QMenu second;
    platform::TraySetMenu(&first);
    platform::TrayAdd(AnIcon(), QStringLiteral("S: 00:00:00"), [](qint32) {});
    QCOMPARE(TrayIcons().first()->contextMenu(), &first);

    platform::TraySetMenu(&second);
    QCOMPARE(TrayIcons().first()->contextMenu(), &second);

    platform::TrayDelete();
    RunDeferredDeletes();
    platform::TrayAdd(AnIcon(), QStringLiteral("S: 00:00:01"), [](qint32) {});
    // The menu set last is kept across deletion and handed to the new icon.
    QCOMPARE(TrayIcons().first()->contextMenu(), &second);
    platform::TraySetMenu(nullptr);
}

void tst_platform_windows::trayDeletedFromItsOwnClick()
{
    // The callback deletes its own icon from inside the icon's activated signal.
    platform::TrayAdd(AnIcon(), QStringLiteral("Orvane 2.02"), [](qint32) { platform::TrayDelete(); });
    QPointer<QSystemTrayIcon> icon = TrayIcons().first();
    emit icon->activated(QSystemTrayIcon::Context);
    QVERIFY(icon); // still alive while its signal runs
    // TrayDelete hides the icon at once and leaves its deletion to the deferred deletes.
    QVERIFY(!icon->isVisible());
    RunDeferredDeletes();
    QVERIFY(icon.isNull());
}

void tst_platform_windows::screenWithoutDisplay()
{
    // Run in a child process given the argument "screen", apart from this process's windows; its
    // first output line must match byte for byte and Finish must report success.
    HelperProcess helper;
    QVERIFY(helper.Start(QStringLiteral("screen")));
    QCOMPARE(helper.ReadLine(), QByteArray("15 15 15360 11520"));
    QVERIFY(helper.Finish());
}

// QTEST_MAIN makes the QApplication these widgets need; the moc include supplies the slots'
// meta-object code.
QTEST_MAIN(tst_platform_windows)
#include "tst_platform_windows.moc"
