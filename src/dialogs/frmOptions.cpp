// SPDX-License-Identifier: MIT
#include "dialogs/frmOptions.h"

#include "core/counterview.h"
#include "core/record.h"
#include "core/waiting.h"
#include "data/datacounts.h"
#include "data/datafile.h"
#include "dialogs/optionsatlimit.h"
#include "dialogs/optionscontrols.h"
#include "display/classiclook.h"
#include "display/twips.h"
#include "platform/platform.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStringList>
#include <QTimer>

#include <algorithm>

namespace {

const QString DialogFont = QStringLiteral("MS Sans Serif");

constexpr int WindowWidth = 6600;
constexpr int FrameWidth = WindowWidth - 2 * 135;
constexpr int LineWidth = FrameWidth - 2 * 240;
// Where the frames and the buttons stand, top to bottom.
constexpr int ConnectionTop = 120;
constexpr int ConnectionHeight = 2760;
constexpr int MonthTop = ConnectionTop + ConnectionHeight + 120;
constexpr int LoginTop = MonthTop + 795;
constexpr int NotificationsTop = LoginTop + 795;
constexpr int NotificationsHeight = 1440;
constexpr int DataTop = NotificationsTop + NotificationsHeight + 120;
constexpr int DataHeight = 2700;
constexpr int AtLimitTop = DataTop + DataHeight + 120;
constexpr int ButtonsTop = AtLimitTop + AtLimitChoice::Height + 120;
constexpr int WindowHeight = ButtonsTop + 420;

// How often an open window looks whether the network information service has answered.
constexpr int MeteredInfoLookMs = 500;

// What the kernel takes as an interface's name, and a device's full path.
const QRegularExpression InterfaceNameShape(QStringLiteral("[^/:\\s]{0,15}"));
const QRegularExpression DevicePathShape(QStringLiteral("(/\\S*)?"));
// What the early-warning field takes as it is typed; whether it is a list of shares is
// looked at when it changes.
const QRegularExpression EarlyWarningsShape(QStringLiteral("[0-9, ]{0,24}"));
QString EarlyWarningsRule()
{
    return QCoreApplication::translate("frmOptions", "Up to %1 shares from %2 to %3, such as 50, 80, 90")
        .arg(EarlyWarningsMost)
        .arg(EarlyWarningLowest)
        .arg(EarlyWarningHighest);
}

QGroupBox* AddFrame(QWidget* parent, const QString& name, const QString& caption, int top, int height)
{
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    PlaceTwips(frame, 135, top, FrameWidth, height);
    frame->setFont(UiFont(DialogFont, 8.25, true));
    return frame;
}

// A number of bytes as a figure and a unit: the figure's control at `left`, the unit's
// after it.
void AddQuantity(QWidget* parent, const QString& figureName, const QString& unitName, int left, int top,
                 QDoubleSpinBox*& figure, QComboBox*& unit)
{
    figure = AddControl<QDoubleSpinBox>(parent, figureName, left, top, 1095, 300);
    figure->setDecimals(2);
    figure->setRange(0, 999999.99);
    unit = AddControl<QComboBox>(parent, unitName, left + 1155, top, 855, 315);
    unit->addItem(QStringLiteral("MB"), BytesPerMB);
    unit->addItem(QStringLiteral("GB"), BytesPerGB);
}

qint64 QuantityBytes(const QDoubleSpinBox* figure, const QComboBox* unit)
{
    return qRound64(figure->value() * static_cast<double>(unit->currentData().toLongLong()));
}

// Gigabytes from one on, megabytes below.
void ShowQuantity(QDoubleSpinBox* figure, QComboBox* unit, qint64 bytes)
{
    const int index = bytes >= BytesPerGB ? 1 : 0;
    unit->setCurrentIndex(index);
    figure->setValue(static_cast<double>(bytes) / static_cast<double>(unit->itemData(index).toLongLong()));
}

// What a limit box offers once ticked, when no limit was set.
constexpr std::array<qint64, 3> SuggestedDataLimits{100 * BytesPerMB, BytesPerGB, 10 * BytesPerGB};

QPushButton* AddButton(QWidget* parent, const QString& name, const QString& text, int left)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    PlaceTwips(button, left, ButtonsTop, 1815, 285);
    button->setFont(UiFont(DialogFont, 8.25, false));
    return button;
}

} // namespace

