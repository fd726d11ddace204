// SPDX-License-Identifier: MIT
// The limit warnings, of time and of data: one window each, modeless and topmost, beeping as they come
// to the front, and which keys close them.

#include "dialogs/disconnectcountdown.h"
#include "dialogs/frmTimeLimit.h"
#include "dialogs/frmWarning.h"
#include "dialogs/warnings.h"
#include "support/fixture.h"
#include "support/modalwatch.h"
#include "support/windowchecks.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <QWindow>

Q_DECLARE_METATYPE(Warning)

namespace {

void DeleteClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int TopLevelsNamed(const QString& name)
{
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name)
            ++count;
    }
    return count;
}

int DefaultBeeps()
{
    return static_cast<int>(fake::Beeps().count(platform::MB_OK));
}

// A click on the warning's OK the way the window system delivers it: to the window, where
// Qt drops it while a modal window blocks the warning.
void ClickOk(frmWarning* warning)
{
    const QPoint ok = warning->cmdOK->mapTo(warning, warning->cmdOK->rect().center());
    QTest::mouseClick(warning->windowHandle(), Qt::LeftButton, {}, ok);
    DeleteClosedWindows();
}

// Runs the time limits dialog, modal, and calls meanwhile(dialog) from within it; the dialog
// is closed (Cancel) and destroyed afterwards.
void WhileTimeLimitIsOpen(const std::function<void(QWidget* dialog)>& meanwhile)
{
    ModalWatch watch;
    watch.Then([&meanwhile](QWidget* dialog) {
        meanwhile(dialog);
        ModalWatch::Press(dialog, "cmdAnnuler");
    });
    frmTimeLimit dialog;
    dialog.exec();
    QCOMPARE(watch.seen, QStringList{QStringLiteral("frmTimeLimit")});
}

// Clicks OK on the open warning while the time limits dialog is modal; true when that
// closed it.
bool OkClosesItUnderTimeLimit(Warning which)
{
    bool closed = false;
    WhileTimeLimitIsOpen([&](QWidget*) {
        ClickOk(OpenWarningWindow(which));
        closed = OpenWarningWindow(which) == nullptr;
    });
    return closed;
}

bool MadeTopmost(QWidget* window)
{
    for (const fake::TopmostCall& call : fake::TopmostCalls()) {
        if (call.window == window && call.topmost)
            return true;
    }
    return false;
}

} // namespace

class tst_Warnings : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensModelessTopmostWindow_data();
    void opensModelessTopmostWindow();
    void escapeClosesAllButTheMonth_data();
    void escapeClosesAllButTheMonth();
    void openingTwiceGivesOneWindow();
    void beepsWhenComingBackFromAnotherWindow();
    void threeAtOnceLieOnTopOfOneAnother();
    void timeAndDataWarningsOfACounterAreApart();
    void reopensAfterOk();
    void usableWhileAModalDialogIsOpen();
    void openBeforeAModalDialogStaysUsable();
    void countdownSaysWhatWillHappen_data();
    void countdownSaysWhatWillHappen();
    void withoutTheDisconnectNothingChanges();
};

void tst_Warnings::init()
{
    ResetAllGlobals();
}

void tst_Warnings::cleanup()
{
    ResetWarnings();
}

void tst_Warnings::opensModelessTopmostWindow_data()
{
    QTest::addColumn<Warning>("which");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("session") << Warning::Session << "frmSession"
                             << "You have reached your maximum connect time for this session!";
    QTest::newRow("day") << Warning::Day << "frmJour"
                         << "You have reached your maximum connect time for today!";
    QTest::newRow("month") << Warning::Month << "frmMois"
                           << "You have reached your maximum connect time for this month!";
    QTest::newRow("data, session") << Warning::DataSession << "frmDataSession"
                                   << "You have reached your data limit for this session!";
    QTest::newRow("data, day") << Warning::DataDay << "frmDataDay"
                               << "You have reached your data limit for today!";
    QTest::newRow("data, month") << Warning::DataMonth << "frmDataMonth"
                                 << "You have reached your data limit for this month!";
}

