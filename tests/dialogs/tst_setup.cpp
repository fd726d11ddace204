// SPDX-License-Identifier: MIT
// The setup dialog: live settings, Save, Cancel, the first run, and its black box buttons.

#include "blackbox/blackboxlog.h"
#include "dialogs/frmAboutBox.h"
#include "dialogs/frmAjustement.h"
#include "dialogs/frmBlackBox.h"
#include "dialogs/frmReset.h"
#include "dialogs/frmSetup.h"
#include "dialogs/frmTimeLimit.h"
#include "dialogs/frmWarning.h"
#include "support/files.h"
#include "support/fixture.h"
#include "support/modalwatch.h"
#include "support/windowchecks.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <functional>
#include <memory>
#include <utility>

namespace {

// The four text settings the dialog changes live, compared as one unit. TipTimer is kept apart
// because only Save changes it.
struct SetupChoices {
    QString blackBox;
    QString eraseMonthly;
    QString askOnConnect;
    QString comPort;
};

SetupChoices Live()
{
    return {State.BlackBox, State.EraseMonthly, State.AskOnConnect, State.ComPort};
}

// Writes the choices and the tip timer straight into the global State the dialog reads when it is
// built.
void Put(const SetupChoices& settings, qint32 tipTimer)
{
    State.BlackBox = settings.blackBox;
    State.EraseMonthly = settings.eraseMonthly;
    State.AskOnConnect = settings.askOnConnect;
    State.ComPort = settings.comPort;
    State.TipTimer = tipTimer;
}

// A macro, not a function: QCOMPARE returns from the function it sits in, and this way a failure
// ends the test itself. Each argument is evaluated once into a local, and each field is compared
// alone, so a failure names the field. do/while(false) lets a call end with a semicolon like a
// statement.
#define COMPARE_SETTINGS(actual, expected)                                                                   \
    do {                                                                                                     \
        const SetupChoices a = (actual);                                                                     \
        const SetupChoices e = (expected);                                                                   \
        QCOMPARE(a.blackBox, e.blackBox);                                                                    \
        QCOMPARE(a.eraseMonthly, e.eraseMonthly);                                                            \
        QCOMPARE(a.askOnConnect, e.askOnConnect);                                                            \
        QCOMPARE(a.comPort, e.comPort);                                                                      \
    } while (false)

// Builds one of the program's windows, for a test that only looks at it.
using WindowMaker = std::function<QWidget*()>;

// The grey levels of a button's face within its bevel: the darkest and the lightest.
std::pair<int, int> FaceGreys(QWidget* button)
{
    // The button is grabbed into an image, and 3 pixels are skipped on every side to leave out the
    // bevel. A button 6 pixels or less across yields the starting pair {255, 0}.
    const QImage image = button->grab().toImage();
    int darkest = 255;
    int lightest = 0;
    for (int y = 3; y < image.height() - 3; ++y) {
        for (int x = 3; x < image.width() - 3; ++x) {
            darkest = qMin(darkest, qGray(image.pixel(x, y)));
            lightest = qMax(lightest, qGray(image.pixel(x, y)));
        }
    }
    return {darkest, lightest};
}

// Returns the objectName of the first checked radio button, or an empty string when none is
// checked. Rows expecting "" assert that no option is selected.
QString CheckedOption(const QList<QRadioButton*>& options)
{
    for (QRadioButton* option : options) {
        if (option->isChecked())
            return option->objectName();
    }
    return {};
}

} // namespace

// QTest::addColumn and QFETCH can only carry types known to the meta-type system.
Q_DECLARE_METATYPE(SetupChoices)
Q_DECLARE_METATYPE(WindowMaker)

class tst_Setup : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void loadingWritesWhatControlsShow_data();
    void loadingWritesWhatControlsShow();
    void changesAreLiveAndCancelRestores();
    void saveStoresTipAndWritesRecord_data();
    void saveStoresTipAndWritesRecord();
    void firstRunClosesOnlyThroughSave();
    void escapeAndCloseActAsCancelWhileEnabled();
    void checkTheBlackBoxShowsViewer();
    void eraseTheBlackBox_data();
    void eraseTheBlackBox();
    void firstRunCancelIsDrawnDisabled();
    void disabledTextIsGreyInEveryWindow_data();
    void disabledTextIsGreyInEveryWindow();
};

