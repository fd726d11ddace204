// SPDX-License-Identifier: MIT
#include "mainwin/frmOrvane.h"

#include "core/detection.h"
#include "core/state.h"
#include "core/tick.h"
#include "data/datacounts.h"
#include "dialogs/frmOptions.h"
#include "display/classiclook.h"
#include "display/digitdisplay.h"
#include "display/twips.h"
#include "historywin/frmHistory.h"
#include "mainwin/datastrip.h"
#include "mainwin/menubar.h"
#include "mainwin/title.h"
#include "platform/platform_ui.h"
#include "settings/settings.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QWindowStateChangeEvent>

frmOrvane* MainForm = nullptr;
bool ProgramEnded = false;

namespace {

// The frame reaches this far above the client area, so the pointer at the very top of
// the window is already a little way into the frame.
constexpr int FrameTopTwips = -90;
constexpr int FrameHeightTwips = 2160;

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, int left, int top,
                        int width, int height)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setFont(UiFont(QStringLiteral("MS Sans Serif"), 8.25, false));
    button->setAutoDefault(false);
    PlaceTwips(button, left, top, width, height);
    return button;
}

} // namespace

frmOrvane::frmOrvane(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmOrvane"));
    // Read with the window, before anything it governs can happen.
    LoadSettings();
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowIcon(ProgramIcon());
    setFont(UiFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    KeepClassicLook(this);

    fraFrame = new QFrame(this);
    fraFrame->setObjectName(QStringLiteral("fraFrame"));
    fraFrame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    fraFrame->setMouseTracking(true);
    fraFrame->installEventFilter(this);

    digits = new DigitDisplay(fraFrame, [] { HideMenuBarUnderPointer(); });
    fraData = new DataStrip(this);
    fraData->hide();
    BuildButtons();
    BuildMenus();
    BuildTimers();
    ConnectHandlers();

    MainForm = this;
    SetTitleWindow(this);
    SetView(this);
    // Start-up measures these again; until then the menu bar procedures need a size.
    NormalWidth = static_cast<qint16>(MainWindowWidthTwips);
    NormalHeight = static_cast<qint16>(MainWindowHeightTwips);
    LayOutMenuBar(false);
}

frmOrvane::~frmOrvane()
{
    if (MainForm == this)
        MainForm = nullptr;
    if (&View() == this)
        SetView(nullptr);
    if (tmrTimer && tmrTimer->parent() == this)
        tmrTimer = nullptr;
    if (tmrComMonitor && tmrComMonitor->parent() == this)
        tmrComMonitor = nullptr;
}

void frmOrvane::BuildButtons()
{
    chkTop = new QCheckBox(tr("Top"), fraFrame);
    chkTop->setObjectName(QStringLiteral("chkTop"));
    chkTop->setFont(UiFont(QStringLiteral("MS Sans Serif"), 8.25, false));
    PlaceTwips(chkTop, 2660, 180, 600, 240);

    cmdDebug = MakeButton(fraFrame, "cmdDebug", QStringLiteral("S"), 3330, 180, 240, 210);
    cmdDebug->hide();
    cmdAjuster = MakeButton(fraFrame, "cmdAjuster", tr("Adjust"), 2660, 435, 915, 330);
    cmdSetup = MakeButton(fraFrame, "cmdSetup", tr("Setup"), 2660, 765, 915, 330);
    cmdReset = MakeButton(fraFrame, "cmdReset", tr("Reset"), 2660, 1095, 915, 330);
    cmdLimites = MakeButton(fraFrame, "cmdLimites", tr("Limits"), 2660, 1425, 915, 330);
    cmdBlackBox = MakeButton(fraFrame, "cmdBlackBox", tr("Black box"), 2660, 1755, 915, 330);
    cmdAbout = MakeButton(fraFrame, "cmdAbout", tr("About Orvane 2.0"), 75, 1755, 2520, 330);

    // A press on any of these puts the menu bar away before the control acts, leaving the
    // control where it is on the screen so that the release completes its click; the "S"
    // button is left out.
    for (QWidget* control : std::initializer_list<QWidget*>{chkTop, cmdAjuster, cmdSetup, cmdReset,
                                                            cmdLimites, cmdBlackBox, cmdAbout})
        control->installEventFilter(this);
}

void frmOrvane::BuildMenus()
{
    mnuFichier = new QMenu(tr("&File"), this);
    mnuFichier->setObjectName(QStringLiteral("mnuFichier"));
    mnuHistory = mnuFichier->addAction(tr("&History..."));
    mnuHistory->setObjectName(QStringLiteral("mnuHistory"));
    connect(mnuHistory, &QAction::triggered, this, [this] { ShowHistoryWindow(this); });
    mnuOptions = mnuFichier->addAction(tr("&Options..."));
    mnuOptions->setObjectName(QStringLiteral("mnuOptions"));
    // Its window runs its own event loop: it opens once the menu that offered it has closed.
    connect(
        mnuOptions, &QAction::triggered, this, [this] { RunOptionsWindow(this); }, Qt::QueuedConnection);
    mnuFileSeparator = mnuFichier->addSeparator();
    mnuFileSeparator->setObjectName(QStringLiteral("mnuFileSeparator"));
    mnuQuit = mnuFichier->addAction(tr("&Quit"));
    mnuQuit->setObjectName(QStringLiteral("mnuQuit"));

    mnuAide = new QMenu(tr("&Help"), this);
    mnuAide->setObjectName(QStringLiteral("mnuAide"));
    mnuContenu = mnuAide->addAction(tr("&Contents"));
    mnuContenu->setObjectName(QStringLiteral("mnuContenu"));
    mnuSeparator = mnuAide->addSeparator();
    mnuSeparator->setObjectName(QStringLiteral("mnuSeparator"));
    mnuAbout = mnuAide->addAction(tr("&About"));
    mnuAbout->setObjectName(QStringLiteral("mnuAbout"));

    mnuFichier->menuAction()->setVisible(false);
    mnuAide->menuAction()->setVisible(false);
    BuildTrayMenu();
}

// Made when the window first shows, not at start-up: a menu bar asks the style for its
// overflow button's icon, and reading that icon loads every image plug-in Qt has (and
// libjpeg), for a program that may spend its whole life hidden in the notification area.
void frmOrvane::BuildMenuBar()
{
    if (menuBar)
        return;
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    menuBar->setNativeMenuBar(false);
    menuBar->addMenu(mnuFichier);
    menuBar->addMenu(mnuAide);
    menuBar->hide();
}

// The tray offers what the File menu offers, through the very same actions, so that an item
// behaves alike in both places and an item the File menu is built with shows in the tray too. A
// menu of its own rather than the File menu itself: a tray on the session bus takes over the
// menu it is given, and the bold default item belongs to the pop-up, not to the menu bar.
void frmOrvane::BuildTrayMenu()
{
    mnuTray = new QMenu(this);
    mnuTray->setObjectName(QStringLiteral("mnuTray"));
    // The desktop shows it among its own, so it is drawn as they are.
    FollowDesktopLook(mnuTray);
    mnuTray->addActions(mnuFichier->actions());
    mnuTray->setDefaultAction(mnuQuit);
    platform::TraySetMenu(mnuTray);
}

void frmOrvane::BuildTimers()
{
    auto* tick = new QTimer(this);
    tick->setObjectName(QStringLiteral("tmrTimer"));
    tick->setInterval(TickIntervalMs);
    connect(tick, &QTimer::timeout, this, [] { AccountingTick(); });
    tmrTimer = tick;

    auto* monitor = new QTimer(this);
    monitor->setObjectName(QStringLiteral("tmrComMonitor"));
    monitor->setInterval(MonitorIntervalMs);
    connect(monitor, &QTimer::timeout, this, [] { MonitorPort(); });
    tmrComMonitor = monitor;
}

void frmOrvane::ConnectHandlers()
{
    connect(chkTop, &QCheckBox::clicked, this, &frmOrvane::chkTop_Click);
    connect(mnuContenu, &QAction::triggered, this, &frmOrvane::mnuContenu_Click);
    // Quitting ends every event loop; it runs once the menu that offered Quit has closed
    // and unwound, never from inside the menu's own event handling.
    connect(mnuQuit, &QAction::triggered, this, &frmOrvane::mnuQuit_Click, Qt::QueuedConnection);
    connect(mnuAbout, &QAction::triggered, this, &frmOrvane::cmdAbout_Click);
    connect(cmdAjuster, &QPushButton::clicked, this, &frmOrvane::cmdAjuster_Click);
    connect(cmdSetup, &QPushButton::clicked, this, &frmOrvane::cmdSetup_Click);
    connect(cmdReset, &QPushButton::clicked, this, &frmOrvane::cmdReset_Click);
    connect(cmdLimites, &QPushButton::clicked, this, &frmOrvane::cmdLimites_Click);
    connect(cmdBlackBox, &QPushButton::clicked, this, &frmOrvane::cmdBlackBox_Click);
    connect(cmdAbout, &QPushButton::clicked, this, &frmOrvane::cmdAbout_Click);
    connect(cmdDebug, &QPushButton::clicked, this, &frmOrvane::cmdDebug_Click);
}

void frmOrvane::LayOutMenuBar(bool shown, bool keepControlsOnScreen)
{
    const int barHeight = shown ? TwipsToPixelsY(MenuBarHeightTwips) : 0;
    const int width = TwipsToPixelsX(NormalWidth);
    const int stripHeight = fraData->isVisibleTo(this) ? TwipsToPixelsY(DataStripHeightTwips) : 0;
    const QSize size(width, TwipsToPixelsY(NormalHeight) + barHeight + stripHeight);
    const int frameWas = fraFrame->y();
    PlaceTwips(fraFrame, 0, FrameTopTwips, NormalWidth, FrameHeightTwips);
    fraFrame->move(0, fraFrame->y() + barHeight);
    fraData->setGeometry(0, TwipsToPixelsY(NormalHeight) + barHeight, width, stripHeight);
    const int frameDrop = fraFrame->y() - frameWas;
    if (keepControlsOnScreen && isVisible() && frameDrop != 0) {
        // The window moves by as much as the frame moves within it, the other way. Place
        // and size go to the window system as one request: a release already on its way
        // must not meet the controls moved and the window not yet.
        KeepPlaceUntilRelease(geometry().topLeft());
        setMinimumSize(size.boundedTo(this->size()));
        setMaximumSize(size.expandedTo(this->size()));
        setGeometry(QRect(geometry().topLeft() - QPoint(0, frameDrop), size));
    }
    setFixedSize(size);
    if (!shown && !menuBar)
        return;
    BuildMenuBar();
    menuBar->setGeometry(0, 0, width, barHeight);
    menuBar->setVisible(shown);
    menuBar->raise();
}

bool frmOrvane::eventFilter(QObject* watched, QEvent* event)
{
    if (placeBeforePress && FollowMovedPress(watched, event))
        return true;
    const QEvent::Type type = event->type();
    if (watched == fraFrame) {
        if (type == QEvent::MouseMove) {
            const auto* move = static_cast<QMouseEvent*>(event);
            // A control may pass on to the frame a move it does not handle (the Top box
            // follows the mouse and passes on moves without a button). Only a move over the
            // frame's bare surface is the frame's own: else the move onto the Top box would
            // put the menu bar away and slide Adjust under the pointer before the press.
            if (!fraFrame->childAt(move->position().toPoint()))
                fraFrame_MouseMove(move->position().y() * platform::TwipsPerPixelY());
        }
        return QWidget::eventFilter(watched, event);
    }

    // One of the controls that a press puts the menu bar away for.
    if (type == QEvent::MouseButtonPress && qobject_cast<QWidget*>(watched))
        HideMenuBarUnderPointer();
    return QWidget::eventFilter(watched, event);
}

// A press that put the menu bar away moved the window so that the pressed control stayed
// under the pointer. Until every button is up, the program's mouse events pass here
// first (whichever widget the press went to: a control, a digit, a message box it opened).
void frmOrvane::KeepPlaceUntilRelease(const QPoint& place)
{
    if (placeBeforePress)
        return;
    placeBeforePress = place;
    QCoreApplication::instance()->installEventFilter(this);
}

bool frmOrvane::FollowMovedPress(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == this && type == QEvent::Hide) {
        PutBackAfterPress();
        return false;
    }
    // The window system's events reach a window object first, then the widget it finds.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || (type != QEvent::MouseMove && type != QEvent::MouseButtonRelease))
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const bool ours = widget->window() == this;
    if (type == QEvent::MouseMove)
        return ours && DeliverFromScreenPosition(widget, mouse);
    if (mouse->buttons() != Qt::NoButton)
        return false;
    // The press is done: the window goes back where the user put it. The release is
    // judged where it met the control before, so that it still completes the click.
    const QPointF local = ours ? widget->mapFromGlobal(mouse->globalPosition()) : QPointF();
    PutBackAfterPress();
    if (!ours)
        return false;
    QMouseEvent judged(type, local, mapFromGlobal(mouse->globalPosition()), mouse->globalPosition(),
                       mouse->button(), mouse->buttons(), mouse->modifiers(), mouse->pointingDevice());
    judged.setTimestamp(mouse->timestamp());
    QCoreApplication::sendEvent(widget, &judged);
    mouse->setAccepted(judged.isAccepted());
    return true;
}

