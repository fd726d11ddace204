// The Options window: what it opens with, changes that apply at once, Cancel that takes
// every one back (the autostart entry too), OK that writes Orvane.conf; where the menus
// offer it; and what the settings change in the main window's notifications.

#include "dialogs/frmOptions.h"
#include "settings/xdgfolders.h"
#include "support/fixture.h"
#include "support/modalwatch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <memory>

namespace {

const QString ConfName = QStringLiteral("Orvane.conf");

void PutConf(bool notifications, int percent)
{
    PutProgramFile(ConfName, QStringLiteral("[Options]\nNotifications=%1\nEarlyWarningPercent=%2\n")
                                 .arg(notifications ? "true" : "false")
                                 .arg(percent)
                                 .toUtf8());
}

} // namespace

class TstOptions : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensShowingTheSettings_data();
    void opensShowingTheSettings();
    void cancelTakesEverythingBack_data();
    void cancelTakesEverythingBack();
    void okWritesOrvaneConf();
    void earlyWarningBoxAndShare();
    void connectionChoices_data();
    void connectionChoices();
    void meteredChoiceOpensWhenTheInformationArrives();
    void portDevices();
    void billingDayWaitsForOK();
    void offeredByTheFileAndTrayMenus_data();
    void offeredByTheFileAndTrayMenus();
    void limitNotification_data();
    void limitNotification();

private:
    std::unique_ptr<XdgFolders> folders;
};

void TstOptions::init()
{
    ResetAllGlobals();
    ResetSettingsGlobals();
    folders = std::make_unique<XdgFolders>();
}

void TstOptions::cleanup()
{
    folders.reset();
    ResetSettingsGlobals();
}

void TstOptions::opensShowingTheSettings_data()
{
    QTest::addColumn<bool>("notifications");
    QTest::addColumn<int>("percent");
    QTest::addColumn<QByteArray>("userEntry");
    QTest::addColumn<bool>("systemEntry");
    QTest::addColumn<bool>("startAtLogin");
    QTest::addColumn<int>("shown"); // the share in the spin box

    QTest::newRow("defaults") << true << 0 << QByteArray() << false << false << 90;
    QTest::newRow("quiet, early at 75%, user entry") << false << 75 << PlainEntry << false << true << 75;
    QTest::newRow("system entry") << true << 50 << QByteArray() << true << true << 50;
    QTest::newRow("system entry hidden by the user's") << true << 0 << HiddenEntry << true << false << 90;
}

void TstOptions::opensShowingTheSettings()
{
    QFETCH(bool, notifications);
    QFETCH(int, percent);
    QFETCH(QByteArray, userEntry);
    QFETCH(bool, systemEntry);
    QFETCH(bool, startAtLogin);
    QFETCH(int, shown);
    Options = {.notifications = notifications, .earlyWarningPercent = percent};
    PutEntry(folders->userEntry(), userEntry);
    if (systemEntry)
        PutEntry(folders->systemEntry(), PlainEntry);

    frmOptions options;
    QCOMPARE(options.windowTitle(), QStringLiteral("Options"));
    QCOMPARE(options.chkStartAtLogin->isChecked(), startAtLogin);
    QCOMPARE(options.chkNotifications->isChecked(), notifications);
    QCOMPARE(options.chkEarlyWarning->isChecked(), percent != 0);
    QCOMPARE(options.spnEarlyWarning->isEnabled(), percent != 0);
    QCOMPARE(options.spnEarlyWarning->value(), shown);
    // Opening changes nothing.
    QCOMPARE(Options, (Settings{.notifications = notifications, .earlyWarningPercent = percent}));
    QCOMPARE(FileBytes(folders->userEntry()), userEntry);
    QVERIFY(ProgramFileBytes(ConfName).isNull());
}

