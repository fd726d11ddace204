// SPDX-License-Identifier: MIT
#include "dialogs/frmWarning.h"
#include "dialogs/disconnectcountdown.h"
#include "dialogs/warnings.h"

#include "display/classiclook.h"
#include "display/twips.h"
#include "platform/platform.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QWindow>

namespace {

// Whether one of the program's windows had the focus before the latest change of focus.
// The activation of a window is delivered before the change is announced, so while a
// warning handles its activation this still tells where the focus came from.
bool ProgramHadFocus = false;

void FollowProgramFocus()
{
    static bool following = false;
    if (following)
        return;
    following = true;
    ProgramHadFocus = QGuiApplication::focusWindow() != nullptr;
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged,
                     [](QWindow* window) { ProgramHadFocus = window != nullptr; });
}

QString WindowName(Warning which)
{
    switch (which) {
    case Warning::Session:
        return QStringLiteral("frmSession");
    case Warning::Day:
        return QStringLiteral("frmJour");
    case Warning::Month:
        return QStringLiteral("frmMois");
    case Warning::DataSession:
        return QStringLiteral("frmDataSession");
    case Warning::DataDay:
        return QStringLiteral("frmDataDay");
    case Warning::DataMonth:
        break;
    }
    return QStringLiteral("frmDataMonth");
}

// The window, and where its buttons stand, without and with a countdown under the message.
constexpr int WindowWidth = 6105;
constexpr int WindowHeight = 1140;
constexpr int ButtonsTop = 720;
constexpr int CountdownButtonsTop = 1200;
constexpr int CountdownWindowHeight = CountdownButtonsTop + WindowHeight - ButtonsTop;

void Beep()
{
    platform::MessageBeep(platform::MB_OK);
}

} // namespace

QString WarningText(Warning which)
{
    switch (which) {
    case Warning::Session:
        return QCoreApplication::translate("frmWarning",
                                           "You have reached your maximum connect time for this session!");
    case Warning::Day:
        return QCoreApplication::translate("frmWarning",
                                           "You have reached your maximum connect time for today!");
    case Warning::Month:
        return QCoreApplication::translate("frmWarning",
                                           "You have reached your maximum connect time for this month!");
    case Warning::DataSession:
        return QCoreApplication::translate("frmWarning",
                                           "You have reached your data limit for this session!");
    case Warning::DataDay:
        return QCoreApplication::translate("frmWarning", "You have reached your data limit for today!");
    case Warning::DataMonth:
        break;
    }
    return QCoreApplication::translate("frmWarning", "You have reached your data limit for this month!");
}

frmWarning::frmWarning(Warning which, QWidget* parent) : QDialog(parent), which(which)
{
    FollowProgramFocus();
    setObjectName(WindowName(which));
    SetUpDialogWindow(this, tr("Warning"), WindowWidth, WindowHeight);
    setAttribute(Qt::WA_DeleteOnClose);
    BuildControls(WarningText(which));
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    DisconnectCountdown& countdown = DisconnectCountdown::Instance();
    connect(&countdown, &DisconnectCountdown::RunningChanged, this, &frmWarning::FollowCountdown);
    connect(&countdown, &DisconnectCountdown::SecondsLeftChanged, this, &frmWarning::ShowSecondsLeft);
    FollowCountdown(countdown.Running());
    KeepClassicLook(this);
}