void frmOrvane::PutBackAfterPress()
{
    if (!placeBeforePress)
        return;
    const QPoint place = *placeBeforePress;
    placeBeforePress.reset();
    QCoreApplication::instance()->removeEventFilter(this);
    setGeometry(QRect(place, size()));
}

// The window system may have sent a release, or a move with the button down, before it
// moved the window for the press: its place in the window is then taken from where the
// window was, while its place on the screen is right either way. The control is told the
// place on the screen, so that the release completes the click on it.
bool frmOrvane::DeliverFromScreenPosition(QWidget* control, QMouseEvent* event)
{
    const QPointF local = control->mapFromGlobal(event->globalPosition());
    if (local == event->position())
        return false;
    QMouseEvent judged(event->type(), local, mapFromGlobal(event->globalPosition()), event->globalPosition(),
                       event->button(), event->buttons(), event->modifiers(), event->pointingDevice());
    judged.setTimestamp(event->timestamp());
    QCoreApplication::sendEvent(control, &judged);
    event->setAccepted(judged.isAccepted());
    return true;
}

void frmOrvane::fraFrame_MouseMove(double yTwips)
{
    const double band = 10 * platform::TwipsPerPixelY();
    if (yTwips <= band && !MenuBarShown()) {
        ShowMenuBar();
        return;
    }
    if (yTwips >= 0 && MenuBarShown())
        HideMenuBar();
}