frmOptions::frmOptions(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOptions"));
    SetUpDialogWindow(this, tr("Options"), WindowWidth, WindowHeight);
    saved = Options;
    savedAutostart = TakeAutostartSnapshot();
    BuildControls();
    LoadFromSettings();
    ConnectControls();
    FollowDesktopLook(this);
}

void frmOptions::BuildControls()
{
    fraWinFrame = new QFrame(this);
    fraWinFrame->setObjectName(QStringLiteral("fraWinFrame"));
    fraWinFrame->setGeometry(rect());

    BuildConnectionControls();

    fraMonth = AddFrame(fraWinFrame, QStringLiteral("fraMonth"), tr(" Month: "), MonthTop, 675);
    lblBillingDay = AddControl<QLabel>(fraMonth, QStringLiteral("lblBillingDay"), 240, 345, 2775, 240);
    lblBillingDay->setText(tr("The month counter starts again on day"));
    spnBillingDay = AddControl<QSpinBox>(fraMonth, QStringLiteral("spnBillingDay"), 3060, 300, 615, 300);
    spnBillingDay->setRange(BillingDayFirst, BillingDayLast);
    lblBillingDayEnd = AddControl<QLabel>(fraMonth, QStringLiteral("lblBillingDayEnd"), 3735, 345, 2200, 240);
    lblBillingDayEnd->setText(tr("of each month"));

    fraLogin = AddFrame(fraWinFrame, QStringLiteral("fraLogin"), tr(" Login: "), LoginTop, 675);
    chkStartAtLogin =
        AddControl<QCheckBox>(fraLogin, QStringLiteral("chkStartAtLogin"), 240, 315, LineWidth, 240);
    chkStartAtLogin->setText(tr(" Start Orvane when I log in"));

    fraNotifications = AddFrame(fraWinFrame, QStringLiteral("fraNotifications"),
                                tr(" Desktop notifications: "), NotificationsTop, NotificationsHeight);
    chkNotifications =
        AddControl<QCheckBox>(fraNotifications, QStringLiteral("chkNotifications"), 240, 315, LineWidth, 240);
    chkNotifications->setText(tr(" Show desktop notifications"));
    chkEarlyWarning =
        AddControl<QCheckBox>(fraNotifications, QStringLiteral("chkEarlyWarning"), 240, 675, 1755, 240);
    chkEarlyWarning->setText(tr(" Early warning at"));
    txtEarlyWarning =
        AddControl<QLineEdit>(fraNotifications, QStringLiteral("txtEarlyWarning"), 2040, 645, 1335, 300);
    txtEarlyWarning->setValidator(new QRegularExpressionValidator(EarlyWarningsShape, txtEarlyWarning));
    txtEarlyWarning->setToolTip(EarlyWarningsRule());
    txtEarlyWarning->setAccessibleName(tr("Early warning shares"));
    lblEarlyWarning =
        AddControl<QLabel>(fraNotifications, QStringLiteral("lblEarlyWarning"), 3435, 690, 2400, 240);
    lblEarlyWarning->setText(tr("% of each limit"));
    chkProjectionNotice = AddControl<QCheckBox>(fraNotifications, QStringLiteral("chkProjectionNotice"), 240,
                                                1035, LineWidth, 240);
    chkProjectionNotice->setText(tr(" Warn when this month's pace would pass its limit"));

    BuildDataControls();
    fraAtLimit = new AtLimitChoice(fraWinFrame, AtLimitTop, FrameWidth);

    cmdOK = AddButton(fraWinFrame, QStringLiteral("cmdOK"), QStringLiteral("OK"), 135);
    cmdOK->setDefault(true);
    cmdCancel = AddButton(fraWinFrame, QStringLiteral("cmdCancel"), tr("Cancel"), WindowWidth - 135 - 1815);
}