// The program draws its windows in the classic Windows look; the drawing tests look at it.
void tst_Setup::initTestCase()
{
    // The style is set once for the whole run, before any window is built.
    QApplication::setStyle(QStringLiteral("Windows"));
}

void tst_Setup::init()
{
    ResetAllGlobals();
}

void tst_Setup::loadingWritesWhatControlsShow_data()
{
    // Only the exact values ON, OFF, COM1 to COM4 and an empty AskOnConnect survive loading. An
    // empty AskOnConnect becomes OFF, as at the first run. Anything else falls back to OFF or
    // COM1, so "on" becomes OFF and "com2" becomes COM1. TipTimer 1 to 4 selects optTimer[TipTimer
    // - 1], so 3 checks optTimer(2). Values 0 and 7 check no tip option and are left as they are.
    QTest::addColumn<SetupChoices>("before");
    QTest::addColumn<qint32>("tipTimer");
    QTest::addColumn<SetupChoices>("after");
    QTest::addColumn<bool>("blackBoxTicked");
    QTest::addColumn<bool>("eraseTicked");
    QTest::addColumn<QString>("askOption");
    QTest::addColumn<QString>("portOption");
    QTest::addColumn<QString>("tipOption");

    // clang-format off
    QTest::newRow("first run")
        << SetupChoices{"ON", "ON", "", "COM1"} << 1 << SetupChoices{"ON", "ON", "OFF", "COM1"}
        << true << true << "optToujours" << "optCOM1" << "optTimer(0)";
    QTest::newRow("all off, asking, COM3")
        << SetupChoices{"OFF", "OFF", "ON", "COM3"} << 3 << SetupChoices{"OFF", "OFF", "ON", "COM3"}
        << false << false << "optDemander" << "optCOM3" << "optTimer(2)";
    QTest::newRow("COM4, nothing in the tip")
        << SetupChoices{"ON", "OFF", "OFF", "COM4"} << 4 << SetupChoices{"ON", "OFF", "OFF", "COM4"}
        << true << false << "optToujours" << "optCOM4" << "optTimer(3)";
    QTest::newRow("odd values are repaired")
        << SetupChoices{"on", "yes", "maybe", "com2"} << 7 << SetupChoices{"OFF", "OFF", "OFF", "COM1"}
        << false << false << "optToujours" << "optCOM1" << "";
    QTest::newRow("empty record")
        << SetupChoices{"", "", "", ""} << 0 << SetupChoices{"OFF", "OFF", "OFF", "COM1"}
        << false << false << "optToujours" << "optCOM1" << "";
    // clang-format on
}

void tst_Setup::loadingWritesWhatControlsShow()
{
    QFETCH(SetupChoices, before);
    QFETCH(qint32, tipTimer);
    QFETCH(SetupChoices, after);
    QFETCH(bool, blackBoxTicked);
    QFETCH(bool, eraseTicked);
    QFETCH(QString, askOption);
    QFETCH(QString, portOption);
    QFETCH(QString, tipOption);
    Put(before, tipTimer);

    // Building the dialog alone writes the repaired values back into State; nothing is clicked.
    frmSetup setup;

    COMPARE_SETTINGS(Live(), after);
    QCOMPARE(State.TipTimer, tipTimer);
    QCOMPARE(setup.chkBlackBox->isChecked(), blackBoxTicked);
    QCOMPARE(setup.chkEfface->isChecked(), eraseTicked);
    QCOMPARE(CheckedOption({setup.optToujours, setup.optDemander}), askOption);
    QCOMPARE(CheckedOption({setup.optCOM1, setup.optCOM2, setup.optCOM3, setup.optCOM4}), portOption);
    QCOMPARE(CheckedOption({setup.optTimer[0], setup.optTimer[1], setup.optTimer[2], setup.optTimer[3]}),
             tipOption);
    // The window is checked as well: caption Setup, 4725 by 5985 twips.
    VERIFY_NO_DIFFERENCE(DialogWindowDifferences(setup, {QStringLiteral("Setup"), 4725, 5985}));
}

