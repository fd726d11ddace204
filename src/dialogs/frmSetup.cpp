// SPDX-License-Identifier: MIT
#include "dialogs/frmSetup.h"

#include "blackbox/blackboxlog.h"
#include "core/record.h"
#include "core/state.h"
#include "dialogs/frmBlackBox.h"
#include "display/classiclook.h"
#include "display/twips.h"
#include "platform/platform.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The two values the handlers below write into State's switches; Cancel puts back whatever the
// switches held before, even if it was neither.
const QString On = QStringLiteral("ON");
const QString Off = QStringLiteral("OFF");

// Every frame stands 135 twips from the left and is 4455 wide, so only its top and height vary
// from one frame to the next.
QGroupBox* AddFrame(QWidget* parent, const QString& name, const QString& caption, int top, int height)
{
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    PlaceTwips(frame, 135, top, 4455, height);
    frame->setFont(UiFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    SetColours(frame, Colours::DarkBlue, Colours::LightGrey);
    return frame;
}

// Check boxes and option buttons inside a frame: plain face, blue text.
template <typename Control>
Control* AddChoice(QGroupBox* frame, const QString& name, const QString& text, int left, int top, int width,
                   int height)
{
    auto* control = new Control(text, frame);
    control->setObjectName(name);
    PlaceTwips(control, left, top, width, height);
    control->setFont(UiFont(QStringLiteral("MS Sans Serif"), 8.25, false));
    SetColours(control, Colours::Blue, Colours::LightGrey);
    return control;
}

// Buttons differ from choices only in their black text.
QPushButton* AddButton(QWidget* parent, const QString& name, const QString& text, int left, int top,
                       int width, int height)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    PlaceTwips(button, left, top, width, height);
    button->setFont(UiFont(QStringLiteral("MS Sans Serif"), 8.25, false));
    SetColours(button, Qt::black, Colours::LightGrey);
    return button;
}

} // namespace

frmSetup::frmSetup(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSetup"));
    SetUpDialogWindow(this, tr("Setup"), 4725, 5985);
    // Controls are built and connected before LoadFromState, so that loading fires the same
    // handlers a click would.
    BuildControls();
    ConnectControls();

    // The four live switches are copied before loading, because loading can itself rewrite them: a
    // port matching no option becomes COM1, and an AskOnConnect that is not on becomes OFF. Cancel
    // restores these copies; the tip's counter needs none since only Save writes it.
    savedBlackBox = State.BlackBox;
    savedEraseMonthly = State.EraseMonthly;
    savedAskOnConnect = State.AskOnConnect;
    savedComPort = State.ComPort;
    LoadFromState();
    KeepClassicLook(this);
}

void frmSetup::BuildControls()
{
    fraWinFrame = new QFrame(this);
    fraWinFrame->setObjectName(QStringLiteral("fraWinFrame"));
    // The dialog already has its size from SetUpDialogWindow, so the frame covers the whole client
    // area.
    fraWinFrame->setGeometry(rect());

    BuildConnectionsFrame();
    BuildCountersFrame();
    BuildPortFrame();
    BuildTipFrame();

    cmdEnregistrer =
        AddButton(fraWinFrame, QStringLiteral("cmdEnregistrer"), tr("Save"), 135, 5670, 1815, 285);
    // Being default, Save answers the Enter key.
    cmdEnregistrer->setDefault(true);
    cmdAnnuler = AddButton(fraWinFrame, QStringLiteral("cmdAnnuler"), tr("Cancel"), 2775, 5670, 1815, 285);
}

