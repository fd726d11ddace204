// SPDX-License-Identifier: MIT
// The main window's load handler, which is the program's start-up, and its quit handler.

#include "core/detection.h"
#include "core/record.h"
#include "core/startup.h"
#include "core/state.h"
#include "core/tick.h"
#include "core/timetext.h"
#include "core/waiting.h"
#include "dialogs/frmAboutBox.h"
#include "dialogs/frmFirstConnection.h"
#include "dialogs/frmSetup.h"
#include "display/digits.h"
#include "display/twips.h"
#include "mainwin/datastrip.h"
#include "mainwin/frmOrvane.h"
#include "mainwin/mainwinlog.h"
#include "mainwin/menubar.h"
#include "mainwin/title.h"
#include "mainwin/tray.h"
#include "platform/platform_ui.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTimer>

namespace {

// Translated where they are shown, once the language is chosen.
const char* const OtherCopyText =
    QT_TRANSLATE_NOOP("frmOrvane", "Only one instance of Orvane\r\ncan be run at the same time.");
const char* const QuitQuestion = QT_TRANSLATE_NOOP(
    "frmOrvane", "If you quit, new connections will be no longer timed. Do you want to quit ?");

bool AnotherCopyRuns()
{
    if (!platform::OtherCopyRunning())
        return false;
    platform::MessageBeep(platform::MB_ICONWARNING);
    platform::MessageBox(QCoreApplication::translate("frmOrvane", OtherCopyText),
                         QCoreApplication::translate("frmOrvane", "Warning"),
                         platform::MB_OK | platform::MB_ICONWARNING);
    return true;
}

} // namespace

LoadResult frmOrvane::Form_Load(const QStringList& arguments)
{
    Connected = 0;
    NewConnection = 1;
    InTray = 1;
    helpFile = platform::HelpFilePath();
    const CommandLine line = ParseCommandLine(arguments);
    ConnectOverride = line.connectOverride ? 1 : 0;
    cmdDebug->setVisible(line.debug);

    if (AnotherCopyRuns())
        return LoadResult::OtherCopy;
    if (ConnectOverride == 0 && !StartWinsock())
        return LoadResult::NoWinsock;
    if (LoadState() && !FirstRunSetup())
        return LoadResult::Ended;
    // The new month's question may have been answered by a quit.
    if (ProgramEnded)
        return LoadResult::Ended;

    // In the tray with a session of zero: "S: 00:00:00" for the session tip.
    TitleText = CurrentTitleText();
    setWindowTitle(TitleText);
    const int barHeight = MenuBarShown() ? TwipsToPixelsY(MenuBarHeightTwips) : 0;
    const int stripHeight = fraData->isVisibleTo(this) ? fraData->height() : 0;
    NormalHeight = static_cast<qint16>(PixelsToTwipsY(height() - barHeight - stripHeight));
    NormalWidth = static_cast<qint16>(PixelsToTwipsX(width()));
    PlaceFromState();
    ShowDigits(QStringLiteral("00:00:00"), 0);
    ShowDigits(FormatHmsRow(State.DayTime), 1);
    ShowDigits(FormatHmsRow(State.MonthTime), 2);
    FollowDataCounting();
    cmdAbout->setText(tr("About %1").arg(ProductName));
    platform::TrayAdd(ProgramIcon(), windowTitle(), &TrayNotify);
    RefreshTitle();
    StartMonitor();
    // The first look at the port comes once the event loop runs, when the request for
    // the icon has gone out: the icon docks while the port is probed. A quit in answer to
    // the connection question of a first tick then ends that loop.
    QTimer::singleShot(0, this, [] {
        if (!ProgramEnded)
            MonitorPort();
    });

    if (platform::TrayAvailable()) {
        hide();
    } else {
        // With nowhere to put the icon the window stays in sight, or the program could be
        // neither reached nor quit.
        qCInfo(lcMainWin) << "no notification area: the main window stays shown";
        InTray = 0;
        RefreshTitle();
        show();
    }
    return LoadResult::Running;
}

bool frmOrvane::FirstRunSetup()
{
    // Asked now, so that NetworkManager has answered by the time the setup is saved.
    platform::MeteredInfoSettled();
    cmdSetup->setEnabled(false);
    cmdAbout->setEnabled(false);
    {
        frmAboutBox about;
        about.exec();
    }
    if (ProgramEnded)
        return false;
    cmdAbout->setEnabled(true);
    {
        frmSetup setup;
        setup.cmdAnnuler->setEnabled(false);
        setup.exec();
    }
    if (ProgramEnded)
        return false;
    SaveState();
    LoadState();
    OfferFoundConnection();
    if (ProgramEnded)
        return false;
    cmdSetup->setEnabled(true);
    return true;
}

void frmOrvane::PlaceFromState()
{
    move(TwipsToPixelsX(State.WindowLeft), TwipsToPixelsY(State.WindowTop));
}

bool frmOrvane::QueryUnload(QuitReason reason)
{
    if (ProgramEnded)
        return true;
    if (reason == QuitReason::CloseBox) {
        if (!platform::TrayAvailable()) {
            showMinimized();
            return false;
        }
        InTray = 1;
        hide();
        RefreshTitle();
        return false;
    }

    const qint64 requestMs = platform::TickCountMs();
    const qint32 sessionAtRequest = SessionTime;
    if (reason != QuitReason::SessionEnding) {
        platform::MessageBeep(platform::MB_ICONQUESTION);
        const int answer = platform::MessageBox(tr(QuitQuestion), QStringLiteral("Orvane"),
                                                platform::MB_YESNO | platform::MB_ICONQUESTION);
        // Another way out may have ended the program while the question was open.
        if (ProgramEnded)
            return true;
        if (answer != platform::IDYES)
            return false;
    }
    EndTimingOnQuit(requestMs, sessionAtRequest);
    // A quit during start-up comes before the window was put in its place: the stored
    // place is kept then.
    if (testAttribute(Qt::WA_Moved)) {
        State.WindowLeft = PixelsToTwipsX(x());
        State.WindowTop = PixelsToTwipsY(y());
    }
    SaveState();
    platform::TrayDelete();
    EndProgram();
    return true;
}

void frmOrvane::EndProgram()
{
    ProgramEnded = true;
    DisableTimer(tmrTimer);
    DisableTimer(tmrComMonitor);
    StopWaiting();
    qCInfo(lcMainWin) << "program ends";
    // Leaves every event loop, the modal ones of open dialogs too.
    QCoreApplication::exit(0);
}
