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
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStringList>
#include <QTimer>

#include <algorithm>

namespace {

const QString DialogFont = QStringLiteral("MS Sans Serif");

// A section's page: its frames stand 135 twips from its left edge, as they stood in the window
// when it held them all.
constexpr int PageWidth = 6600;
constexpr int FrameWidth = PageWidth - 2 * 135;
constexpr int LineWidth = FrameWidth - 2 * 240;
// The list of sections on the left, the section shown beside it, OK and Cancel under both.
constexpr int Margin = 120;
constexpr int ListLeft = 135;
constexpr int ListWidth = 1815;
constexpr int ListRowHeight = 360;
constexpr int PageLeft = ListLeft + ListWidth;
constexpr int ButtonWidth = 1815;
constexpr int ButtonHeight = 285;
// Room for the size grip in the corner, right of Cancel.
constexpr int ButtonsRight = 300;
// The frames of each section, top to bottom.
constexpr int ConnectionHeight = 3060;
constexpr int MonthTop = 0;
constexpr int LoginTop = MonthTop + 795;
constexpr int NotificationsTop = LoginTop + 795;
constexpr int NotificationsHeight = 1440;
constexpr int GeneralHeight = NotificationsTop + NotificationsHeight;
constexpr int DataHeight = 2940;
constexpr int AtLimitTop = DataHeight + 120;
constexpr int DataSectionHeight = AtLimitTop + AtLimitChoice::Height;
constexpr int PageHeight = std::max({ConnectionHeight, GeneralHeight, DataSectionHeight});
constexpr int ButtonsArea = Margin + ButtonHeight + 135;
constexpr int WindowWidth = PageLeft + PageWidth;
constexpr int WindowHeight = Margin + PageHeight + ButtonsArea;
// Smaller than this, a window shows too little of a section to be of use.
constexpr int LeastPageWidth = 2400;
constexpr int LeastPageHeight = 1200;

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

QPushButton* AddButton(QWidget* parent, const QString& name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFont(UiFont(DialogFont, 8.25, false));
    return button;
}

// A dial-up link (pppd's ppp0) is made only as the modem connects: its name is taken while it
// is not there, as the link it will be.
bool ComesWithTheDial(const QString& name)
{
    static const QRegularExpression dialLink(
        QRegularExpression::anchoredPattern(QStringLiteral("ppp[0-9]+")));
    return dialLink.match(name).hasMatch();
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
    setMinimumSize(TwipsToPixelsX(PageLeft + LeastPageWidth),
                   TwipsToPixelsY(Margin + LeastPageHeight + ButtonsArea));
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setSizeGripEnabled(true);
    if (const QScreen* shownOn = screen())
        FitWithin(shownOn->availableGeometry());
}

// The window manager's frame and title bar lie outside the client area: room is kept in `area`
// for the largest common ones. A window's position is its frame's.
void frmOptions::FitWithin(const QRect& area)
{
    constexpr int FrameAllowance = 16;
    constexpr int TitleAllowance = 40;
    const QSize room(area.width() - FrameAllowance, area.height() - FrameAllowance - TitleAllowance);
    const QSize wanted(TwipsToPixelsX(WindowWidth), TwipsToPixelsY(WindowHeight));
    resize(wanted.boundedTo(room).expandedTo(minimumSize()));
    move(area.left() + std::max(0, (room.width() - width()) / 2),
         area.top() + std::max(0, (room.height() - height()) / 2));
}

void frmOptions::BuildControls()
{
    fraWinFrame = new QFrame(this);
    fraWinFrame->setObjectName(QStringLiteral("fraWinFrame"));
    fraWinFrame->setGeometry(rect());

    BuildSections();
    cmdOK = AddButton(fraWinFrame, QStringLiteral("cmdOK"), QStringLiteral("OK"));
    cmdOK->setDefault(true);
    cmdCancel = AddButton(fraWinFrame, QStringLiteral("cmdCancel"), tr("Cancel"));
    LayOut();
}

// Each section is a page of its own in a scroll area, which scrolls only when the window is
// made smaller than the page.
QWidget* frmOptions::AddSection(Section section, const QString& name, const QString& caption, int height)
{
    auto* item = new QListWidgetItem(caption, lstSections);
    item->setSizeHint(QSize(TwipsToPixelsX(ListWidth - Margin) - 4, TwipsToPixelsY(ListRowHeight)));
    auto* scroll = new QScrollArea(stkSections);
    scroll->setObjectName(QStringLiteral("scr") + name);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pag") + name);
    page->setFixedSize(TwipsToPixelsX(PageWidth), TwipsToPixelsY(height));
    scroll->setWidget(page);
    stkSections->addWidget(scroll);
    scrSection[section] = scroll;
    return page;
}

void frmOptions::BuildSections()
{
    lstSections = new QListWidget(fraWinFrame);
    lstSections->setObjectName(QStringLiteral("lstSections"));
    lstSections->setFont(UiFont(DialogFont, 8.25, false));
    lstSections->setAccessibleName(tr("Sections"));
    stkSections = new QStackedWidget(fraWinFrame);
    stkSections->setObjectName(QStringLiteral("stkSections"));

    BuildConnectionControls(
        AddSection(ConnectionSection, QStringLiteral("Connection"), tr("Connection"), ConnectionHeight));
    BuildGeneralControls(AddSection(GeneralSection, QStringLiteral("General"), tr("General"), GeneralHeight));
    QWidget* data = AddSection(DataSection, QStringLiteral("Data"), tr("Data and limits"), DataSectionHeight);
    BuildDataControls(data);
    fraAtLimit = new AtLimitChoice(data, AtLimitTop, FrameWidth);

    connect(lstSections, &QListWidget::currentRowChanged, stkSections, &QStackedWidget::setCurrentIndex);
    lstSections->setCurrentRow(ConnectionSection);
}

void frmOptions::BuildGeneralControls(QWidget* page)
{
    fraMonth = AddFrame(page, QStringLiteral("fraMonth"), tr(" Month: "), MonthTop, 675);
    lblBillingDay = AddControl<QLabel>(fraMonth, QStringLiteral("lblBillingDay"), 240, 345, 2775, 240);
    lblBillingDay->setText(tr("The month counter starts again on day"));
    spnBillingDay = AddControl<QSpinBox>(fraMonth, QStringLiteral("spnBillingDay"), 3060, 300, 615, 300);
    spnBillingDay->setRange(BillingDayFirst, BillingDayLast);
    lblBillingDayEnd = AddControl<QLabel>(fraMonth, QStringLiteral("lblBillingDayEnd"), 3735, 345, 2200, 240);
    lblBillingDayEnd->setText(tr("of each month"));

    fraLogin = AddFrame(page, QStringLiteral("fraLogin"), tr(" Login: "), LoginTop, 675);
    chkStartAtLogin =
        AddControl<QCheckBox>(fraLogin, QStringLiteral("chkStartAtLogin"), 240, 315, LineWidth, 240);
    chkStartAtLogin->setText(tr(" Start Orvane when I log in"));

    fraNotifications = AddFrame(page, QStringLiteral("fraNotifications"), tr(" Desktop notifications: "),
                                NotificationsTop, NotificationsHeight);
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
}

void frmOptions::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    LayOut();
}