void frmOptions::BuildConnectionControls()
{
    fraConnection = AddFrame(fraWinFrame, QStringLiteral("fraConnection"), tr(" Connected while: "),
                             ConnectionTop, ConnectionHeight);
    optSerialPort =
        AddControl<QRadioButton>(fraConnection, QStringLiteral("optSerialPort"), 240, 315, LineWidth, 240);
    optSerialPort->setText(tr(" the modem's serial port (chosen in Setup) is in use"));
    BuildPortControls();

    optInterface =
        AddControl<QRadioButton>(fraConnection, QStringLiteral("optInterface"), 240, 1755, 3315, 240);
    optInterface->setText(tr(" this network interface is up:"));
    cboInterface =
        AddControl<QComboBox>(fraConnection, QStringLiteral("cboInterface"), 3600, 1710, 2415, 315);
    cboInterface->setEditable(true);
    cboInterface->setInsertPolicy(QComboBox::NoInsert);
    cboInterface->setValidator(new QRegularExpressionValidator(InterfaceNameShape, cboInterface));
    cboInterface->addItems(platform::NetworkInterfaceNames());

    optMetered =
        AddControl<QRadioButton>(fraConnection, QStringLiteral("optMetered"), 240, 2160, LineWidth, 240);
    optMetered->setText(tr(" the system says the connection is metered or mobile"));
    lblMetered =
        AddControl<QLabel>(fraConnection, QStringLiteral("lblMetered"), 540, 2415, LineWidth - 300, 240);
    lblMetered->setText(tr("No network information service answers on this system."));

    auto* choices = new QButtonGroup(this);
    for (QRadioButton* choice : {optSerialPort, optInterface, optMetered})
        choices->addButton(choice);
}

// The four ports in two columns, each with the device it stands for.
void frmOptions::BuildPortControls()
{
    for (int i = 0; i < SerialPortCount; ++i) {
        const QString port = QStringLiteral("COM%1").arg(i + 1);
        const int left = 540 + (i % 2) * 2790;
        const int top = 630 + (i / 2) * 390;
        lblPort[i] =
            AddControl<QLabel>(fraConnection, QStringLiteral("lbl") + port, left, top + 45, 600, 240);
        lblPort[i]->setText(port + QLatin1Char(':'));
        txtPort[i] =
            AddControl<QLineEdit>(fraConnection, QStringLiteral("txt") + port, left + 600, top, 2040, 300);
        txtPort[i]->setValidator(new QRegularExpressionValidator(DevicePathShape, txtPort[i]));
        lblPort[i]->setBuddy(txtPort[i]);
    }
    lblPortEnvironment = AddControl<QLabel>(fraConnection, QStringLiteral("lblPortEnvironment"), 540, 1425,
                                            LineWidth - 300, 240);
}

void frmOptions::BuildDataControls()
{
    fraData = AddFrame(fraWinFrame, QStringLiteral("fraData"), tr(" Data: "), DataTop, DataHeight);
    chkCountData = AddControl<QCheckBox>(fraData, QStringLiteral("chkCountData"), 240, 315, LineWidth, 240);
    chkCountData->setText(tr(" Count data"));
    BuildDataInterfaceChoice();

    struct Limit {
        const char* name;
        const char* caption;
        const char* accessible;
        const char* unit;
    };
    const std::array<Limit, 3> limits{{
        {"Session", QT_TR_NOOP(" Session limit:"), QT_TR_NOOP("Session data limit"),
         QT_TR_NOOP("Session data limit unit")},
        {"Day", QT_TR_NOOP(" Day limit:"), QT_TR_NOOP("Day data limit"), QT_TR_NOOP("Day data limit unit")},
        {"Month", QT_TR_NOOP(" Month limit:"), QT_TR_NOOP("Month data limit"),
         QT_TR_NOOP("Month data limit unit")},
    }};
    for (size_t i = 0; i < limits.size(); ++i) {
        const QString name = QLatin1String(limits[i].name);
        const int top = 1080 + static_cast<int>(i) * 390;
        chkDataLimit[i] =
            AddControl<QCheckBox>(fraData, QStringLiteral("chkData") + name, 240, top + 30, 1755, 240);
        chkDataLimit[i]->setText(tr(limits[i].caption));
        AddQuantity(fraData, QStringLiteral("txtData") + name, QStringLiteral("cboData%1Unit").arg(name),
                    2040, top, txtDataLimit[i], cboDataLimitUnit[i]);
        // A limit of nothing would warn before the first byte.
        txtDataLimit[i]->setMinimum(0.01);
        chkDataLimit[i]->setAccessibleName(tr(limits[i].accessible));
        txtDataLimit[i]->setAccessibleName(tr(limits[i].accessible));
        cboDataLimitUnit[i]->setAccessibleName(tr(limits[i].unit));
    }

    lblMonthData = AddControl<QLabel>(fraData, QStringLiteral("lblMonthData"), 240, 2295, 1755, 240);
    lblMonthData->setText(tr("Month's data used:"));
    AddQuantity(fraData, QStringLiteral("txtMonthData"), QStringLiteral("cboMonthDataUnit"), 2040, 2250,
                txtMonthData, cboMonthDataUnit);
    lblMonthData->setBuddy(txtMonthData);
    txtMonthData->setAccessibleName(tr("Month's data used"));
    txtMonthData->setAccessibleDescription(tr("The figure your provider shows for this month"));
    cboMonthDataUnit->setAccessibleName(tr("Month's data used unit"));
    cmdSetMonthData =
        AddControl<QPushButton>(fraData, QStringLiteral("cmdSetMonthData"), 4110, 2250, 1095, 315);
    cmdSetMonthData->setText(tr("Set"));
    cmdSetMonthData->setAutoDefault(false);
    cmdSetMonthData->setAccessibleName(tr("Set the month's data used"));
}