void frmSetup::BuildConnectionsFrame()
{
    fraConnections = AddFrame(fraWinFrame, QStringLiteral("fraConnections"), tr(" Black Box: "), 180, 1185);
    chkBlackBox = AddChoice<QCheckBox>(fraConnections, QStringLiteral("chkBlackBox"), tr(" Black box: ON"),
                                       240, 315, 1455, 240);
    cmdVoir =
        AddButton(fraConnections, QStringLiteral("cmdVoir"), tr("Check the Black box"), 240, 675, 1635, 285);
    chkEfface = AddChoice<QCheckBox>(fraConnections, QStringLiteral("chkEfface"),
                                     tr(" Erase after each month"), 2340, 315, 1995, 195);
    cmdEffacer = AddButton(fraConnections, QStringLiteral("cmdEffacer"), tr("Erase the Black box"), 2340, 675,
                           1635, 285);
    // Both boxes start ticked, so loading a switch that already holds "ON" writes nothing.
    chkBlackBox->setChecked(true);
    chkEfface->setChecked(true);
}

void frmSetup::BuildCountersFrame()
{
    fraCompteurs = AddFrame(fraWinFrame, QStringLiteral("fraCompteurs"),
                            tr(" When a connection is detected: "), 1440, 1095);
    optToujours = AddChoice<QRadioButton>(fraCompteurs, QStringLiteral("optToujours"),
                                          tr(" Start timers automatically"), 240, 315, 2310, 240);
    optDemander = AddChoice<QRadioButton>(fraCompteurs, QStringLiteral("optDemander"),
                                          tr(" Start timers on demand"), 240, 675, 2265, 255);
}

void frmSetup::BuildPortFrame()
{
    cdrCommPort = AddFrame(fraWinFrame, QStringLiteral("cdrCommPort"), tr(" COM port: "), 2610, 1140);
    optCOM1 = AddChoice<QRadioButton>(cdrCommPort, QStringLiteral("optCOM1"), QStringLiteral(" COM1"), 240,
                                      360, 855, 255);
    optCOM2 = AddChoice<QRadioButton>(cdrCommPort, QStringLiteral("optCOM2"), QStringLiteral(" COM2"), 240,
                                      720, 855, 255);
    optCOM3 = AddChoice<QRadioButton>(cdrCommPort, QStringLiteral("optCOM3"), QStringLiteral(" COM3"), 1665,
                                      360, 855, 255);
    optCOM4 = AddChoice<QRadioButton>(cdrCommPort, QStringLiteral("optCOM4"), QStringLiteral(" COM4"), 1665,
                                      720, 855, 255);
}

void frmSetup::BuildTipFrame()
{
    fraORV =
        AddFrame(fraWinFrame, QStringLiteral("fraORV"), tr("Text in tooltip when minimized: "), 3825, 1725);
    // Each tip option's caption, marked for translation here and translated by tr() in the loop,
    // and its width in twips.
    struct TipChoice {
        const char* text;
        int width;
    };
    const TipChoice choices[4] = {{QT_TR_NOOP(" Session's timer"), 1860},
                                  {QT_TR_NOOP(" Day's timer"), 1680},
                                  {QT_TR_NOOP(" Month's timer"), 1770},
                                  {QT_TR_NOOP(" Nothing"), 1680}};
    for (int i = 0; i < 4; ++i) {
        // Options stand 360 twips apart, at tops 315, 675, 1035 and 1395, and are named
        // optTimer(0) to optTimer(3); index i stands for State.TipTimer value i + 1.
        optTimer[i] = AddChoice<QRadioButton>(fraORV, QStringLiteral("optTimer(%1)").arg(i),
                                              tr(choices[i].text), 240, 315 + 360 * i, choices[i].width, 195);
    }
}

void frmSetup::ConnectControls()
{
    connect(chkBlackBox, &QCheckBox::toggled, this, &frmSetup::chkBlackBox_Click);
    connect(chkEfface, &QCheckBox::toggled, this, &frmSetup::chkEfface_Click);
    // Switching between the two options toggles both, one off and one on; only the one turning on
    // writes, so each change writes State once.
    connect(optDemander, &QRadioButton::toggled, this, [](bool selected) {
        if (selected)
            State.AskOnConnect = On;
    });
    connect(optToujours, &QRadioButton::toggled, this, [](bool selected) {
        if (selected)
            State.AskOnConnect = Off;
    });
    QRadioButton* const ports[4] = {optCOM1, optCOM2, optCOM3, optCOM4};
    for (int i = 0; i < 4; ++i) {
        // Each port button carries its own name, COM1 to COM4, which is also its caption without
        // the leading space.
        const QString port = QStringLiteral("COM%1").arg(i + 1);
        connect(ports[i], &QRadioButton::toggled, this,
                [this, port](bool selected) { optPort_Click(port, selected); });
    }
    connect(cmdVoir, &QPushButton::clicked, this, &frmSetup::cmdVoir_Click);
    connect(cmdEffacer, &QPushButton::clicked, this, &frmSetup::cmdEffacer_Click);
    connect(cmdEnregistrer, &QPushButton::clicked, this, &frmSetup::cmdEnregistrer_Click);
    connect(cmdAnnuler, &QPushButton::clicked, this, &frmSetup::cmdAnnuler_Click);
}