void tst_Warnings::opensModelessTopmostWindow()
{
    QFETCH(Warning, which);
    QFETCH(QString, name);
    QFETCH(QString, message);

    OpenWarning(which);

    frmWarning* window = OpenWarningWindow(which);
    QVERIFY(window);
    QCOMPARE(window->objectName(), name);
    QCOMPARE(window->lblMsg->text(), message);
    QVERIFY(window->isVisible());
    QVERIFY(!window->isModal());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(MadeTopmost(window));
    QVERIFY(QTest::qWaitForWindowActive(window));
    QCOMPARE(DefaultBeeps(), 1);
    VERIFY_NO_DIFFERENCE(DialogWindowDifferences(*window, {QStringLiteral("Warning"), 6105, 1140}));

    window->cmdOK->click();
    DeleteClosedWindows();
    QCOMPARE(OpenWarningWindow(which), nullptr);
    QCOMPARE(TopLevelsNamed(name), 0);
    QCOMPARE(OpenDialogs, 0);
}

void tst_Warnings::escapeClosesAllButTheMonth_data()
{
    QTest::addColumn<Warning>("which");
    QTest::addColumn<bool>("closes");
    QTest::newRow("session") << Warning::Session << true;
    QTest::newRow("day") << Warning::Day << true;
    QTest::newRow("month") << Warning::Month << false;
    QTest::newRow("data, session") << Warning::DataSession << true;
    QTest::newRow("data, day") << Warning::DataDay << true;
    QTest::newRow("data, month") << Warning::DataMonth << false;
}

void tst_Warnings::escapeClosesAllButTheMonth()
{
    QFETCH(Warning, which);
    QFETCH(bool, closes);
    OpenWarning(which);
    frmWarning* window = OpenWarningWindow(which);
    QVERIFY(QTest::qWaitForWindowActive(window));

    QTest::keyClick(window, Qt::Key_Escape);
    DeleteClosedWindows();

    QCOMPARE(OpenWarningWindow(which) == nullptr, closes);
    QCOMPARE(OpenDialogs, closes ? 0 : 1);
    if (!closes) {
        QVERIFY(window->isVisible());
        QTest::keyClick(window, Qt::Key_Return); // Enter presses OK
        DeleteClosedWindows();
        QCOMPARE(OpenWarningWindow(which), nullptr);
        QCOMPARE(OpenDialogs, 0);
    }
}

void tst_Warnings::openingTwiceGivesOneWindow()
{
    OpenWarning(Warning::Session);
    frmWarning* window = OpenWarningWindow(Warning::Session);
    QVERIFY(QTest::qWaitForWindowActive(window));

    OpenWarning(Warning::Session);
    QCoreApplication::processEvents();

    QCOMPARE(OpenWarningWindow(Warning::Session), window);
    QCOMPARE(TopLevelsNamed(QStringLiteral("frmSession")), 1);
    QCOMPARE(OpenDialogs, 1);
    QCOMPARE(DefaultBeeps(), 1); // it was already the active window
}

void tst_Warnings::beepsWhenComingBackFromAnotherWindow()
{
    OpenWarning(Warning::Day);
    frmWarning* window = OpenWarningWindow(Warning::Day);
    QVERIFY(QTest::qWaitForWindowActive(window));
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QCOMPARE(DefaultBeeps(), 1);

    window->activateWindow(); // the user clicks it
    QVERIFY(QTest::qWaitForWindowActive(window));
    QCOMPARE(DefaultBeeps(), 2);

    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    OpenWarning(Warning::Day); // the limit is reached again: it comes forward, once
    QVERIFY(QTest::qWaitForWindowActive(window));
    QCOMPARE(DefaultBeeps(), 3);
    QCOMPARE(TopLevelsNamed(QStringLiteral("frmJour")), 1);
}

void tst_Warnings::threeAtOnceLieOnTopOfOneAnother()
{
    OpenWarning(Warning::Session);
    OpenWarning(Warning::Day);
    OpenWarning(Warning::Month);
    frmWarning* month = OpenWarningWindow(Warning::Month);
    QVERIFY(QTest::qWaitForWindowActive(month));

    QCOMPARE(OpenDialogs, 3);
    const QRect place = month->geometry();
    for (const Warning which : {Warning::Session, Warning::Day}) {
        QVERIFY(MadeTopmost(OpenWarningWindow(which)));
        QCOMPARE(OpenWarningWindow(which)->geometry(), place);
    }
    QCOMPARE(QApplication::activeWindow(), month);
    QCOMPARE(DefaultBeeps(), 3);
}