// The detection's own interface, the machine's interfaces, and a configured one that is
// not there now (a modem's ppp0 between calls), so that opening the window loses nothing.
void frmOptions::BuildDataInterfaceChoice()
{
    lblDataInterface = AddControl<QLabel>(fraData, QStringLiteral("lblDataInterface"), 240, 720, 1755, 240);
    lblDataInterface->setText(tr("Count the bytes of:"));
    cboDataInterface =
        AddControl<QComboBox>(fraData, QStringLiteral("cboDataInterface"), 2040, 675, 3375, 315);
    cboDataInterface->setAccessibleName(tr("Interface whose data counts"));
    lblDataInterface->setBuddy(cboDataInterface);
    cboDataInterface->addItem(tr("Same as the detection"), QString());
    for (const QString& name : platform::NetworkInterfaceNames())
        cboDataInterface->addItem(name, name);
    const QString configured = Options.data.interfaceName;
    if (!configured.isEmpty() && cboDataInterface->findData(configured) < 0)
        cboDataInterface->addItem(configured, configured);
}

// Loaded before the handlers are connected: opening the window changes nothing.
void frmOptions::LoadFromSettings()
{
    LoadConnectionSettings();
    spnBillingDay->setValue(Options.billingDay);
    chkStartAtLogin->setChecked(StartsAtLogin());
    chkNotifications->setChecked(Options.notifications);
    const bool early = !Options.earlyWarnings.isEmpty();
    chkEarlyWarning->setChecked(early);
    txtEarlyWarning->setText(EarlyWarningsText(early ? Options.earlyWarnings : EarlyWarningsSuggested));
    txtEarlyWarning->setEnabled(early);
    chkProjectionNotice->setChecked(Options.projectionNotice);
    LoadDataSettings();
}

void frmOptions::LoadDataSettings()
{
    dataChoice = Options.data;
    chkCountData->setChecked(dataChoice.count);
    cboDataInterface->setCurrentIndex(std::max(0, cboDataInterface->findData(dataChoice.interfaceName)));
    for (size_t i = 0; i < chkDataLimit.size(); ++i) {
        const qint64 limit = dataChoice.limits[i];
        chkDataLimit[i]->setChecked(limit >= 0);
        ShowQuantity(txtDataLimit[i], cboDataLimitUnit[i], limit >= 0 ? limit : SuggestedDataLimits[i]);
    }
    ShowQuantity(txtMonthData, cboMonthDataUnit, DataCounting() ? DataOf(Counter::Month).Total() : 0);
    chkCountData_Click(dataChoice.count);
    // Only counts that are there can be corrected.
    for (QWidget* control :
         std::initializer_list<QWidget*>{lblMonthData, txtMonthData, cboMonthDataUnit, cmdSetMonthData})
        control->setEnabled(DataCounting());
}

void frmOptions::LoadConnectionSettings()
{
    optSerialPort->setChecked(Options.detection == Detection::SerialPort);
    optInterface->setChecked(Options.detection == Detection::Interface);
    optMetered->setChecked(Options.detection == Detection::Metered);
    cboInterface->setEditText(Options.interfaceName);
    ShowMeteredChoice(platform::MeteredInfoAvailable());
    WatchMeteredInfo();
    LoadPortDevices();
}

// A choice that cannot work stays shown while it is the setting, so nothing changes unseen;
// once left it cannot be taken again.
void frmOptions::ShowMeteredChoice(bool available)
{
    optMetered->setEnabled(available || optMetered->isChecked());
    lblMetered->setVisible(!available);
}

