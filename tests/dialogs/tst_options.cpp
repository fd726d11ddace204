// SPDX-License-Identifier: MIT
// The Options window: what it opens with, changes that apply at once, Cancel that takes
// every one back (the autostart entry too), OK that writes Orvane.conf; where the menus
// offer it; and what the settings change in the main window's notifications.

#include "core/record.h"
#include "data/datacounts.h"
#include "data/datafile.h"
#include "dialogs/frmOptions.h"
#include "settings/xdgfolders.h"
#include "support/fixture.h"
#include "support/modalwatch.h"
#include "support/recordingview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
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

// The data limits' controls as the window names them, in Counter's order.
const QStringList LimitNames{QStringLiteral("Session"), QStringLiteral("Day"), QStringLiteral("Month")};

// A limit typed as the user types it: box ticked, figure, unit.
void TypeLimit(frmOptions& options, size_t counter, double figure, const QString& unit)
{
    if (!options.chkDataLimit[counter]->isChecked())
        options.chkDataLimit[counter]->click();
    options.cboDataLimitUnit[counter]->setCurrentText(unit);
    options.txtDataLimit[counter]->setValue(figure);
}

// Where a control stands in the window's client area.
QRect PlaceInWindow(const QWidget& window, const QWidget* control)
{
    return QRect(control->mapTo(&window, QPoint(0, 0)), control->size());
}

// Whether the user can reach the section without scrolling: the page whole in its view.
bool SectionWhole(const QScrollArea* section)
{
    return section->viewport()->width() >= section->widget()->width() &&
           section->viewport()->height() >= section->widget()->height();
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
    void earlyWarningBoxAndShares();
    void connectionChoices_data();
    void connectionChoices();
    void meteredChoiceOpensWhenTheInformationArrives();
    void portDevices();
    void billingDayWaitsForOK();
    void offeredByTheFileAndTrayMenus_data();
    void offeredByTheFileAndTrayMenus();
    void limitNotification_data();
    void limitNotification();
    void dataSectionOpensShowingTheSettings_data();
    void dataSectionOpensShowingTheSettings();
    void dataSettingsGoIntoOrvaneConfAsBytes();
    void dataOffWritesNoDataKey_data();
    void dataOffWritesNoDataKey();
    void dataWaitsForOK();
    void limitLeftAloneKeepsItsBytes();
    void monthDataCorrection();
    void monthDataSetWhileCountingStarts_data();
    void monthDataSetWhileCountingStarts();
    void fitsSmallScreens_data();
    void fitsSmallScreens();
    void resizedKeepsOkAndCancelInReach_data();
    void resizedKeepsOkAndCancelInReach();
    void dependentControlsOpenAsTheirBoxIsTicked_data();
    void dependentControlsOpenAsTheirBoxIsTicked();
    void interfaceThatCannotBeWatched_data();
    void interfaceThatCannotBeWatched();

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
    ResetDataGlobals();
}

void TstOptions::opensShowingTheSettings_data()
{
    QTest::addColumn<bool>("notifications");
    QTest::addColumn<QList<int>>("shares");
    QTest::addColumn<QByteArray>("userEntry");
    QTest::addColumn<bool>("systemEntry");
    QTest::addColumn<bool>("startAtLogin");
    QTest::addColumn<QString>("shown"); // the shares in their box

    QTest::newRow("defaults") << true << QList<int>{} << QByteArray() << false << false << "90";
    QTest::newRow("quiet, early at 75%, user entry")
        << false << QList<int>{75} << PlainEntry << false << true << "75";
    QTest::newRow("system entry, two shares")
        << true << QList<int>{50, 80} << QByteArray() << true << true << "50, 80";
    QTest::newRow("system entry hidden by the user's")
        << true << QList<int>{} << HiddenEntry << true << false << "90";
}

