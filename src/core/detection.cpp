// SPDX-License-Identifier: MIT
#include "core/detection.h"

#include "core/calendar.h"
#include "core/corelog.h"
#include "core/record.h"
#include "core/state.h"
#include "core/timers.h"
#include "core/waiting.h"
#include "platform/platform.h"
#include "settings/settings.h"

#include <limits>

#include <QCoreApplication>

namespace {

constexpr quint16 WinsockVersion11 = 257;

void SetConnected(qint16 value)
{
    Connected = value;
    UseCommMonitoring = value;
}

qint16 PortTest()
{
    return platform::IsPortBusy(State.ComPort.toLatin1().constData());
}

// An interface or the system's metered connection vouches for itself: its own state is
// the proof that the serial port needs a name lookup for.
bool LinkIsItsOwnProof()
{
    return Options.detection != Detection::SerialPort;
}

// The chosen source's test: 1 when the connection is there, 0 when not (the port's probe
// may also say 2, unknown).
qint16 LinkTest()
{
    switch (Options.detection) {
    case Detection::Interface:
        // No interface chosen yet: nothing to watch, never connected.
        if (Options.interfaceName.isEmpty())
            return 0;
        return platform::IsInterfaceConnected(Options.interfaceName);
    case Detection::Metered:
        return platform::IsMeteredConnected();
    case Detection::SerialPort:
        break;
    }
    return PortTest();
}

// Replies that reached the queue since the last tick looked went, in the original
// message loop, to the window's ordinary handling, which ignores them; only a reply
// that arrives while this tick waits may count.
void DropLateReplies()
{
    platform::MSG message;
    while (
        platform::PeekMessage(message, MainWindowHandle, platform::WM_LOOKUP_FIRST, platform::WM_LOOKUP_LAST))
        qCDebug(lcCore) << "late lookup message" << message.message << "ignored";
}

void CancelPendingLookup()
{
    if (static_cast<qint16>(platform::WSACancelAsyncRequest(LookupHandle)) == 0)
        SetConnected(0);
}

void StartLookup()
{
    const qint32 handle = platform::GetHbyN(MainWindowHandle, platform::WM_LOOKUP_REPLY, HostName);
    // A failed start (0) or a handle that the 16-bit variable cannot hold leaves the last
    // one in place.
    if (handle != 0 && handle >= std::numeric_limits<qint16>::min() &&
        handle <= std::numeric_limits<qint16>::max())
        LookupHandle = static_cast<qint16>(handle);
}

void FollowLink()
{
    if (LinkTest() != 0) {
        SetConnected(1);
        return;
    }
    SetConnected(0);
    HandBackToMonitor();
    NewConnection = 1;
}

void TakeReply()
{
    platform::WaitMessage();
    platform::MSG message;
    if (!platform::PeekMessage(message, MainWindowHandle, platform::WM_LOOKUP_FIRST,
                               platform::WM_LOOKUP_LAST))
        return;
    if (message.message != platform::WM_LOOKUP_REPLY)
        return;
    const quint16 error = static_cast<quint16>(static_cast<quint32>(message.lParam) >> 16);
    SetConnected(error == 0 ? 1 : 0);
}

void ShowStartError(const QString& text)
{
    platform::MessageBeep(platform::MB_ICONERROR);
    platform::MessageBox(text, QCoreApplication::translate("Detection", "Error"),
                         platform::MB_OK | platform::MB_ICONERROR);
}

} // namespace

bool StartWinsock()
{
    if (static_cast<qint16>(platform::WSAStartup(WinsockVersion11, WinsockData)) != 0) {
        ShowStartError(QCoreApplication::translate("Detection", "Couldn't initialize Winsock 1.1."));
        return false;
    }
    if (static_cast<qint16>(platform::gethostname(HostName, sizeof HostName)) != 0) {
        ShowStartError(QCoreApplication::translate("Detection", "GetHostName() failure"));
        platform::WSACleanup();
        return false;
    }
    return true;
}

void MonitorPort()
{
    if (CalendarMayHaveMoved())
        FollowCalendar();
    // Only a clear "busy" starts the tick; any other answer waits for the next test.
    if (ConnectOverride == 1 || LinkTest() == 1) {
        HandOverToTick();
        return;
    }
    LookTaken();
}

void DetectConnection()
{
    if (ConnectOverride == 1)
        return;
    if (LinkIsItsOwnProof()) {
        FollowLink();
        return;
    }
    DropLateReplies();
    CancelPendingLookup();
    if (UseCommMonitoring == 1)
        FollowLink();
    else
        StartLookup();
    if (UseCommMonitoring == 0)
        TakeReply();
}