// The network information service answers in its own time, never while the window waits: the
// choice opens once it has.
void frmOptions::WatchMeteredInfo()
{
    if (platform::MeteredInfoAvailable())
        return;
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this, timer] {
        if (!platform::MeteredInfoAvailable())
            return;
        timer->stop();
        ShowMeteredChoice(true);
    });
    timer->start(MeteredInfoLookMs);
}

// Each box shows the user's device for the port, or the default greyed as a hint; a port
// that the environment sets shows its device and cannot be edited.
void frmOptions::LoadPortDevices()
{
    QStringList fromEnvironment;
    for (int i = 0; i < SerialPortCount; ++i) {
        const platform::PortDeviceChoice choice = platform::PortDevice(i + 1);
        QLineEdit* box = txtPort[i];
        if (choice.fromEnvironment) {
            box->setText(choice.device);
            box->setReadOnly(true);
            box->setToolTip(tr("Set by ORVANE_COM%1").arg(i + 1));
            fromEnvironment.append(QStringLiteral("ORVANE_COM%1").arg(i + 1));
        } else {
            box->setText(Options.portDevices[static_cast<size_t>(i)]);
            box->setPlaceholderText(choice.device);
        }
    }
    lblPortEnvironment->setText(fromEnvironment.isEmpty()
                                    ? QString()
                                    : tr("%1 set in the environment: not changed here.")
                                          .arg(fromEnvironment.join(QStringLiteral(", "))));
}

void frmOptions::ConnectControls()
{
    ConnectConnectionControls();
    connect(chkStartAtLogin, &QCheckBox::toggled, this, &frmOptions::chkStartAtLogin_Click);
    connect(chkNotifications, &QCheckBox::toggled, this, [](bool ticked) { Options.notifications = ticked; });
    connect(chkEarlyWarning, &QCheckBox::toggled, this, &frmOptions::chkEarlyWarning_Click);
    connect(txtEarlyWarning, &QLineEdit::textChanged, this, &frmOptions::txtEarlyWarning_Change);
    connect(chkProjectionNotice, &QCheckBox::toggled, this,
            [](bool ticked) { Options.projectionNotice = ticked; });
    ConnectDataControls();
    connect(cmdOK, &QPushButton::clicked, this, &frmOptions::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmOptions::reject);
}

void frmOptions::ConnectConnectionControls()
{
    for (QRadioButton* choice : {optSerialPort, optInterface, optMetered})
        connect(choice, &QRadioButton::toggled, this, &frmOptions::ConnectionChoice_Click);
    connect(cboInterface, &QComboBox::currentTextChanged, this, &frmOptions::cboInterface_Change);
    for (int i = 0; i < SerialPortCount; ++i) {
        // A device half typed would end a connection being timed: it counts once typed.
        connect(txtPort[i], &QLineEdit::editingFinished, this, [this, i] { txtPort_Change(i + 1); });
    }
}

void frmOptions::ConnectDataControls()
{
    connect(chkCountData, &QCheckBox::toggled, this, &frmOptions::chkCountData_Click);
    connect(cboDataInterface, &QComboBox::currentIndexChanged, this, &frmOptions::cboDataInterface_Change);
    for (int i = 0; i < 3; ++i) {
        const auto changed = [this, i] { DataLimit_Change(i); };
        const auto at = static_cast<size_t>(i);
        connect(chkDataLimit[at], &QCheckBox::toggled, this, changed);
        connect(txtDataLimit[at], &QDoubleSpinBox::valueChanged, this, changed);
        connect(cboDataLimitUnit[at], &QComboBox::currentIndexChanged, this, changed);
    }
    connect(cmdSetMonthData, &QPushButton::clicked, this, &frmOptions::cmdSetMonthData_Click);
}

void frmOptions::ConnectionChoice_Click()
{
    if (optInterface->isChecked())
        Options.detection = Detection::Interface;
    else if (optMetered->isChecked())
        Options.detection = Detection::Metered;
    else
        Options.detection = Detection::SerialPort;
}

void frmOptions::cboInterface_Change(const QString& text)
{
    const QString name = text.trimmed();
    if (name.isEmpty() || ValidInterfaceName(name))
        Options.interfaceName = name;
}