// The list and the section take what the buttons leave; the buttons keep to the bottom right.
void frmOptions::LayOut()
{
    fraWinFrame->setGeometry(rect());
    const int widthTwips = PixelsToTwipsX(width());
    const int heightTwips = PixelsToTwipsY(height());
    const int pageHeight = std::max(0, heightTwips - Margin - ButtonsArea);
    PlaceTwips(lstSections, ListLeft, Margin, ListWidth - Margin, pageHeight);
    PlaceTwips(stkSections, PageLeft, Margin, std::max(0, widthTwips - PageLeft), pageHeight);
    const int buttonsTop = heightTwips - ButtonsArea + Margin;
    const int cancelLeft = widthTwips - ButtonsRight - ButtonWidth;
    PlaceTwips(cmdCancel, cancelLeft, buttonsTop, ButtonWidth, ButtonHeight);
    PlaceTwips(cmdOK, cancelLeft - Margin - ButtonWidth, buttonsTop, ButtonWidth, ButtonHeight);
}

// Brings forward the section that holds `focus`, and gives it the focus.
void frmOptions::ShowSection(Section section, QWidget* focus)
{
    lstSections->setCurrentRow(section);
    scrSection[section]->ensureWidgetVisible(focus);
    focus->setFocus();
}

void frmOptions::BuildConnectionControls(QWidget* page)
{
    fraConnection =
        AddFrame(page, QStringLiteral("fraConnection"), tr(" Connected while: "), 0, ConnectionHeight);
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
    lblInterfaceReason = AddControl<QLabel>(fraConnection, QStringLiteral("lblInterfaceReason"), 540, 2070,
                                            LineWidth - 300, 240);
    lblInterfaceReason->hide();

    optMetered =
        AddControl<QRadioButton>(fraConnection, QStringLiteral("optMetered"), 240, 2460, LineWidth, 240);
    optMetered->setText(tr(" the system says the connection is metered or mobile"));
    lblMetered =
        AddControl<QLabel>(fraConnection, QStringLiteral("lblMetered"), 540, 2715, LineWidth - 300, 240);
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

void frmOptions::BuildDataControls(QWidget* page)
{
    fraData = AddFrame(page, QStringLiteral("fraData"), tr(" Data: "), 0, DataHeight);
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
    lblMonthDataPending =
        AddControl<QLabel>(fraData, QStringLiteral("lblMonthDataPending"), 240, 2610, LineWidth, 240);
    lblMonthDataPending->setText(tr("Set as OK starts counting."));
    lblMonthDataPending->hide();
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
}

void frmOptions::LoadConnectionSettings()
{
    optSerialPort->setChecked(Options.detection == Detection::SerialPort);
    optInterface->setChecked(Options.detection == Detection::Interface);
    optMetered->setChecked(Options.detection == Detection::Metered);
    cboInterface->setEditText(Options.interfaceName);
    ShowInterfaceProblem();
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

// The interface choice is taken once it names an interface: ticked before a name is chosen, or
// while one is half typed, it would end a connection being timed and watch nothing.
void frmOptions::ConnectionChoice_Click()
{
    ShowInterfaceProblem();
    if (optInterface->isChecked()) {
        if (InterfaceProblem().isEmpty())
            Options.detection = Detection::Interface;
    } else if (optMetered->isChecked()) {
        Options.detection = Detection::Metered;
    } else {
        Options.detection = Detection::SerialPort;
    }
}

void frmOptions::cboInterface_Change(const QString&)
{
    ShowInterfaceProblem();
    if (!InterfaceProblem().isEmpty())
        return;
    Options.interfaceName = cboInterface->currentText().trimmed();
    if (optInterface->isChecked())
        Options.detection = Detection::Interface;
}

// Why the interface typed cannot be watched, or nothing when it can. The machine's interfaces
// are asked afresh: a modem plugged in while the window is open is there.
QString frmOptions::InterfaceProblem() const
{
    const QString name = cboInterface->currentText().trimmed();
    if (name.isEmpty())
        return tr("Choose the network interface to watch.");
    if (!ValidInterfaceName(name))
        return tr("%1 is not a network interface name.").arg(name);
    if (!platform::NetworkInterfaceNames().contains(name) && !ComesWithTheDial(name))
        return tr("This machine has no network interface %1.").arg(name);
    return {};
}

// Told beside the box as soon as the interface choice is ticked, not only at OK.
void frmOptions::ShowInterfaceProblem()
{
    const QString problem = optInterface->isChecked() ? InterfaceProblem() : QString();
    lblInterfaceReason->setText(problem);
    lblInterfaceReason->setVisible(!problem.isEmpty());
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
    ShowSection(GeneralSection, txtEarlyWarning);
    return false;
}

// The interface, the limits and the month's figure are offered as soon as counting is ticked,
// and only then: a user who does not count data writes nothing about it.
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
    if (!ticked)
        pendingMonthData.reset();
    ShowMonthDataControls();
}

void frmOptions::ShowMonthDataControls()
{
    const bool ticked = chkCountData->isChecked();
    for (QWidget* control :
         std::initializer_list<QWidget*>{lblMonthData, txtMonthData, cboMonthDataUnit, cmdSetMonthData})
        control->setEnabled(ticked);
    lblMonthDataPending->setVisible(pendingMonthData.has_value());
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

// The provider's figure is the one that bills: the month's count takes it at once, or, while
// counting is only being switched on, as OK starts it (Cancel drops it with the rest).
void frmOptions::cmdSetMonthData_Click()
{
    if (!chkCountData->isChecked())
        return;
    const qint64 bytes = QuantityBytes(txtMonthData, cboMonthDataUnit);
    if (!DataCounting()) {
        pendingMonthData = bytes;
        ShowMonthDataControls();
        return;
    }
    SetMonthData(bytes);
    SaveDataCounts();
    View().DataChanged();
}

void frmOptions::cmdOK_Click()
{
    if (optInterface->isChecked() && !InterfaceProblem().isEmpty()) {
        ShowInterfaceProblem();
        ShowSection(ConnectionSection, cboInterface);
        return;
    }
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
    if (pendingMonthData && DataCounting()) {
        SetMonthData(*pendingMonthData);
        SaveDataCounts();
        View().DataChanged();
    }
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
