#include "dialogs/frmOptions.h"

#include "display/twips.h"
#include "platform/platform.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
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
constexpr int ButtonsTop = NotificationsTop + 1200;
constexpr int WindowHeight = ButtonsTop + 420;

// How often an open window looks whether the network information service has answered.
constexpr int MeteredInfoLookMs = 500;

// What the kernel takes as an interface's name, and a device's full path.
const QRegularExpression InterfaceNameShape(QStringLiteral("[^/:\\s]{0,15}"));
const QRegularExpression DevicePathShape(QStringLiteral("(/\\S*)?"));

QGroupBox* AddFrame(QWidget* parent, const QString& name, const QString& caption, int top, int height)
{
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    PlaceTwips(frame, 135, top, FrameWidth, height);
    frame->setFont(UiFont(DialogFont, 8.25, true));
    SetColours(frame, Colours::DarkBlue, Colours::LightGrey);
    return frame;
}

template <typename Control>
Control* AddControl(QWidget* parent, const QString& name, int left, int top, int width, int height)
{
    auto* control = new Control(parent);
    control->setObjectName(name);
    PlaceTwips(control, left, top, width, height);
    control->setFont(UiFont(DialogFont, 8.25, false));
    SetColours(control, Colours::Blue, Colours::LightGrey);
    return control;
}

QPushButton* AddButton(QWidget* parent, const QString& name, const QString& text, int left)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    PlaceTwips(button, left, ButtonsTop, 1815, 285);
    button->setFont(UiFont(DialogFont, 8.25, false));
    SetColours(button, Qt::black, Colours::LightGrey);
    return button;
}

} // namespace

frmOptions::frmOptions(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOptions"));
    SetUpDialogWindow(this, QStringLiteral("Options"), WindowWidth, WindowHeight);
    saved = Options;
    savedAutostart = TakeAutostartSnapshot();
    BuildControls();
    LoadFromSettings();
    ConnectControls();
}

void frmOptions::BuildControls()
{
    fraWinFrame = new QFrame(this);
    fraWinFrame->setObjectName(QStringLiteral("fraWinFrame"));
    fraWinFrame->setGeometry(rect());

    BuildConnectionControls();

    fraMonth = AddFrame(fraWinFrame, QStringLiteral("fraMonth"), QStringLiteral(" Month: "), MonthTop, 675);
    lblBillingDay = AddControl<QLabel>(fraMonth, QStringLiteral("lblBillingDay"), 240, 345, 2775, 240);
    lblBillingDay->setText(QStringLiteral("The month counter starts again on day"));
    spnBillingDay = AddControl<QSpinBox>(fraMonth, QStringLiteral("spnBillingDay"), 3060, 300, 615, 300);
    spnBillingDay->setRange(BillingDayFirst, BillingDayLast);
    lblBillingDayEnd = AddControl<QLabel>(fraMonth, QStringLiteral("lblBillingDayEnd"), 3735, 345, 2200, 240);
    lblBillingDayEnd->setText(QStringLiteral("of each month"));

    fraLogin = AddFrame(fraWinFrame, QStringLiteral("fraLogin"), QStringLiteral(" Login: "), LoginTop, 675);
    chkStartAtLogin =
        AddControl<QCheckBox>(fraLogin, QStringLiteral("chkStartAtLogin"), 240, 315, LineWidth, 240);
    chkStartAtLogin->setText(QStringLiteral(" Start Orvane when I log in"));

    fraNotifications = AddFrame(fraWinFrame, QStringLiteral("fraNotifications"),
                                QStringLiteral(" Desktop notifications: "), NotificationsTop, 1080);
    chkNotifications =
        AddControl<QCheckBox>(fraNotifications, QStringLiteral("chkNotifications"), 240, 315, LineWidth, 240);
    chkNotifications->setText(QStringLiteral(" Show desktop notifications"));
    chkEarlyWarning =
        AddControl<QCheckBox>(fraNotifications, QStringLiteral("chkEarlyWarning"), 240, 675, 1755, 240);
    chkEarlyWarning->setText(QStringLiteral(" Early warning at"));
    spnEarlyWarning =
        AddControl<QSpinBox>(fraNotifications, QStringLiteral("spnEarlyWarning"), 2040, 645, 615, 300);
    spnEarlyWarning->setRange(EarlyWarningLowest, EarlyWarningHighest);
    lblEarlyWarning =
        AddControl<QLabel>(fraNotifications, QStringLiteral("lblEarlyWarning"), 2715, 690, 1620, 240);
    lblEarlyWarning->setText(QStringLiteral("% of each limit"));

    cmdOK = AddButton(fraWinFrame, QStringLiteral("cmdOK"), QStringLiteral("OK"), 135);
    cmdOK->setDefault(true);
    cmdCancel = AddButton(fraWinFrame, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"),
                          WindowWidth - 135 - 1815);
}