void frmOptions::txtPort_Change(int port)
{
    QLineEdit* box = txtPort[static_cast<size_t>(port - 1)];
    if (box->isReadOnly())
        return;
    const QString device = box->text().trimmed();
    if (!device.isEmpty() && !ValidPortDevice(device))
        return;
    Options.portDevices[static_cast<size_t>(port - 1)] = device;
    platform::SetPortDevice(port, device);
}

void frmOptions::chkStartAtLogin_Click(bool ticked)
{
    autostartChanged = true;
    if (SetStartAtLogin(ticked))
        return;
    platform::MessageBox(tr("The autostart entry %1 could not be changed.").arg(UserAutostartFile()),
                         tr("Options"), platform::MB_ICONWARNING);
    const QSignalBlocker quiet(chkStartAtLogin);
    chkStartAtLogin->setChecked(StartsAtLogin());
}

void frmOptions::chkEarlyWarning_Click(bool ticked)
{
    txtEarlyWarning->setEnabled(ticked);
    Options.earlyWarnings.clear();
    if (ticked)
        txtEarlyWarning_Change(txtEarlyWarning->text());
}

// Shares half typed ("50, 8") are taken as they stand; a list that is no list of shares
// leaves the last good one in force until OK asks for a better one.
void frmOptions::txtEarlyWarning_Change(const QString& text)
{
    if (!chkEarlyWarning->isChecked())
        return;
    if (const std::optional<QList<int>> percents = ParseEarlyWarnings(text))
        Options.earlyWarnings = *percents;
}

bool frmOptions::EarlyWarningsReadable()
{
    if (!chkEarlyWarning->isChecked() || ParseEarlyWarnings(txtEarlyWarning->text()))
        return true;
    platform::MessageBox(tr("The early warnings are not a list of shares.\n%1.").arg(EarlyWarningsRule()),
                         tr("Options"), platform::MB_ICONWARNING);
    txtEarlyWarning->setFocus();
    return false;
}

// The interface and the limits are offered only with counting ticked: a user who does not
// count data writes nothing about it.
void frmOptions::chkCountData_Click(bool ticked)
{
    dataChoice.count = ticked;
    lblDataInterface->setEnabled(ticked);
    cboDataInterface->setEnabled(ticked);
    for (size_t i = 0; i < chkDataLimit.size(); ++i) {
        chkDataLimit[i]->setEnabled(ticked);
        txtDataLimit[i]->setEnabled(ticked && chkDataLimit[i]->isChecked());
        cboDataLimitUnit[i]->setEnabled(ticked && chkDataLimit[i]->isChecked());
    }
}

void frmOptions::cboDataInterface_Change(int index)
{
    dataChoice.interfaceName = cboDataInterface->itemData(index).toString();
}

// A limit the user leaves alone is kept to the byte, whatever its figure shows.
void frmOptions::DataLimit_Change(int counter)
{
    const auto at = static_cast<size_t>(counter);
    const bool ticked = chkDataLimit[at]->isChecked();
    txtDataLimit[at]->setEnabled(ticked);
    cboDataLimitUnit[at]->setEnabled(ticked);
    dataChoice.limits[at] = ticked ? QuantityBytes(txtDataLimit[at], cboDataLimitUnit[at]) : NoDataLimit;
}

// The provider's figure is the one that bills: the month's count takes it at once.
void frmOptions::cmdSetMonthData_Click()
{
    if (!DataCounting())
        return;
    SetMonthData(QuantityBytes(txtMonthData, cboMonthDataUnit));
    SaveDataCounts();
    View().DataChanged();
}

void frmOptions::cmdOK_Click()
{
    if (!EarlyWarningsReadable())
        return;
    Options.billingDay = spnBillingDay->value();
    // Unticked, the greyed interface and limits keep what they were: tried on the way, they
    // would be written for a user who does not count data.
    DataSettings data = dataChoice;
    if (!data.count) {
        data = Options.data;
        data.count = false;
    }
    if (data != Options.data)
        ApplyDataSettings(data);
    if (!SaveSettings()) {
        platform::MessageBox(tr("The options could not be saved in %1.").arg(SettingsFile()), tr("Options"),
                             platform::MB_ICONWARNING);
    }
    accept();
}

void frmOptions::reject()
{
    Options = saved;
    ApplySettings();
    if (autostartChanged)
        RestoreAutostart(savedAutostart);
    QDialog::reject();
}

void RunOptionsWindow(QWidget* parent)
{
    {
        frmOptions options(parent);
        options.exec();
    }
    FollowChosenSource();
}