void TstOptions::opensShowingTheSettings()
{
    QFETCH(bool, notifications);
    QFETCH(QList<int>, shares);
    QFETCH(QByteArray, userEntry);
    QFETCH(bool, systemEntry);
    QFETCH(bool, startAtLogin);
    QFETCH(QString, shown);
    Options = {.notifications = notifications, .earlyWarnings = shares};
    PutEntry(folders->userEntry(), userEntry);
    if (systemEntry)
        PutEntry(folders->systemEntry(), PlainEntry);

    frmOptions options;
    QCOMPARE(options.windowTitle(), QStringLiteral("Options"));
    QCOMPARE(options.chkStartAtLogin->isChecked(), startAtLogin);
    QCOMPARE(options.chkNotifications->isChecked(), notifications);
    QCOMPARE(options.chkEarlyWarning->isChecked(), !shares.isEmpty());
    QCOMPARE(options.txtEarlyWarning->isEnabled(), !shares.isEmpty());
    QCOMPARE(options.txtEarlyWarning->text(), shown);
    QVERIFY(!options.chkProjectionNotice->isChecked());
    // Opening changes nothing.
    QCOMPARE(Options, (Settings{.notifications = notifications, .earlyWarnings = shares}));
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
    options.txtEarlyWarning->setText(QStringLiteral("95"));
    options.chkProjectionNotice->click();
    fake::SetInterfaceNames({QStringLiteral("eth0"), QStringLiteral("wwan0")});
    options.optInterface->click();
    options.cboInterface->setEditText(QStringLiteral("wwan0"));
    options.txtPort[2]->setText(QStringLiteral("/dev/ttyACM0"));
    emit options.txtPort[2]->editingFinished();
    options.spnBillingDay->setValue(20);
    QCOMPARE(Options,
             (Settings{.notifications = false,
                       .earlyWarnings = {95},
                       .projectionNotice = true,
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
                                .earlyWarnings = {90},
                                .detection = Detection::Metered,
                                .billingDay = 28}));
    QVERIFY(StartsAtLogin());
}