// Each control is set as a click would set it, so it writes State as a click would.
void frmSetup::LoadFromState()
{
    chkEfface->setChecked(IsOn(State.EraseMonthly));
    chkBlackBox->setChecked(IsOn(State.BlackBox));
    if (IsOn(State.AskOnConnect))
        optDemander->setChecked(true);
    else
        optToujours->setChecked(true);

    // The last option whose caption, after the leading space, equals the stored port is chosen;
    // with no match, COM1 is chosen, and since no option starts checked its handler writes COM1
    // into State.
    QRadioButton* port = optCOM1;
    for (QRadioButton* option : {optCOM1, optCOM2, optCOM3, optCOM4}) {
        if (option->text().mid(1) == State.ComPort)
            port = option;
    }
    port->setChecked(true);

    // A TipTimer outside 1 to 4 leaves every tip option clear, and Save then keeps that value
    // unchanged.
    if (State.TipTimer >= 1 && State.TipTimer <= 4)
        optTimer[State.TipTimer - 1]->setChecked(true);
}

// Written at once; Cancel undoes it from the copy taken in the constructor.
void frmSetup::chkBlackBox_Click(bool ticked)
{
    State.BlackBox = ticked ? On : Off;
}

void frmSetup::chkEfface_Click(bool ticked)
{
    State.EraseMonthly = ticked ? On : Off;
}

void frmSetup::optPort_Click(const QString& port, bool selected)
{
    if (selected)
        State.ComPort = port;
}

void frmSetup::cmdVoir_Click()
{
    // The button stays disabled while the viewer's own event loop runs; the inner block destroys
    // the viewer before the button comes back.
    cmdVoir->setEnabled(false);
    {
        frmBlackBox viewer(this);
        viewer.exec();
    }
    cmdVoir->setEnabled(true);
}

void frmSetup::cmdEffacer_Click()
{
    // Only Yes empties the current log; the erase happens at once and Cancel does not bring it
    // back.
    platform::MessageBeep(platform::MB_ICONQUESTION);
    const int answer = platform::MessageBox(tr("Are you sure you want to erase the Black box ?"), tr("Erase"),
                                            platform::MB_YESNO | platform::MB_ICONQUESTION);
    if (answer == platform::IDYES)
        EmptyLogFile(CurrentLogName);
}

void frmSetup::cmdEnregistrer_Click()
{
    // The tip's counter is written only here, from whichever option is checked; SaveState then
    // stores every State value, the live ones included.
    for (int i = 0; i < 4; ++i) {
        if (optTimer[i]->isChecked())
            State.TipTimer = i + 1;
    }
    SaveState();
    accept();
}

void frmSetup::cmdAnnuler_Click()
{
    // Only the four live switches need restoring. QDialog::reject is named so the call does not
    // come back into the override below, which calls this method.
    State.BlackBox = savedBlackBox;
    State.EraseMonthly = savedEraseMonthly;
    State.AskOnConnect = savedAskOnConnect;
    State.ComPort = savedComPort;
    QDialog::reject();
}

void frmSetup::reject()
{
    // With Cancel disabled, Esc and close do nothing, so only Save can close the dialog and the
    // live changes stay in State.
    if (cmdAnnuler->isEnabled())
        cmdAnnuler_Click();
}