void TstOptions::cancelTakesEverythingBack_data()
{
    QTest::addColumn<QByteArray>("userEntry");
    QTest::addColumn<bool>("systemEntry");
    QTest::addColumn<bool>("byEscape");

    QTest::newRow("no entry") << QByteArray() << false << false;
    QTest::newRow("the user's own entry, kept byte for byte")
        << QByteArray("[Desktop Entry]\nType=Application\nExec=orvane /C\nX-Mine=1\n") << false << false;
    QTest::newRow("system entry") << QByteArray() << true << false;
    QTest::newRow("hidden over the system's") << HiddenEntry << true << false;
    QTest::newRow("Esc") << PlainEntry << false << true;
}

// Every control changed (each change applies at once), then Cancel: all as it was.
void TstOptions::cancelTakesEverythingBack()
{
    QFETCH(QByteArray, userEntry);
    QFETCH(bool, systemEntry);
    QFETCH(bool, byEscape);
    PutEntry(folders->userEntry(), userEntry);
    if (systemEntry)
        PutEntry(folders->systemEntry(), PlainEntry);
    PutConf(true, 60);
    const QByteArray conf = ProgramFileBytes(ConfName);
    LoadSettings();
    const Settings before = Options;
    const bool started = StartsAtLogin();

    frmOptions options;
    options.chkStartAtLogin->click();
    QCOMPARE(StartsAtLogin(), !started);
    options.chkNotifications->click();
    options.chkEarlyWarning->click();
    options.chkEarlyWarning->click();
    options.spnEarlyWarning->setValue(95);
    options.optInterface->click();
    options.cboInterface->setEditText(QStringLiteral("wwan0"));
    options.txtPort[2]->setText(QStringLiteral("/dev/ttyACM0"));
    emit options.txtPort[2]->editingFinished();
    options.spnBillingDay->setValue(20);
    QCOMPARE(Options, (Settings{.notifications = false,
                                .earlyWarningPercent = 95,
                                .detection = Detection::Interface,
                                .interfaceName = QStringLiteral("wwan0"),
                                .portDevices = {QString(), QString(), QStringLiteral("/dev/ttyACM0"), QString()}}));
    QCOMPARE(platform::PortDevice(3).device, QStringLiteral("/dev/ttyACM0"));

    if (byEscape)
        QTest::keyClick(&options, Qt::Key_Escape);
    else
        options.cmdCancel->click();
    QCOMPARE(options.result(), int(QDialog::Rejected));
    QCOMPARE(Options, before);
    QCOMPARE(platform::PortDevice(3).device, QStringLiteral("/dev/ttyS2"));
    QCOMPARE(StartsAtLogin(), started);
    QCOMPARE(FileBytes(folders->userEntry()), userEntry);
    QCOMPARE(ProgramFileBytes(ConfName), conf);
}

void TstOptions::okWritesOrvaneConf()
{
    fake::SetMeteredAvailable(true);
    frmOptions options;
    options.chkStartAtLogin->click();
    options.chkNotifications->click();
    options.chkEarlyWarning->click();
    options.optMetered->click();
    options.spnBillingDay->setValue(28);
    QVERIFY(ProgramFileBytes(ConfName).isNull());

    options.cmdOK->click();
    QCOMPARE(options.result(), int(QDialog::Accepted));
    ResetSettingsGlobals();
    LoadSettings();
    QCOMPARE(Options, (Settings{.notifications = false,
                                .earlyWarningPercent = 90,
                                .detection = Detection::Metered,
                                .billingDay = 28}));
    QVERIFY(StartsAtLogin());
}

// The share is offered at 90% the first time; unticking turns it off and keeps the share
// in the box for the next tick.
void TstOptions::earlyWarningBoxAndShare()
{
    frmOptions options;
    QCOMPARE(options.spnEarlyWarning->minimum(), 50);
    QCOMPARE(options.spnEarlyWarning->maximum(), 99);
    options.spnEarlyWarning->setValue(70);
    QCOMPARE(Options.earlyWarningPercent, 0);
    options.chkEarlyWarning->click();
    QCOMPARE(Options.earlyWarningPercent, 70);
    options.spnEarlyWarning->setValue(55);
    QCOMPARE(Options.earlyWarningPercent, 55);
    options.chkEarlyWarning->click();
    QCOMPARE(Options.earlyWarningPercent, 0);
    QVERIFY(!options.spnEarlyWarning->isEnabled());
    options.chkEarlyWarning->click();
    QCOMPARE(Options.earlyWarningPercent, 55);
}