// The shares are offered at 90% the first time; unticking turns them off and keeps them in
// the box for the next tick; a box that holds no list of shares keeps OK from closing.
void TstOptions::earlyWarningBoxAndShares()
{
    frmOptions options;
    options.txtEarlyWarning->setText(QStringLiteral("70"));
    QCOMPARE(Options.earlyWarnings, QList<int>{});
    options.chkEarlyWarning->click();
    QCOMPARE(Options.earlyWarnings, QList<int>{70});
    options.txtEarlyWarning->setText(QStringLiteral("90, 50,80"));
    QCOMPARE(Options.earlyWarnings, (QList<int>{50, 80, 90}));
    options.chkEarlyWarning->click();
    QCOMPARE(Options.earlyWarnings, QList<int>{});
    QVERIFY(!options.txtEarlyWarning->isEnabled());
    options.chkEarlyWarning->click();
    QCOMPARE(Options.earlyWarnings, (QList<int>{50, 80, 90}));

    // Letters never get in; a share twice is no list and leaves the last good one.
    options.txtEarlyWarning->clear();
    QTest::keyClicks(options.txtEarlyWarning, QStringLiteral("6x0"));
    QCOMPARE(options.txtEarlyWarning->text(), QStringLiteral("60"));
    QCOMPARE(Options.earlyWarnings, QList<int>{60});
    options.txtEarlyWarning->setText(QStringLiteral("60, 60"));
    QCOMPARE(Options.earlyWarnings, QList<int>{60});
    options.cmdOK->click();
    QCOMPARE(options.result(), int(QDialog::Rejected));
    QCOMPARE(fake::ShownBoxes().size(), 1);
    QVERIFY(fake::ShownBoxes().front().text.contains(QStringLiteral("such as 50, 80, 90")));
    QVERIFY(ProgramFileBytes(ConfName).isNull());
    options.txtEarlyWarning->setText(QStringLiteral("60, 75"));
    options.cmdOK->click();
    QCOMPARE(options.result(), int(QDialog::Accepted));
    ResetSettingsGlobals();
    LoadSettings();
    QCOMPARE(Options.earlyWarnings, (QList<int>{60, 75}));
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
    QTest::newRow("no network information")
        << int(Detection::SerialPort) << false << "optSerialPort" << false;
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

void TstOptions::dataSectionOpensShowingTheSettings_data()
{
    QTest::addColumn<bool>("count");
    QTest::addColumn<QString>("interfaceName");
    QTest::addColumn<QList<qint64>>("limits");
    QTest::addColumn<QStringList>("interfacesOffered");
    QTest::addColumn<QStringList>("shownLimits"); // figure and unit, "" for a box unticked

    const QStringList present{QStringLiteral("Same as the detection"), QStringLiteral("eth0"),
                              QStringLiteral("ppp0")};
    QTest::newRow("defaults") << false << QString() << QList<qint64>{-1, -1, -1} << present
                              << QStringList{"", "", ""};
    QTest::newRow("counting ppp0, day and month limits")
        << true << "ppp0" << QList<qint64>{-1, 500 * BytesPerMB, 1'500'000'000} << present
        << QStringList{"", "500.00 MB", "1.50 GB"};
    // A modem's interface exists only while it is dialled: the setting stays offered.
    QTest::newRow("interface not there now")
        << true << "wwan0" << QList<qint64>{250 * BytesPerKB, -1, -1} << (present + QStringList{"wwan0"})
        << QStringList{"0.25 MB", "", ""};
}

void TstOptions::dataSectionOpensShowingTheSettings()
{
    QFETCH(bool, count);
    QFETCH(QString, interfaceName);
    QFETCH(QList<qint64>, limits);
    QFETCH(QStringList, interfacesOffered);
    QFETCH(QStringList, shownLimits);
    fake::SetInterfaceNames({QStringLiteral("eth0"), QStringLiteral("ppp0")});
    const DataSettings data{
        .count = count, .interfaceName = interfaceName, .limits = {limits[0], limits[1], limits[2]}};
    ApplyDataSettings(data);
    const Settings before = Options;

    frmOptions options;
    QCOMPARE(options.chkCountData->isChecked(), count);
    QStringList offered;
    for (int i = 0; i < options.cboDataInterface->count(); ++i)
        offered.append(options.cboDataInterface->itemText(i));
    QCOMPARE(offered, interfacesOffered);
    QCOMPARE(options.cboDataInterface->currentData().toString(), interfaceName);
    QCOMPARE(options.cboDataInterface->isEnabled(), count);
    for (size_t i = 0; i < 3; ++i) {
        const QString name = LimitNames[static_cast<qsizetype>(i)];
        QCOMPARE(options.chkDataLimit[i]->objectName(), QStringLiteral("chkData") + name);
        QCOMPARE(options.txtDataLimit[i]->objectName(), QStringLiteral("txtData") + name);
        QCOMPARE(options.cboDataLimitUnit[i]->objectName(), QStringLiteral("cboData%1Unit").arg(name));
        QVERIFY(!options.chkDataLimit[i]->accessibleName().isEmpty());
        const QString& shown = shownLimits[static_cast<qsizetype>(i)];
        QCOMPARE(options.chkDataLimit[i]->isChecked(), !shown.isEmpty());
        QCOMPARE(options.txtDataLimit[i]->isEnabled(), count && !shown.isEmpty());
        if (!shown.isEmpty())
            QCOMPARE(options.txtDataLimit[i]->text() + QLatin1Char(' ') +
                         options.cboDataLimitUnit[i]->currentText(),
                     shown);
    }
    // Only counts that are there can be corrected.
    QCOMPARE(options.cmdSetMonthData->isEnabled(), count);
    QCOMPARE(options.txtMonthData->isEnabled(), count);
    // Opening changes nothing.
    QCOMPARE(Options, before);
    QVERIFY(ProgramFileBytes(ConfName).isNull());
}

// Counting ticked, an interface chosen, two limits typed: OK starts counting and writes the
// limits in bytes; the settings read back are the ones chosen.
void TstOptions::dataSettingsGoIntoOrvaneConfAsBytes()
{
    fake::SetInterfaceNames({QStringLiteral("eth0"), QStringLiteral("ppp0")});
    RecordingView view;
    frmOptions options;
    options.chkCountData->click();
    options.cboDataInterface->setCurrentText(QStringLiteral("ppp0"));
    TypeLimit(options, 0, 250, QStringLiteral("MB"));
    TypeLimit(options, 2, 1.5, QStringLiteral("GB"));
    TypeLimit(options, 1, 2, QStringLiteral("GB"));
    options.chkDataLimit[1]->click(); // and the day's taken back

    options.cmdOK->click();

    const DataSettings chosen{.count = true,
                              .interfaceName = QStringLiteral("ppp0"),
                              .limits = {250 * BytesPerMB, NoDataLimit, 1'500'000'000}};
    QCOMPARE(Options.data, chosen);
    QVERIFY(DataCounting());
    QVERIFY(view.dataChanges > 0);
    const QString conf = QString::fromUtf8(ProgramFileBytes(ConfName));
    for (const char* line :
         {"[Data]", "Count=true", "Interface=ppp0", "SessionLimit=250000000", "MonthLimit=1500000000"})
        QVERIFY2(conf.contains(QLatin1String(line) + QLatin1Char('\n')), line);
    QVERIFY(!conf.contains(QStringLiteral("DayLimit")));
    ResetSettingsGlobals();
    LoadSettings();
    QCOMPARE(Options.data, chosen);
}

void TstOptions::dataOffWritesNoDataKey_data()
{
    QTest::addColumn<bool>("tickedAndUnticked");
    QTest::newRow("data section untouched") << false;
    QTest::newRow("counting ticked, then unticked") << true;
}

// A user who does not count data finds nothing of it in Orvane.conf nor a data file.
void TstOptions::dataOffWritesNoDataKey()
{
    QFETCH(bool, tickedAndUnticked);
    frmOptions options;
    options.chkNotifications->click();
    if (tickedAndUnticked) {
        options.chkCountData->click();
        TypeLimit(options, 2, 10, QStringLiteral("GB"));
        options.chkCountData->click();
    }
    QVERIFY(!options.chkDataLimit[2]->isEnabled());

    options.cmdOK->click();

    const QByteArray conf = ProgramFileBytes(ConfName);
    QVERIFY(conf.contains("Notifications=false"));
    QVERIFY2(!conf.contains("Data"), conf.constData());
    QCOMPARE(Options.data, DataSettings{});
    QVERIFY(!DataCounting());
    QVERIFY(!QFile::exists(DataFilePath()));
}

// Counting starts only with OK: Cancel leaves it off, and nothing is read or written.
void TstOptions::dataWaitsForOK()
{
    frmOptions options;
    options.chkCountData->click();
    TypeLimit(options, 1, 300, QStringLiteral("MB"));
    QCOMPARE(Options.data, DataSettings{});
    QVERIFY(!DataCounting());

    options.cmdCancel->click();

    QCOMPARE(Options.data, DataSettings{});
    QVERIFY(!DataCounting());
    QVERIFY(ProgramFileBytes(ConfName).isNull());
    QVERIFY(!QFile::exists(DataFilePath()));
}

// A limit written by hand to the byte shows rounded in its box; OK without touching it keeps
// the byte count, while a figure typed is taken as shown.
void TstOptions::limitLeftAloneKeepsItsBytes()
{
    PutProgramFile(ConfName, "[Data]\nCount=true\nDayLimit=123456789\nMonthLimit=987654321\n");
    LoadSettings();
    ApplyDataSettings(Options.data);
    frmOptions options;
    QCOMPARE(options.txtDataLimit[1]->text(), QStringLiteral("123.46"));
    options.txtDataLimit[2]->setValue(900);

    options.cmdOK->click();

    ResetSettingsGlobals();
    LoadSettings();
    QCOMPARE(Options.data.limits, (std::array<qint64, 3>{NoDataLimit, 123456789, 900 * BytesPerMB}));
}

// The month's bytes take the provider's figure at once, are saved, and the windows are told;
// received and sent keep their shares.
void TstOptions::monthDataCorrection()
{
    ApplyDataSettings({.count = true});
    Data.monthTotal = {300 * BytesPerMB, 100 * BytesPerMB};
    RecordingView view;
    frmOptions options;
    QCOMPARE(options.txtMonthData->text() + QLatin1Char(' ') + options.cboMonthDataUnit->currentText(),
             QStringLiteral("400.00 MB"));
    QCOMPARE(options.cmdSetMonthData->accessibleName(), QStringLiteral("Set the month's data used"));

    options.cboMonthDataUnit->setCurrentText(QStringLiteral("GB"));
    options.txtMonthData->setValue(2);
    QCOMPARE(DataOf(Counter::Month).Total(), 400 * BytesPerMB);
    options.cmdSetMonthData->click();

    QCOMPARE(DataOf(Counter::Month), (DataBytes{1'500'000'000, 500'000'000}));
    QCOMPARE(view.dataChanges, 1);
    QVERIFY(FileBytes(DataFilePath()).contains(" 1500000000 500000000"));
    // An action, not a setting: Cancel leaves it done.
    options.cmdCancel->click();
    QCOMPARE(DataOf(Counter::Month).Total(), 2 * BytesPerGB);
}

void TstOptions::monthDataSetWhileCountingStarts_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK starts counting from the figure") << true;
    QTest::newRow("Cancel: nothing counted, nothing written") << false;
}

// The provider's figure can be set in the same visit that switches counting on: it waits for
// the OK that starts counting, and the window says so.
void TstOptions::monthDataSetWhileCountingStarts()
{
    QFETCH(bool, ok);
    frmOptions options;
    options.show();
    options.lstSections->setCurrentRow(frmOptions::DataSection);
    QVERIFY(!options.cmdSetMonthData->isEnabled());
    options.chkCountData->click();
    QVERIFY(options.cmdSetMonthData->isEnabled());
    options.cboMonthDataUnit->setCurrentText(QStringLiteral("GB"));
    options.txtMonthData->setValue(3);
    QVERIFY(!options.lblMonthDataPending->isVisible());
    options.cmdSetMonthData->click();
    QVERIFY(options.lblMonthDataPending->isVisible());
    QVERIFY(!DataCounting());
    QVERIFY(!QFile::exists(DataFilePath()));

    (ok ? options.cmdOK : options.cmdCancel)->click();

    QCOMPARE(DataCounting(), ok);
    if (ok) {
        QCOMPARE(DataOf(Counter::Month).Total(), 3 * BytesPerGB);
        QVERIFY(FileBytes(DataFilePath()).contains(" 3000000000 0"));
    } else {
        QVERIFY(!QFile::exists(DataFilePath()));
    }
}

void TstOptions::fitsSmallScreens_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<bool>("sectionsWhole");
    QTest::newRow("1280x720") << QSize(1280, 720) << true;
    QTest::newRow("1366x768") << QSize(1366, 768) << true;
    QTest::newRow("1024x600") << QSize(1024, 600) << true;
    // Smaller than any section: the window keeps within the screen, and the sections scroll.
    QTest::newRow("640x300") << QSize(640, 300) << false;
}

// At 1x, with a panel of 48 pixels taken from the screen, the window and a window manager's
// frame and title bar around it fit; OK and Cancel are in the window, and each section shows whole where the
// screen has room for it.
void TstOptions::fitsSmallScreens()
{
    QFETCH(QSize, screen);
    QFETCH(bool, sectionsWhole);
    constexpr int Panel = 48;
    constexpr int Frame = 8;
    constexpr int TitleBar = 32;
    const QRect area(0, Panel, screen.width(), screen.height() - Panel);
    frmOptions options;
    options.FitWithin(area);
    options.show();
    QVERIFY(QTest::qWaitForWindowExposed(&options));

    // A window's position is its frame's; the frame surrounds the client area.
    const QRect framed(options.pos(), options.size() + QSize(2 * Frame, TitleBar + Frame));
    QVERIFY2(area.contains(framed), qPrintable(QStringLiteral("%1x%2 at %3,%4")
                                                   .arg(framed.width())
                                                   .arg(framed.height())
                                                   .arg(framed.x())
                                                   .arg(framed.y())));
    for (const QPushButton* button : {options.cmdOK, options.cmdCancel}) {
        QVERIFY(button->isVisible());
        QVERIFY(options.rect().contains(PlaceInWindow(options, button)));
    }
    for (int section = 0; section < frmOptions::SectionCount; ++section) {
        options.lstSections->setCurrentRow(section);
        QCOMPARE(options.stkSections->currentWidget(), options.scrSection[section]);
        QCoreApplication::processEvents();
        QCOMPARE(SectionWhole(options.scrSection[section]), sectionsWhole);
    }
    if (!sectionsWhole) {
        // What does not show can be scrolled to: the limits' choice at the foot of its section.
        options.lstSections->setCurrentRow(frmOptions::DataSection);
        QScrollBar* bar = options.scrSection[frmOptions::DataSection]->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        const QRect seen = options.scrSection[frmOptions::DataSection]->viewport()->rect();
        const QWidget* atLimit = options.findChild<QWidget*>(QStringLiteral("cboAtLimit"));
        QVERIFY(seen.contains(
            QRect(atLimit->mapTo(options.scrSection[frmOptions::DataSection]->viewport(), QPoint(0, 0)),
                  atLimit->size())));
    }
}

void TstOptions::resizedKeepsOkAndCancelInReach_data()
{
    QTest::addColumn<QSize>("grownBy");
    QTest::newRow("wider and taller") << QSize(300, 200);
    QTest::newRow("as small as it goes") << QSize(-2000, -2000);
}

// The window takes the size the user drags it to, down to a least one; OK and Cancel keep to
// its bottom right corner and the list of sections and the section take the rest.
void TstOptions::resizedKeepsOkAndCancelInReach()
{
    QFETCH(QSize, grownBy);
    frmOptions options;
    options.show();
    QVERIFY(QTest::qWaitForWindowExposed(&options));
    QVERIFY(options.minimumWidth() < options.maximumWidth());
    QVERIFY(options.minimumHeight() < options.maximumHeight());
    const QSize before = options.size();
    const QSize wanted = (before + grownBy).expandedTo(options.minimumSize());

    options.resize(before + grownBy);
    QTRY_COMPARE(options.size(), wanted);

    QVERIFY(options.minimumSize().width() < before.width());
    QVERIFY(options.minimumSize().height() < before.height());
    const QRect ok = PlaceInWindow(options, options.cmdOK);
    const QRect cancel = PlaceInWindow(options, options.cmdCancel);
    for (const QRect& button : {ok, cancel}) {
        QVERIFY(options.rect().contains(button));
        QVERIFY(options.height() - button.bottom() < 20);
    }
    QVERIFY(ok.right() < cancel.left());
    QVERIFY(options.width() - cancel.right() < 40);
    const QRect section = PlaceInWindow(options, options.stkSections);
    QVERIFY(section.bottom() < ok.top());
    QVERIFY(options.width() - section.right() <= 2);
    QVERIFY(PlaceInWindow(options, options.lstSections).right() < section.left());
}

void TstOptions::dependentControlsOpenAsTheirBoxIsTicked_data()
{
    QTest::addColumn<QStringList>("ticked"); // before the box whose controls are looked at
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("dependents");

    QTest::newRow("count data") << QStringList{} << "chkCountData"
                                << QStringList{"lblDataInterface", "cboDataInterface", "chkDataSession",
                                               "chkDataDay",       "chkDataMonth",     "lblMonthData",
                                               "txtMonthData",     "cboMonthDataUnit", "cmdSetMonthData"};
    QTest::newRow("a session data limit") << QStringList{"chkCountData"} << "chkDataSession"
                                          << QStringList{"txtDataSession", "cboDataSessionUnit"};
    QTest::newRow("a month data limit")
        << QStringList{"chkCountData"} << "chkDataMonth" << QStringList{"txtDataMonth", "cboDataMonthUnit"};
    QTest::newRow("early warnings") << QStringList{} << "chkEarlyWarning" << QStringList{"txtEarlyWarning"};
}

// What a box governs is usable the moment it is ticked, in the same visit, and greyed again
// the moment it is unticked; nothing waits for OK and a second visit.
void TstOptions::dependentControlsOpenAsTheirBoxIsTicked()
{
    QFETCH(QStringList, ticked);
    QFETCH(QString, box);
    QFETCH(QStringList, dependents);
    frmOptions options;
    options.show();
    for (const QString& name : ticked)
        options.findChild<QCheckBox*>(name)->click();
    auto* governing = options.findChild<QCheckBox*>(box);
    QVERIFY(governing && !governing->isChecked() && governing->isEnabled());
    const auto enabled = [&options, &dependents] {
        QStringList which;
        for (const QString& name : dependents) {
            const auto* control = options.findChild<QWidget*>(name);
            if (control == nullptr)
                return QStringList{QStringLiteral("no ") + name};
            if (control->isEnabled())
                which.append(name);
        }
        return which;
    };
    QCOMPARE(enabled(), QStringList{});

    governing->click();
    QCOMPARE(enabled(), dependents);
    governing->click();
    QCOMPARE(enabled(), QStringList{});
}

void TstOptions::interfaceThatCannotBeWatched_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("reason"); // empty: taken

    QTest::newRow("none chosen") << ""
                                 << "Choose the network interface to watch.";
    QTest::newRow("blanks") << "  "
                            << "Choose the network interface to watch.";
    QTest::newRow("not on this machine") << "wwan7"
                                         << "This machine has no network interface wwan7.";
    QTest::newRow("half typed") << "wwa"
                                << "This machine has no network interface wwa.";
    QTest::newRow("on this machine") << "wwan0"
                                     << "";
    // pppd makes it only as the modem connects.
    QTest::newRow("a dial-up link between calls") << "ppp0"
                                                  << "";
    QTest::newRow("no dial-up link's name") << "pppoe"
                                            << "This machine has no network interface pppoe.";
}

// An interface that cannot be watched is said beside its box as soon as the choice is ticked;
// the choice is not taken (the modem's detection goes on meanwhile), and OK brings the user
// back to it instead of closing.
void TstOptions::interfaceThatCannotBeWatched()
{
    QFETCH(QString, typed);
    QFETCH(QString, reason);
    fake::SetInterfaceNames({QStringLiteral("eth0"), QStringLiteral("wwan0")});
    frmOptions options;
    options.show();
    options.cboInterface->setEditText(typed);
    QVERIFY(!options.lblInterfaceReason->isVisible());
    options.optInterface->click();

    QCOMPARE(options.lblInterfaceReason->isVisible(), !reason.isEmpty());
    QCOMPARE(options.lblInterfaceReason->text(), reason);
    QCOMPARE(Options.detection, reason.isEmpty() ? Detection::Interface : Detection::SerialPort);
    options.lstSections->setCurrentRow(frmOptions::DataSection);
    options.cmdOK->click();

    QCOMPARE(options.result(), int(reason.isEmpty() ? QDialog::Accepted : QDialog::Rejected));
    QCOMPARE(ProgramFileBytes(ConfName).isNull(), !reason.isEmpty());
    if (reason.isEmpty()) {
        ResetSettingsGlobals();
        LoadSettings();
        QCOMPARE(Options.detection, Detection::Interface);
        QCOMPARE(Options.interfaceName, typed);
        return;
    }
    QCOMPARE(options.lstSections->currentRow(), int(frmOptions::ConnectionSection));
    QVERIFY(options.lblInterfaceReason->isVisible());
    QCOMPARE(options.focusWidget(), options.cboInterface);
    // Choosing another source takes the reason away and lets OK close.
    options.optSerialPort->click();
    QVERIFY(!options.lblInterfaceReason->isVisible());
    options.cmdOK->click();
    QCOMPARE(options.result(), int(QDialog::Accepted));
    QCOMPARE(Options.detection, Detection::SerialPort);
}

QTEST_MAIN(TstOptions)
#include "tst_options.moc"