// The disconnect can be cancelled where the limit is told, as well as in its notification; the
// window grows to say what is about to happen and what Cancel does, and shrinks back once the
// countdown is over.
void frmWarning::FollowCountdown(bool running)
{
    if (running && !cmdCancel) {
        cmdCancel = new QPushButton(tr("Cancel"), fraWndFrame);
        cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
        cmdCancel->setAccessibleName(tr("Cancel the disconnect"));
        cmdCancel->setToolTip(tr("Stay connected"));
        connect(cmdCancel, &QPushButton::clicked, &DisconnectCountdown::Instance(),
                &DisconnectCountdown::Cancel);
        lblCountdown = new QLabel(fraWndFrame);
        lblCountdown->setObjectName(QStringLiteral("lblCountdown"));
        PlaceTwips(lblCountdown, 45, 630, 6000, 480);
        lblCountdown->setAlignment(Qt::AlignCenter);
        lblCountdown->setWordWrap(true);
        lblCountdown->setFont(UiFont(QStringLiteral("MS Sans Serif"), 8.25, false));
        SetColours(lblCountdown, Colours::DarkBlue, Colours::LightGrey);
    }
    if (!cmdCancel)
        return;
    const int buttonsTop = running ? CountdownButtonsTop : ButtonsTop;
    const int height = running ? CountdownWindowHeight : WindowHeight;
    setFixedSize(TwipsToPixelsX(WindowWidth), TwipsToPixelsY(height));
    fraWndFrame->setGeometry(rect());
    PlaceTwips(cmdOK, 2565, buttonsTop, 1095, 330);
    PlaceTwips(cmdCancel, 3780, buttonsTop, 1095, 330);
    cmdCancel->setVisible(running);
    lblCountdown->setVisible(running);
    if (running)
        ShowSecondsLeft(DisconnectCountdown::Instance().SecondsLeft());
}

void frmWarning::ShowSecondsLeft(int seconds)
{
    if (lblCountdown)
        lblCountdown->setText(tr("The connection will be cut in %1 s. Cancel keeps it.").arg(seconds));
}

void frmWarning::BuildControls(const QString& message)
{
    fraWndFrame = new QFrame(this);
    fraWndFrame->setObjectName(QStringLiteral("fraWndFrame"));
    fraWndFrame->setGeometry(rect());

    lblMsg = new QLabel(message, fraWndFrame);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    PlaceTwips(lblMsg, 45, 270, 6000, 285);
    lblMsg->setAlignment(Qt::AlignCenter);
    lblMsg->setFont(UiFont(QStringLiteral("MS Sans Serif"), 9.75, false));
    SetColours(lblMsg, Colours::DarkBlue, Colours::LightGrey);

    cmdOK = new QPushButton(QStringLiteral("OK"), fraWndFrame);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    PlaceTwips(cmdOK, 2565, ButtonsTop, 1095, 330);
    cmdOK->setDefault(true);
}

void frmWarning::Announce()
{
    JoinModalWindow();
    // The beep comes first: some platforms activate a window while showing it.
    if (!isVisible() || !isActiveWindow()) {
        Beep();
        activationBeeped = true;
    }
    if (isVisible())
        raise();
    else
        show();
    activateWindow();
}

// While a modal window is open Qt blocks input to every other window except those whose
// chain of transient parents reaches it. The warning takes the modal window as its
// transient parent: it can be answered at once, and the window system keeps it with the
// dialog it covers. Only its native window is tied to the modal one, not the widget, so it
// outlives the dialog; the link goes with the modal window when that is destroyed.
void frmWarning::JoinModalWindow()
{
    QWindow* modal = QGuiApplication::modalWindow();
    if (!modal)
        return;
    winId(); // the native window, so that the link is there when it is shown
    QWindow* window = windowHandle();
    if (window && modal != window && window->transientParent() != modal)
        window->setTransientParent(modal);
}

bool frmWarning::event(QEvent* event)
{
    // A modal window that opens while the warning is shown blocks it: the warning joins
    // that window, which lifts the block at once.
    if (event->type() == QEvent::WindowBlocked)
        JoinModalWindow();
    return QDialog::event(event);
}

void frmWarning::reject()
{
    // A month's limit stays in sight until it is answered: it holds for weeks.
    if (which != Warning::Month && which != Warning::DataMonth)
        accept();
}

void frmWarning::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    if (activationBeeped)
        activationBeeped = false;
    else if (ProgramHadFocus)
        Beep();
}