void TstOptions::connectionChoices_data()
{
    QTest::addColumn<int>("detection");
    QTest::addColumn<bool>("meteredInfo");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<bool>("meteredOffered");

    QTest::newRow("serial port") << int(Detection::SerialPort) << true << "optSerialPort" << true;
    QTest::newRow("interface") << int(Detection::Interface) << true << "optInterface" << true;
    QTest::newRow("metered") << int(Detection::Metered) << true << "optMetered" << true;
    QTest::newRow("no network information") << int(Detection::SerialPort) << false << "optSerialPort" << false;
    // Shown while it is the setting, so the window never changes it unseen.
    QTest::newRow("metered, no network information any more")
        << int(Detection::Metered) << false << "optMetered" << true;
}

// One choice is ticked; the metered one is offered only where the system can tell, and the
// window says why when it cannot.
void TstOptions::connectionChoices()
{
    QFETCH(int, detection);
    QFETCH(bool, meteredInfo);
    QFETCH(QString, checked);
    QFETCH(bool, meteredOffered);
    fake::SetMeteredAvailable(meteredInfo);
    fake::SetInterfaceNames({QStringLiteral("eth0"), QStringLiteral("ppp0")});
    Options.detection = Detection(detection);
    Options.interfaceName = QStringLiteral("ppp0");

    frmOptions options;
    options.show();
    for (QRadioButton* choice : {options.optSerialPort, options.optInterface, options.optMetered})
        QCOMPARE(choice->isChecked(), choice->objectName() == checked);
    QCOMPARE(options.optMetered->isEnabled(), meteredOffered);
    QCOMPARE(options.lblMetered->isVisible(), !meteredInfo);
    QCOMPARE(options.cboInterface->count(), 2);
    QCOMPARE(options.cboInterface->currentText(), QStringLiteral("ppp0"));
    QCOMPARE(int(Options.detection), detection);
}

// The network information service answers in its own time: a window opened before it did
// offers the choice as soon as it has, without being opened again.
void TstOptions::meteredChoiceOpensWhenTheInformationArrives()
{
    frmOptions options;
    options.show();
    QVERIFY(!options.optMetered->isEnabled());
    QVERIFY(options.lblMetered->isVisible());

    fake::SetMeteredAvailable(true);
    QTRY_VERIFY(options.optMetered->isEnabled());
    QVERIFY(!options.lblMetered->isVisible());
    QCOMPARE(Options.detection, Detection::SerialPort);
}

// Each port shows its device; one the environment sets cannot be changed here, and the
// window says so. A device that is no full path is not taken.
void TstOptions::portDevices()
{
    fake::SetEnvironmentPortDevice(2, QStringLiteral("/dev/ttyUSB9"));
    Options.portDevices[0] = QStringLiteral("/dev/rfcomm0");
    ApplySettings();

    frmOptions options;
    QCOMPARE(options.txtPort[0]->text(), QStringLiteral("/dev/rfcomm0"));
    QCOMPARE(options.txtPort[1]->text(), QStringLiteral("/dev/ttyUSB9"));
    QVERIFY(options.txtPort[1]->isReadOnly());
    QVERIFY(!options.txtPort[0]->isReadOnly());
    QCOMPARE(options.txtPort[3]->placeholderText(), QStringLiteral("/dev/ttyS3"));
    QVERIFY(options.lblPortEnvironment->text().contains(QStringLiteral("ORVANE_COM2")));
    QVERIFY(!options.lblPortEnvironment->text().contains(QStringLiteral("ORVANE_COM1")));

    QTest::keyClicks(options.txtPort[3], QStringLiteral("ttyUSB0"));
    emit options.txtPort[3]->editingFinished();
    QCOMPARE(platform::PortDevice(4).device, QStringLiteral("/dev/ttyS3"));
    options.txtPort[3]->setText(QStringLiteral("/dev/ttyUSB0"));
    emit options.txtPort[3]->editingFinished();
    QCOMPARE(platform::PortDevice(4).device, QStringLiteral("/dev/ttyUSB0"));
    options.txtPort[0]->clear();
    emit options.txtPort[0]->editingFinished();
    QCOMPARE(platform::PortDevice(1).device, QStringLiteral("/dev/ttyS0"));
}