void frmOrvane::chkTop_Click(bool ticked)
{
    ApplyTopmost(ticked);
    State.OnTop = ticked ? QStringLiteral("ON") : QStringLiteral("OFF");
}

void frmOrvane::ApplyTopmost(bool topmost)
{
    appliedTopmost = topmost;
    platform::SetTopmost(this, topmost);
}

void frmOrvane::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    const bool wanted = IsOn(State.OnTop);
    if (appliedTopmost == wanted)
        return;
    // Changing the window's stacking may re-create its native window: not from within
    // its own paint.
    appliedTopmost = wanted;
    QMetaObject::invokeMethod(
        this, [this, wanted] { platform::SetTopmost(this, wanted); }, Qt::QueuedConnection);
}

void frmOrvane::mnuContenu_Click()
{
    platform::WinHelp(this, helpFile, platform::HELP_CONTENTS, 0);
}

void frmOrvane::mnuQuit_Click()
{
    QueryUnload(QuitReason::ProgramQuit);
}

void frmOrvane::closeEvent(QCloseEvent* event)
{
    event->ignore();
    QueryUnload(QuitReason::CloseBox);
}

void frmOrvane::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    BuildMenuBar();
    // A hidden window's caption is left behind while it is hidden; it is brought up to
    // date here, before the window system shows the window.
    if (!TitleText.isEmpty() && windowTitle() != TitleText)
        setWindowTitle(TitleText);
    if (DataCounting())
        fraData->ShowCounts();
    if (!resizedOnce) {
        resizedOnce = true;
        Form_Resize();
    }
}