// The same counter can run out of time and of bytes: each limit has its own window, and each
// stays one window however often it is reached.
void tst_Warnings::timeAndDataWarningsOfACounterAreApart()
{
    OpenWarning(Warning::Month);
    OpenWarning(Warning::DataMonth);
    OpenWarning(Warning::DataMonth);
    OpenWarning(Warning::Month);

    frmWarning* time = OpenWarningWindow(Warning::Month);
    frmWarning* data = OpenWarningWindow(Warning::DataMonth);
    QVERIFY(time && data && time != data);
    QCOMPARE(TopLevelsNamed(QStringLiteral("frmMois")), 1);
    QCOMPARE(TopLevelsNamed(QStringLiteral("frmDataMonth")), 1);
    QCOMPARE(OpenDialogs, 2);
    QCOMPARE(time->lblMsg->text(),
             QStringLiteral("You have reached your maximum connect time for this month!"));
    QCOMPARE(data->lblMsg->text(), QStringLiteral("You have reached your data limit for this month!"));

    data->cmdOK->click();
    DeleteClosedWindows();
    QCOMPARE(OpenWarningWindow(Warning::DataMonth), nullptr);
    QCOMPARE(OpenWarningWindow(Warning::Month), time);
}

void tst_Warnings::reopensAfterOk()
{
    OpenWarning(Warning::Month);
    QVERIFY(QTest::qWaitForWindowActive(OpenWarningWindow(Warning::Month)));
    OpenWarningWindow(Warning::Month)->cmdOK->click();
    DeleteClosedWindows();
    QCOMPARE(OpenWarningWindow(Warning::Month), nullptr);

    OpenWarning(Warning::Month);

    frmWarning* again = OpenWarningWindow(Warning::Month);
    QVERIFY(again);
    QVERIFY(again->isVisible());
    QCOMPARE(fake::TopmostCalls().size(), 2);
    QCOMPARE(DefaultBeeps(), 2);
    QCOMPARE(OpenDialogs, 1);
}

// A warning that opens while a dialog runs modal (the tick goes on meanwhile) comes to the
// front active and can be answered at once; those left open outlive the dialog and can be
// answered after it, or while another dialog runs.
void tst_Warnings::usableWhileAModalDialogIsOpen()
{
    bool sessionActive = false;
    bool sessionClosed = false;
    bool dialogStillModal = false;
    bool monthActive = false;
    WhileTimeLimitIsOpen([&](QWidget* dialog) {
        OpenWarning(Warning::Session);
        frmWarning* session = OpenWarningWindow(Warning::Session);
        sessionActive = QTest::qWaitForWindowActive(session);
        ClickOk(session);
        sessionClosed = OpenWarningWindow(Warning::Session) == nullptr;
        dialogStillModal = QApplication::activeModalWidget() == dialog && dialog->isVisible();

        OpenWarning(Warning::Day);
        OpenWarning(Warning::Month);
        monthActive = QTest::qWaitForWindowActive(OpenWarningWindow(Warning::Month));
    });
    QVERIFY(sessionActive);
    QVERIFY(sessionClosed);
    QVERIFY(dialogStillModal);
    QVERIFY(monthActive);

    // The dialog is gone; the other two warnings stay, and OK closes each.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(OpenDialogs, 2);
    for (const Warning which : {Warning::Day, Warning::Month})
        QVERIFY(OpenWarningWindow(which) && OpenWarningWindow(which)->isVisible());
    ClickOk(OpenWarningWindow(Warning::Day));
    QCOMPARE(OpenWarningWindow(Warning::Day), nullptr);
    QVERIFY(OkClosesItUnderTimeLimit(Warning::Month));
    QCOMPARE(OpenDialogs, 0);
}