void tst_Setup::changesAreLiveAndCancelRestores()
{
    // "maybe" would be repaired to OFF when the dialog is built. Cancel still brings it back, so
    // Cancel restores the values from before construction, not the repaired ones.
    const SetupChoices before{"ON", "OFF", "maybe", "COM2"};
    Put(before, 2);
    {
        frmSetup setup;
        setup.show();
        QVERIFY(QTest::qWaitForWindowActive(&setup));

        QTest::mouseClick(setup.chkBlackBox, Qt::LeftButton);
        QCOMPARE(State.BlackBox, "OFF");
        QCOMPARE(setup.chkBlackBox->text(), " Black box: ON");
        QTest::mouseClick(setup.chkEfface, Qt::LeftButton);
        QCOMPARE(State.EraseMonthly, "ON");
        setup.optDemander->click();
        QCOMPARE(State.AskOnConnect, "ON");
        setup.optCOM4->click();
        QCOMPARE(State.ComPort, "COM4");
        setup.optCOM3->click();
        QCOMPARE(State.ComPort, "COM3");
        setup.optTimer[3]->click();
        QCOMPARE(State.TipTimer, 2); // only Save takes the tip's choice
        // A value outside the dialog's fields, changed while it is open, has to survive Cancel. So
        // Cancel puts back only the setup fields, not a whole copy of State.
        State.DayTime = 1234;        // the tick went on meanwhile

        setup.cmdAnnuler->click();

        QVERIFY(!setup.isVisible());
        QCOMPARE(setup.result(), int(QDialog::Rejected));
    }
    COMPARE_SETTINGS(Live(), before);
    QCOMPARE(State.TipTimer, 2);
    QCOMPARE(State.DayTime, 1234);
    QCOMPARE(OpenDialogs, 0);
    // Cancel writes no record file.
    QVERIFY(!RecordFileExists());
}

void tst_Setup::saveStoresTipAndWritesRecord_data()
{
    // The tip option clicked, or -1 for none. Saving stores the clicked index plus one, so choice
    // 3 gives 4 and choice 0 gives 1.
    QTest::addColumn<int>("choice"); // -1: none selected
    QTest::addColumn<qint32>("tipBefore");
    QTest::addColumn<qint32>("tipAfter");
    QTest::newRow("Nothing") << 3 << 1 << 4;
    QTest::newRow("Session's timer") << 0 << 3 << 1;
    QTest::newRow("Month's timer") << 2 << 2 << 3;
    QTest::newRow("no change still saves") << -1 << 2 << 2;
    // With 9, no tip option is checked, and Save leaves the value as it was.
    QTest::newRow("none selected keeps an odd value") << -1 << 9 << 9;
}

void tst_Setup::saveStoresTipAndWritesRecord()
{
    QFETCH(int, choice);
    QFETCH(qint32, tipBefore);
    QFETCH(qint32, tipAfter);
    Put({"ON", "ON", "", "COM1"}, tipBefore);
    State.DayTime = 77;
    {
        frmSetup setup;
        setup.show();
        if (choice >= 0)
            setup.optTimer[choice]->click();
        setup.cmdEnregistrer->click();
        QVERIFY(!setup.isVisible());
        QCOMPARE(setup.result(), int(QDialog::Accepted));
    }
    QCOMPARE(State.TipTimer, tipAfter);
    // The empty AskOnConnect was repaired to OFF when the dialog was built, and Save keeps that.
    QCOMPARE(State.AskOnConnect, "OFF");

    QVERIFY(RecordFileExists());
    const StateRecord saved = SavedRecord();
    QCOMPARE(saved.TipTimer, tipAfter);
    QCOMPARE(saved.AskOnConnect, "OFF");
    QCOMPARE(saved.DayTime, 77);
    // The saved record equals the whole State, including DayTime 77, which the dialog never shows.
    QVERIFY(saved == State);
}

void tst_Setup::firstRunClosesOnlyThroughSave()
{
    Put({"ON", "ON", "", "COM1"}, 1);
    frmSetup setup;
    // The test disables Cancel itself, which is how a first-run window is set up here.
    setup.cmdAnnuler->setEnabled(false);
    setup.show();
    QVERIFY(QTest::qWaitForWindowActive(&setup));

    // With Cancel disabled, neither Escape nor close() can shut the window, and the settings keep
    // their repaired values.
    QTest::keyClick(&setup, Qt::Key_Escape);
    QVERIFY(setup.isVisible());
    QVERIFY(!setup.close());
    QVERIFY(setup.isVisible());
    COMPARE_SETTINGS(Live(), (SetupChoices{"ON", "ON", "OFF", "COM1"}));

    // Return still acts as Save: the dialog is accepted and the record file is written.
    QTest::keyClick(&setup, Qt::Key_Return);
    QVERIFY(!setup.isVisible());
    QCOMPARE(setup.result(), int(QDialog::Accepted));
    QVERIFY(RecordFileExists());
}