void frmOptions::BuildConnectionControls()
{
    fraConnection = AddFrame(fraWinFrame, QStringLiteral("fraConnection"),
                             QStringLiteral(" Connected while: "), ConnectionTop, ConnectionHeight);
    optSerialPort =
        AddControl<QRadioButton>(fraConnection, QStringLiteral("optSerialPort"), 240, 315, LineWidth, 240);
    optSerialPort->setText(QStringLiteral(" the modem's serial port (chosen in Setup) is in use"));
    BuildPortControls();

    optInterface =
        AddControl<QRadioButton>(fraConnection, QStringLiteral("optInterface"), 240, 1755, 3315, 240);
    optInterface->setText(QStringLiteral(" this network interface is up:"));
    cboInterface =
        AddControl<QComboBox>(fraConnection, QStringLiteral("cboInterface"), 3600, 1710, 2415, 315);
    cboInterface->setEditable(true);
    cboInterface->setInsertPolicy(QComboBox::NoInsert);
    cboInterface->setValidator(new QRegularExpressionValidator(InterfaceNameShape, cboInterface));
    cboInterface->addItems(platform::NetworkInterfaceNames());

    optMetered =
        AddControl<QRadioButton>(fraConnection, QStringLiteral("optMetered"), 240, 2160, LineWidth, 240);
    optMetered->setText(QStringLiteral(" the system says the connection is metered or mobile"));
    lblMetered =
        AddControl<QLabel>(fraConnection, QStringLiteral("lblMetered"), 540, 2415, LineWidth - 300, 240);
    lblMetered->setText(QStringLiteral("No network information service answers on this system."));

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

// Loaded before the handlers are connected: opening the window changes nothing.
void frmOptions::LoadFromSettings()
{
    LoadConnectionSettings();
    spnBillingDay->setValue(Options.billingDay);
    chkStartAtLogin->setChecked(StartsAtLogin());
    chkNotifications->setChecked(Options.notifications);
    const bool early = Options.earlyWarningPercent != EarlyWarningOff;
    chkEarlyWarning->setChecked(early);
    spnEarlyWarning->setValue(early ? Options.earlyWarningPercent : EarlyWarningSuggested);
    spnEarlyWarning->setEnabled(early);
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
            box->setToolTip(QStringLiteral("Set by ORVANE_COM%1").arg(i + 1));
            fromEnvironment.append(QStringLiteral("ORVANE_COM%1").arg(i + 1));
        } else {
            box->setText(Options.portDevices[static_cast<size_t>(i)]);
            box->setPlaceholderText(choice.device);
        }
    }
    lblPortEnvironment->setText(fromEnvironment.isEmpty()
                                    ? QString()
                                    : QStringLiteral("%1 set in the environment: not changed here.")
                                          .arg(fromEnvironment.join(QStringLiteral(", "))));
}

void frmOptions::ConnectControls()
{
    ConnectConnectionControls();
    connect(chkStartAtLogin, &QCheckBox::toggled, this, &frmOptions::chkStartAtLogin_Click);
    connect(chkNotifications, &QCheckBox::toggled, this, [](bool ticked) { Options.notifications = ticked; });
    connect(chkEarlyWarning, &QCheckBox::toggled, this, &frmOptions::chkEarlyWarning_Click);
    connect(spnEarlyWarning, &QSpinBox::valueChanged, this, &frmOptions::spnEarlyWarning_Change);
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
    platform::MessageBox(
        QStringLiteral("The autostart entry %1 could not be changed.").arg(UserAutostartFile()),
        QStringLiteral("Options"), platform::MB_ICONWARNING);
    const QSignalBlocker quiet(chkStartAtLogin);
    chkStartAtLogin->setChecked(StartsAtLogin());
}

void frmOptions::chkEarlyWarning_Click(bool ticked)
{
    spnEarlyWarning->setEnabled(ticked);
    Options.earlyWarningPercent = ticked ? spnEarlyWarning->value() : EarlyWarningOff;
}

void frmOptions::spnEarlyWarning_Change(int percent)
{
    if (chkEarlyWarning->isChecked())
        Options.earlyWarningPercent = percent;
}

void frmOptions::cmdOK_Click()
{
    Options.billingDay = spnBillingDay->value();
    if (!SaveSettings()) {
        platform::MessageBox(QStringLiteral("The options could not be saved in %1.").arg(SettingsFile()),
                             QStringLiteral("Options"), platform::MB_ICONWARNING);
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
    frmOptions options(parent);
    options.exec();
}