// The menu bar waits for the pointer at the window's top edge; the keyboard reaches it too.
// F10 opens File, and Alt with a menu's letter opens that menu, the bar shown first. (While
// the bar is shown, its own letters are its own.)
void frmOrvane::keyPressEvent(QKeyEvent* event)
{
    QMenu* menu = nullptr;
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::NoModifier) {
        menu = mnuFichier;
    } else if (!MenuBarShown()) {
        const QKeySequence pressed(event->keyCombination());
        for (QMenu* each : {mnuFichier, mnuAide}) {
            if (pressed == QKeySequence::mnemonic(each->title()))
                menu = each;
        }
    }
    if (!menu) {
        QWidget::keyPressEvent(event);
        return;
    }
    ShowMenuBar();
    menuBar->setActiveAction(menu->menuAction());
}

void frmOrvane::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    if (bool(change->oldState() & Qt::WindowMinimized) == isMinimized())
        return;
    // Minimised takes the place of the tray on a desktop without a notification area:
    // the caption then shows the counter as the tip would.
    InTray = isMinimized() ? 1 : 0;
    Form_Resize();
}

// The window's size changes only through the menu bar, which must not put itself away at
// once; the handler therefore runs at the first showing and when the window is minimised
// or restored.
void frmOrvane::Form_Resize()
{
    RefreshTitle();
    HideMenuBar();
}

void ResetMainWindowGlobals()
{
    ProgramEnded = false;
}