void tst_Setup::escapeAndCloseActAsCancelWhileEnabled()
{
    // Each pass builds its own dialog. Once Escape or close() closes it, the clicks on COM1 and
    // Toujours are undone.
    for (const bool byEscape : {true, false}) {
        Put({"ON", "ON", "ON", "COM2"}, 1);
        frmSetup setup;
        setup.show();
        QVERIFY(QTest::qWaitForWindowActive(&setup));
        setup.optCOM1->click();
        setup.optToujours->click();
        QCOMPARE(State.ComPort, "COM1");

        if (byEscape)
            QTest::keyClick(&setup, Qt::Key_Escape);
        else
            QVERIFY(setup.close());

        QVERIFY(!setup.isVisible());
        COMPARE_SETTINGS(Live(), (SetupChoices{"ON", "ON", "ON", "COM2"}));
    }
}

void tst_Setup::checkTheBlackBoxShowsViewer()
{
    PutFile(LogFilePath(CurrentLogName), "- 03-15-1996   21:04:10   21:34:55   30 min 45 sec.\r\n");
    Put({"ON", "ON", "OFF", "COM1"}, 1);
    frmSetup setup;
    setup.show();

    // The starting values are ones the checks reject. If the viewer never opened and the callback
    // never ran, the test fails.
    bool voirEnabledMeanwhile = true;
    int openMeanwhile = -1;
    int itemsShown = -1;
    ModalWatch watch;
    // The watch runs this while the viewer is open. It records the state of that moment, then
    // closes the viewer with OK.
    watch.Then<frmBlackBox>([&](frmBlackBox* viewer) {
        voirEnabledMeanwhile = setup.cmdVoir->isEnabled();
        openMeanwhile = OpenDialogs;
        itemsShown = viewer->lstLog->count();
        viewer->cmdOK->click();
    });
    setup.cmdVoir->click();

    // While the viewer was open, Voir was disabled and two dialogs were counted. The one log line
    // was listed. Afterwards Voir is enabled again, only Setup is counted, and it stays open.
    QVERIFY(!voirEnabledMeanwhile);
    QCOMPARE(openMeanwhile, 2);
    QCOMPARE(itemsShown, 1);
    QVERIFY(setup.cmdVoir->isEnabled());
    QCOMPARE(OpenDialogs, 1);
    QVERIFY(setup.isVisible());
}

void tst_Setup::eraseTheBlackBox_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("erased");
    QTest::newRow("Yes") << platform::IDYES << true;
    QTest::newRow("No") << platform::IDNO << false;
}

void tst_Setup::eraseTheBlackBox()
{
    QFETCH(int, answer);
    QFETCH(bool, erased);
    const QByteArray line = "- 03-15-1996   21:04:10   21:34:55   30 min 45 sec.\r\n";
    for (const QString& name : {CurrentLogName, OldLogName})
        PutFile(LogFilePath(name), line);
    Put({"ON", "ON", "OFF", "COM1"}, 1);
    frmSetup setup;
    setup.show();
    // The fake message box returns this queued answer to the confirmation.
    fake::QueueAnswer(answer);

    setup.cmdEffacer->click();

    // Exactly one box is shown, with this text, title and style, and one question beep.
    QCOMPARE(fake::ShownBoxes().size(), 1);
    QCOMPARE(fake::ShownBoxes().first().text, "Are you sure you want to erase the Black box ?");
    QCOMPARE(fake::ShownBoxes().first().title, "Erase");
    QCOMPARE(fake::ShownBoxes().first().style, 36);
    QCOMPARE(fake::Beeps(), QList<int>{platform::MB_ICONQUESTION});
    const QByteArray current = FileBytes(LogFilePath(CurrentLogName));
    QVERIFY(!current.isNull()); // emptied, never removed
    // Yes empties the current log and No leaves it as it was. The old log is never touched, and
    // Setup stays open either way.
    QCOMPARE(current, erased ? QByteArray("") : line);
    QCOMPARE(FileBytes(LogFilePath(OldLogName)), line);
    QVERIFY(setup.isVisible());
}