// A month turned by a billing day tried on the way could not be taken back by Cancel.
void TstOptions::billingDayWaitsForOK()
{
    frmOptions options;
    QCOMPARE(options.spnBillingDay->minimum(), 1);
    QCOMPARE(options.spnBillingDay->maximum(), 28);
    options.spnBillingDay->setValue(12);
    QCOMPARE(Options.billingDay, 1);
    options.cmdOK->click();
    QCOMPARE(Options.billingDay, 12);
}

void TstOptions::offeredByTheFileAndTrayMenus_data()
{
    QTest::addColumn<bool>("fromTray");
    QTest::newRow("File menu") << false;
    QTest::newRow("tray menu") << true;
}

// Options... sits after History... and above Quit, in both menus; it opens the window.
void TstOptions::offeredByTheFileAndTrayMenus()
{
    QFETCH(bool, fromTray);
    WriteRecordFile(SetUpRecord());
    frmOrvane window;
    QCOMPARE(window.Form_Load({QStringLiteral("/C")}), LoadResult::Running);
    QMenu* menu = fromTray ? fake::TrayMenu() : window.mnuFichier;
    QVERIFY(menu);
    const QList<QAction*> actions = menu->actions();
    QCOMPARE(actions.indexOf(window.mnuOptions), actions.indexOf(window.mnuHistory) + 1);
    QVERIFY(actions.indexOf(window.mnuOptions) < actions.indexOf(window.mnuQuit));
    QCOMPARE(window.mnuOptions->text(), QStringLiteral("&Options..."));

    ModalWatch watch;
    bool changed = false;
    watch.Then<frmOptions>([&changed](frmOptions* options) {
        options->chkNotifications->click();
        changed = !Options.notifications;
        options->cmdCancel->click();
    });
    window.mnuOptions->trigger();
    QTRY_COMPARE(watch.seen, QStringList{QStringLiteral("frmOptions")});
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY(changed);
    QVERIFY(Options.notifications);
}

void TstOptions::limitNotification_data()
{
    QTest::addColumn<bool>("notifications");
    QTest::addColumn<int>("percent");
    QTest::addColumn<QStringList>("summaries");

    const QString limit = QStringLiteral("You have reached your maximum connect time for this session!");
    QTest::newRow("as before") << true << 0 << QStringList{limit};
    QTest::newRow("notifications off") << false << 0 << QStringList{};
    QTest::newRow("early warning") << true << 90
                                   << QStringList{QStringLiteral("Orvane: 90% of the session limit"), limit};
    QTest::newRow("early warning, limit's notification off")
        << false << 50 << QStringList{QStringLiteral("Orvane: 50% of the session limit")};
}

// A one-minute session limit: the early warning is a notification only; the limit opens its
// window whatever the notifications setting, and tells the desktop only when it is on.
void TstOptions::limitNotification()
{
    QFETCH(bool, notifications);
    QFETCH(int, percent);
    QFETCH(QStringList, summaries);
    StateRecord record = SetUpRecord();
    record.SessionLimit = 60;
    WriteRecordFile(record);
    PutConf(notifications, percent);
    frmOrvane window;
    QCOMPARE(window.Form_Load({QStringLiteral("/C")}), LoadResult::Running);
    RunFirstPortCheck();

    while (!OpenWarningWindow(Warning::Session) && SessionTime < 120) {
        fake::AdvanceMs(1000);
        AccountingTick();
    }
    QVERIFY(OpenWarningWindow(Warning::Session));
    QStringList shown;
    for (const fake::Notification& notification : fake::Notifications())
        shown.append(notification.summary);
    QCOMPARE(shown, summaries);
    if (percent == 90)
        QCOMPARE(fake::Notifications().first().body, QStringLiteral("Session 00:00:54 of 00:01:00"));
    ResetWarnings();
}

QTEST_MAIN(TstOptions)
#include "tst_options.moc"