// A warning open when a modal dialog opens over it stays usable too.
void tst_Warnings::openBeforeAModalDialogStaysUsable()
{
    OpenWarning(Warning::Month);
    QVERIFY(QTest::qWaitForWindowActive(OpenWarningWindow(Warning::Month)));
    QVERIFY(OkClosesItUnderTimeLimit(Warning::Month));
    QCOMPARE(OpenDialogs, 0);
}

void tst_Warnings::countdownSaysWhatWillHappen_data()
{
    QTest::addColumn<Warning>("which");
    QTest::addColumn<int>("openedAfter"); // seconds into the countdown; 0: opened as it starts
    QTest::newRow("the limit's own warning") << Warning::Month << 0;
    QTest::newRow("a data limit") << Warning::DataMonth << 0;
    QTest::newRow("a warning that opens while it runs") << Warning::Day << 25;
}

// With the disconnect chosen, the warning says under its own sentence when the connection will
// be cut, counting down each second, and that Cancel keeps it; once cancelled it is the plain
// warning again.
void tst_Warnings::countdownSaysWhatWillHappen()
{
    QFETCH(Warning, which);
    QFETCH(int, openedAfter);
    Options.atLimit = LimitAction::Disconnect;
    DisconnectCountdown& countdown = DisconnectCountdown::Instance();
    if (openedAfter == 0)
        OpenWarning(which);
    countdown.LimitReached();
    for (int second = 0; second < openedAfter; ++second) {
        fake::AdvanceMs(1000);
        countdown.Tick();
    }
    OpenWarning(which);
    frmWarning* window = OpenWarningWindow(which);
    QVERIFY(QTest::qWaitForWindowActive(window));

    const auto says = [](int seconds) {
        return QStringLiteral("The connection will be cut in %1 s. Cancel keeps it.").arg(seconds);
    };
    QCOMPARE(window->lblMsg->text(), WarningText(which));
    QVERIFY(window->lblCountdown && window->lblCountdown->isVisible());
    QCOMPARE(window->lblCountdown->text(), says(DisconnectCountdown::Seconds - openedAfter));
    QVERIFY(window->cmdCancel->isVisible());
    // Message, countdown and buttons one under the other, all within the window.
    const QRect message = window->lblMsg->geometry();
    const QRect told = window->lblCountdown->geometry();
    QVERIFY(message.bottom() < told.top());
    for (const QPushButton* button : {window->cmdOK, window->cmdCancel}) {
        QVERIFY(told.bottom() < button->geometry().top());
        QVERIFY(window->rect().contains(button->geometry()));
    }

    for (const int step : {1, 10}) {
        const int before = countdown.SecondsLeft();
        for (int second = 0; second < step; ++second) {
            fake::AdvanceMs(1000);
            countdown.Tick();
        }
        QCOMPARE(window->lblCountdown->text(), says(before - step));
    }

    QTest::mouseClick(window->cmdCancel, Qt::LeftButton);
    QVERIFY(!countdown.Running());
    QVERIFY(!window->lblCountdown->isVisible());
    QVERIFY(!window->cmdCancel->isVisible());
    QCOMPARE(window->lblMsg->text(), WarningText(which));
    VERIFY_NO_DIFFERENCE(DialogWindowDifferences(*window, {QStringLiteral("Warning"), 6105, 1140}));
    QCOMPARE(window->cmdOK->geometry(), TwipsRect(2565, 720, 1095, 330));
}

// A limit that only warns: the sentence, OK alone, and the window's size as they always were.
void tst_Warnings::withoutTheDisconnectNothingChanges()
{
    OpenWarning(Warning::Month);
    DisconnectCountdown::Instance().LimitReached();
    frmWarning* window = OpenWarningWindow(Warning::Month);
    QVERIFY(QTest::qWaitForWindowActive(window));
    QVERIFY(!DisconnectCountdown::Instance().Running());
    QCOMPARE(window->lblCountdown, nullptr);
    QCOMPARE(window->cmdCancel, nullptr);
    QCOMPARE(window->findChildren<QLabel*>().size(), 1);
    VERIFY_NO_DIFFERENCE(DialogWindowDifferences(*window, {QStringLiteral("Warning"), 6105, 1140}));
}

QTEST_MAIN(tst_Warnings)
#include "tst_warnings.moc"