// At the first run Cancel is disabled, and looks it: its caption grey, etched in white, as
// the Windows style draws disabled text, where the enabled button's is black.
void tst_Setup::firstRunCancelIsDrawnDisabled()
{
    Put({"ON", "ON", "", "COM1"}, 1);
    frmSetup setup;
    setup.cmdAnnuler->setEnabled(false);
    setup.show();
    QVERIFY(QTest::qWaitForWindowExposed(&setup));
    // The same button is measured twice, disabled and then enabled, so only its state differs
    // between the two grabs.
    const auto [disabledDarkest, disabledLightest] = FaceGreys(setup.cmdAnnuler);
    setup.cmdAnnuler->setEnabled(true);
    const auto [enabledDarkest, enabledLightest] = FaceGreys(setup.cmdAnnuler);

    const int background = qGray(Colours::LightGrey.rgb());
    const int grey = qGray(Colours::Grey.rgb());
    // The text is smoothed into the face, so its darkest pixels come near its colour.
    QVERIFY2(enabledDarkest < 0x40, qPrintable(QString::number(enabledDarkest)));
    QCOMPARE(enabledLightest, background);
    QVERIFY2(disabledDarkest >= grey && disabledDarkest < background,
             qPrintable(QString::number(disabledDarkest)));
    QVERIFY2(disabledLightest > background, qPrintable(QString::number(disabledLightest)));
    // The enabled look is the one SetColours has always given: black on light grey.
    QCOMPARE(setup.cmdAnnuler->palette().color(QPalette::Active, QPalette::ButtonText), QColor(Qt::black));
    QCOMPARE(setup.cmdAnnuler->palette().color(QPalette::Active, QPalette::Button), Colours::LightGrey);
}

void tst_Setup::disabledTextIsGreyInEveryWindow_data()
{
    QTest::addColumn<WindowMaker>("make");
    // Each row builds a fresh window through a lambda, so the data table owns no widgets.
    QTest::newRow("frmSetup") << WindowMaker([] { return new frmSetup; });
    QTest::newRow("frmReset") << WindowMaker([] { return new frmReset; });
    QTest::newRow("frmTimeLimit") << WindowMaker([] { return new frmTimeLimit; });
    QTest::newRow("frmAjustement") << WindowMaker([] { return new frmAjustement; });
    QTest::newRow("frmAboutBox") << WindowMaker([] { return new frmAboutBox; });
    QTest::newRow("frmWarning") << WindowMaker([] { return new frmWarning(Warning::Day); });
    QTest::newRow("frmBlackBox") << WindowMaker([] {
        // An empty BlackBox.Log is written into the program folder before the viewer is built.
        PutProgramFile(QStringLiteral("BlackBox.Log"), QByteArray());
        return new frmBlackBox;
    });
    QTest::newRow("frmOrvane") << WindowMaker([] { return new frmOrvane; });
}

// Every control with a caption, in every window that SetColours paints: its own text colour
// while enabled (active window or not), grey when disabled.
void tst_Setup::disabledTextIsGreyInEveryWindow()
{
    QFETCH(WindowMaker, make);
    // The unique_ptr deletes the window when the test ends.
    const std::unique_ptr<QWidget> window(make());
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    // The window itself is checked along with its buttons, labels and group boxes; every other
    // child is skipped.
    widgets.prepend(window.get());
    QStringList wrong;
    int looked = 0;
    for (const QWidget* widget : widgets) {
        if (widget != window.get() && !qobject_cast<const QAbstractButton*>(widget) &&
            !qobject_cast<const QLabel*>(widget) && !qobject_cast<const QGroupBox*>(widget))
            continue;
        ++looked;
        const QPalette palette = widget->palette();
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
            const QColor enabled = palette.color(QPalette::Active, role);
            // For each text role, three things must hold: Disabled is exactly Grey, Active is not
            // Grey, and Inactive equals Active. Each failure is noted by object name and role
            // number, so one run lists all of them.
            if (palette.color(QPalette::Disabled, role) != Colours::Grey || enabled == Colours::Grey ||
                palette.color(QPalette::Inactive, role) != enabled)
                wrong << QStringLiteral("%1 (role %2)").arg(widget->objectName()).arg(int(role));
        }
    }
    // More than one widget must have been checked, so a window whose children were all skipped
    // cannot pass.
    QVERIFY(looked > 1);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
}

QTEST_MAIN(tst_Setup)
#include "tst_setup.moc"
