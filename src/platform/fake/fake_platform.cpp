// SPDX-License-Identifier: MIT
// The fake platform: answers every platform function from state that the tests set
// through fake.h, and records what the program asked.

#include "platform/fake/fake.h"

#include <QDir>
#include <QHash>
#include <QMenu>
#include <QPointer>
#include <QQueue>
#include <QSet>
#include <QTemporaryDir>

#include <cstring>
#include <memory>
#include <utility>

namespace {

// Every answer the fake gives and every call it records live in this one struct. Reset assigns a
// freshly built one, so each default below is also the state after Reset; the only exception is
// `now`, which Reset sets afterwards.
struct FakeState {
    qint64 tickMs = 0;
    QDateTime now;
    // Made by ProgramFolder on its first call when no override is set, then reused. Reset's
    // assignment destroys it, and with it the temporary folder.
    std::unique_ptr<QTemporaryDir> folder;
    QString folderOverride;
    QString helpFile;
    // Keyed by the port name exactly as passed, such as "COM1"; a port with no entry answers 0.
    QHash<QString, qint16> ports;
    int portTests = 0;
    // Devices chosen through platform::SetPortDevice. Entries in environmentDevices win over
    // these, as ORVANE_COMn does on the machine.
    QHash<int, QString> portDevices;
    QHash<int, QString> environmentDevices;
    // Ports whose device PortDevicePresent reports missing; while empty, every port's device is
    // there.
    QSet<int> absentPorts;

    QStringList interfaceNames;
    QHash<QString, qint16> interfaces;
    int interfaceTests = 0;
    bool meteredAvailable = false;
    qint16 meteredAnswer = 0;
    int meteredTests = 0;
    // A list rather than a hash, so that ReadInterfaceBytes keeps the order in which the
    // interfaces were first set.
    QList<platform::InterfaceBytes> interfaceBytes;
    int interfaceByteReads = 0;
    QString defaultRoute;
    QStringList meteredInterfaces;

    bool watchable = false;
    // `watched` and `sourceMoved` are set and cleared together. Both are empty after a refused
    // watch or StopWatching, and MoveSource then reports false.
    QString watched;
    platform::SourceMoved sourceMoved;
    int watchesStarted = 0;

    int wsaStartupResult = 0;
    int hostNameResult = 0;
    QByteArray hostName = "orvane-test";
    fake::LookupMode lookupMode = fake::LookupMode::ReplyAtOnce;
    int lookupError = 0;
    // Starts at 1 so that handles stay above 0, as GetHbyN promises.
    qint32 nextHandle = 1;
    // 0 means no lookup is pending. Only the most recent pending lookup is held: starting another
    // replaces it, so the earlier one can then be neither completed nor cancelled.
    qint32 pendingHandle = 0;
    quintptr pendingWindow = 0;
    quint32 pendingMessage = 0;
    int lookupsStarted = 0;
    int lookupsCancelled = 0;
    bool cleanupCalled = false;
    // Shared by lookup replies and PostMessage; PeekMessage takes messages out of it.
    QQueue<platform::MSG> queue;

    QList<fake::ShownBox> boxes;
    QList<int> beeps;
    // Consumed only by MessageBox; AskLater leaves both these answers and `boxActions` untouched.
    QQueue<int> answers;
    QList<std::function<void()>> boxActions;
    QList<platform::Answered> openQuestions;
    QList<fake::ShownBox> notices;

    QList<fake::TopmostCall> topmost;
    QList<fake::HelpCall> help;

    bool trayPresent = false;
    bool trayAvailable = true;
    QString trayTip;
    int trayModifies = 0;
    platform::TrayHandler trayHandler;
    // A QPointer, so TrayMenu gives null once the menu has been deleted.
    QPointer<QMenu> trayMenu;

    QList<fake::Notification> notifications;
    QList<fake::ActionNotification> actionNotifications;
    platform::NotificationAction notificationAction;
    bool actionNotificationShown = false;

    platform::LinkManager linkManager = platform::LinkManager::Manages;
    bool linkManagerPending = false;
    QList<platform::LinkManagerAnswer> linkManagerQuestions;
    QStringList askedInterfaces;
    QString disconnectFailure;
    bool disconnectPending = false;
    QList<platform::DisconnectDone> openDisconnects;
    QStringList disconnects;

    bool otherCopy = false;
};

// A function-local static: built on first use, and one instance for the whole test process.
FakeState& S()
{
    static FakeState state;
    return state;
}

// The error goes in the high 16 bits and the handle in wParam. For example, error 5 gives lParam 5
// × 65536 = 327680, with the low half 0. The shift is done on an unsigned value and only then
// converted to qint32.
platform::MSG ReplyFor(quintptr hwnd, quint32 message, qint32 handle, int error)
{
    platform::MSG msg;
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = static_cast<quintptr>(handle);
    msg.lParam = static_cast<qint32>(static_cast<quint32>(error & 0xFFFF) << 16);
    return msg;
}

} // namespace

// ---- platform.h ------------------------------------------------------------------------

namespace platform {

qint64 TickCountMs()
{
    return S().tickMs;
}

QDateTime Now()
{
    return S().now;
}

qint64 CalendarClockMs()
{
    // Derived from `now`, so AdvanceMs moves it too, while SetTickMs does not.
    return S().now.toMSecsSinceEpoch();
}

// An override set by the test wins. Otherwise a temporary folder is made once and kept until
// Reset. TranslationsFolder, HelpFilePath and FindProgramFolder all build on this result.
QString ProgramFolder()
{
    FakeState& s = S();
    if (!s.folderOverride.isEmpty())
        return s.folderOverride;
    if (!s.folder)
        s.folder = std::make_unique<QTemporaryDir>();
    return s.folder->path();
}

QString FindProgramFolder()
{
    return ProgramFolder();
}

QString TranslationsFolder()
{
    return ProgramFolder() + QStringLiteral("/translations");
}

QString HelpFilePath()
{
    // Unless a test sets a path, the help file is ORV_EN.HLP inside the program folder.
    return S().helpFile.isEmpty() ? ProgramFolder() + QStringLiteral("/ORV_EN.HLP") : S().helpFile;
}

// A fixed 15 twips per pixel, matching the 1024 × 768 screen below, which is 15360 × 11520 twips.
double TwipsPerPixelX()
{
    return 15.0;
}

double TwipsPerPixelY()
{
    return 15.0;
}

int ScreenWidthTwips()
{
    return 1024 * 15;
}

int ScreenHeightTwips()
{
    return 768 * 15;
}

qint16 IsPortBusy(const char* port)
{
    // Counted on every call, even for a port the test never set.
    ++S().portTests;
    return S().ports.value(QString::fromLatin1(port), 0);
}

PortDeviceChoice PortDevice(int port)
{
    // An environment device wins and is marked as chosen by the environment. Otherwise the chosen
    // device is used, or the default /dev/ttyS(port−1): port 1 gives /dev/ttyS0, port 4 gives
    // /dev/ttyS3.
    if (S().environmentDevices.contains(port))
        return {S().environmentDevices.value(port), true};
    return {S().portDevices.value(port, QStringLiteral("/dev/ttyS%1").arg(port - 1)), false};
}

bool PortDevicePresent(int port)
{
    return !S().absentPorts.contains(port);
}

void SetPortDevice(int port, const QString& device)
{
    // An empty device drops the choice, so PortDevice falls back to the default.
    if (device.isEmpty())
        S().portDevices.remove(port);
    else
        S().portDevices.insert(port, device);
}

QStringList NetworkInterfaceNames()
{
    return S().interfaceNames;
}

qint16 IsInterfaceConnected(const QString& name)
{
    ++S().interfaceTests;
    return S().interfaces.value(name, 0);
}

bool MeteredInfoAvailable()
{
    return S().meteredAvailable;
}

bool MeteredInfoSettled()
{
    // Always settled, so nothing under test waits for a first answer.
    return true;
}

qint16 IsMeteredConnected()
{
    ++S().meteredTests;
    return S().meteredAnswer;
}

QList<InterfaceBytes> ReadInterfaceBytes()
{
    ++S().interfaceByteReads;
    return S().interfaceBytes;
}

QString DefaultRouteInterface()
{
    return S().defaultRoute;
}

QStringList MeteredInterfaces()
{
    return S().meteredInterfaces;
}

namespace {

// Counts every attempt. When watching is refused, it clears both the name and the callback, so a
// refused watch still drops the watch before it, and `moved` is never kept.
bool StartWatch(const QString& what, SourceMoved moved)
{
    FakeState& s = S();
    ++s.watchesStarted;
    s.watched = s.watchable ? what : QString();
    s.sourceMoved = s.watchable ? std::move(moved) : nullptr;
    return s.watchable;
}

} // namespace

bool WatchPort(const char* port, SourceMoved moved)
{
    return StartWatch(QStringLiteral("port ") + QLatin1String(port), std::move(moved));
}

bool WatchInterface(const QString& name, SourceMoved moved)
{
    // As on the machine: no name, no interface to watch.
    if (name.isEmpty()) {
        // Counted like any other attempt, and the previous watch is dropped, just as a refused
        // StartWatch would do.
        ++S().watchesStarted;
        StopWatching();
        return false;
    }
    return StartWatch(QStringLiteral("interface ") + name, std::move(moved));
}

bool WatchMetered(SourceMoved moved)
{
    return StartWatch(QStringLiteral("metered"), std::move(moved));
}

void StopWatching()
{
    S().watched.clear();
    S().sourceMoved = nullptr;
}

int WSAStartup(quint16 versionRequested, WSADATA& data)
{
    // A failure result is returned without touching `data`. On success, the requested version is
    // echoed as both the version and the highest version.
    if (S().wsaStartupResult != 0)
        return S().wsaStartupResult;
    data.wVersion = versionRequested;
    data.wHighVersion = versionRequested;
    std::strcpy(data.szDescription, "Fake lookup service");
    std::strcpy(data.szSystemStatus, "Running");
    return 0;
}

int gethostname(char* name, int length)
{
    if (S().hostNameResult != 0)
        return S().hostNameResult;
    // The last byte is forced to the terminator, so a name longer than the buffer comes back cut
    // short. For example, with length 5, "orvane-test" gives "orva". Length must be at least 1.
    std::strncpy(name, S().hostName.constData(), static_cast<size_t>(length));
    name[length - 1] = '\0';
    return 0;
}

qint32 GetHbyN(quintptr hwnd, quint32 message, const char* /*name*/)
{
    FakeState& s = S();
    // Fail mode counts nothing and uses up no handle.
    if (s.lookupMode == fake::LookupMode::Fail)
        return 0;
    ++s.lookupsStarted;
    const qint32 handle = s.nextHandle++;
    if (s.lookupMode == fake::LookupMode::ReplyAtOnce) {
        s.queue.enqueue(ReplyFor(hwnd, message, handle, s.lookupError));
        // The reply is already queued, so this lookup counts as ended: cancelling its handle
        // returns 1.
        s.pendingHandle = 0;
    } else {
        s.pendingHandle = handle;
        s.pendingWindow = hwnd;
        s.pendingMessage = message;
    }
    return handle;
}

int WSACancelAsyncRequest(qint32 handle)
{
    FakeState& s = S();
    // Only the one pending handle can be cancelled. Once cancelled, CompleteLookup finds nothing
    // pending, so no late reply is ever queued.
    if (handle != 0 && handle == s.pendingHandle) {
        s.pendingHandle = 0;
        ++s.lookupsCancelled;
        return 0;
    }
    return 1;
}

int WSACleanup()
{
    S().cleanupCalled = true;
    return 0;
}

// Returns at once: the queue changes only through calls made by the test.
void WaitMessage() {}

bool PeekMessage(MSG& out, quintptr hwnd, quint32 min, quint32 max)
{
    QQueue<MSG>& queue = S().queue;
    // Scans from the oldest message and takes the first that matches the window and range. Every
    // other message keeps its place.
    for (qsizetype i = 0; i < queue.size(); ++i) {
        const MSG& msg = queue.at(i);
        if (msg.hwnd == hwnd && msg.message >= min && msg.message <= max) {
            out = queue.takeAt(i);
            return true;
        }
    }
    return false;
}

void MessageBeep(int kind)
{
    S().beeps.append(kind);
}

int MessageBox(const QString& text, const QString& title, int style)
{
    FakeState& s = S();
    // The order matters: the box is recorded first, so a box action already sees it in ShownBoxes;
    // then the action runs; only then is the answer chosen.
    s.boxes.append({text, title, style});
    if (!s.boxActions.isEmpty())
        s.boxActions.takeFirst()();
    if (!s.answers.isEmpty())
        return s.answers.dequeue();
    // Only the low four style bits choose the buttons. For example, MB_YESNO | MB_ICONQUESTION =
    // 36, and 36 & 0xF = 4, which gives IDYES.
    return (style & 0xF) == MB_YESNO ? IDYES : IDOK;
}

void AskLater(const QString& text, const QString& title, int style, Answered answered)
{
    FakeState& s = S();
    // Recorded among the shown boxes as well, but it stays open until AnswerQuestion.
    s.boxes.append({text, title, style});
    s.openQuestions.append(std::move(answered));
}

void ShowNotice(const QString& text, const QString& title)
{
    // Kept apart from ShownBoxes and always given the warning style.
    S().notices.append({text, title, MB_ICONWARNING});
}

void SetTopmost(QWidget* window, bool topmost)
{
    S().topmost.append({window, topmost});
}

void WinHelp(QWidget* /*window*/, const QString& file, int command, int data)
{
    S().help.append({file, command, data});
}

void TrayAdd(const QIcon& /*icon*/, const QString& tip, TrayHandler handler)
{
    FakeState& s = S();
    s.trayPresent = true;
    s.trayTip = tip;
    s.trayHandler = std::move(handler);
}

void TraySetMenu(QMenu* menu)
{
    S().trayMenu = menu;
}

void TrayModify(const QIcon& /*icon*/, const QString& tip)
{
    FakeState& s = S();
    // Counted even when no tray icon is present, but the tip changes only while one is.
    ++s.trayModifies;
    if (s.trayPresent)
        s.trayTip = tip;
}

void TrayDelete()
{
    // The handler and tip are kept, so TrayClick still reaches the handler after deletion.
    S().trayPresent = false;
}

void Notify(const QString& summary, const QString& body)
{
    S().notifications.append({summary, body});
}

void NotifyWithAction(const QString& summary, const QString& body, const QString& action,
                      NotificationAction invoked)
{
    FakeState& s = S();
    // Every showing is recorded, while only the latest callback is kept.
    s.actionNotifications.append({summary, body, action});
    s.notificationAction = std::move(invoked);
    s.actionNotificationShown = true;
}

void CloseActionNotification()
{
    S().actionNotificationShown = false;
    S().notificationAction = nullptr;
}

void CheckSessionBus() {}

// Without pending set, `answered` runs at once inside this call, not later from an event loop.
void AskLinkManager(const QString& interfaceName, LinkManagerAnswer answered)
{
    FakeState& s = S();
    s.askedInterfaces.append(interfaceName);
    if (s.linkManagerPending)
        s.linkManagerQuestions.append(std::move(answered));
    else
        answered(s.linkManager);
}

// Like AskLinkManager: recorded first, then either held open or answered at once with the failure
// set now.
void DisconnectLink(const QString& interfaceName, DisconnectDone done)
{
    FakeState& s = S();
    s.disconnects.append(interfaceName);
    if (s.disconnectPending)
        s.openDisconnects.append(std::move(done));
    else
        done(s.disconnectFailure);
}

bool TrayAvailable()
{
    return S().trayAvailable;
}

bool OtherCopyRunning()
{
    return S().otherCopy;
}

} // namespace platform

// ---- fake.h ----------------------------------------------------------------------------

namespace fake {

void Reset()
{
    FakeState& s = S();
    // Assigning a fresh state destroys the old temporary folder and forgets every held callback.
    // `now` has to be set afterwards because a default QDateTime is invalid.
    s = FakeState{};
    s.now = QDateTime(QDate(2026, 3, 15), QTime(21, 4, 10));
}

QList<ActionNotification> ActionNotifications()
{
    return S().actionNotifications;
}

bool ActionNotificationShown()
{
    return S().actionNotificationShown;
}

bool InvokeNotificationAction()
{
    FakeState& s = S();
    if (!s.actionNotificationShown)
        return false;
    // The callback is taken out and the flag cleared before it runs. That way, an action that
    // shows a new notification leaves that new one on the screen.
    platform::NotificationAction action = std::exchange(s.notificationAction, nullptr);
    s.actionNotificationShown = false;
    if (action)
        action();
    return true;
}

void SetLinkManager(platform::LinkManager answer)
{
    S().linkManager = answer;
}

void SetLinkManagerPending(bool pending)
{
    S().linkManagerPending = pending;
}

int AnswerLinkManager()
{
    // The open list is taken out first, so questions asked from inside a callback wait for the
    // next call. The count covers only the ones answered here, each with the answer set at that
    // moment.
    const QList<platform::LinkManagerAnswer> open = std::exchange(S().linkManagerQuestions, {});
    for (const platform::LinkManagerAnswer& answered : open)
        answered(S().linkManager);
    return int(open.size());
}

QStringList LinkManagerQuestions()
{
    return S().askedInterfaces;
}

QStringList Disconnects()
{
    return S().disconnects;
}

void SetDisconnectFailure(const QString& failure)
{
    S().disconnectFailure = failure;
}

void SetDisconnectPending(bool pending)
{
    S().disconnectPending = pending;
}

int FinishDisconnect()
{
    // As in AnswerLinkManager: disconnects started from inside a callback stay open for the next
    // call.
    const QList<platform::DisconnectDone> open = std::exchange(S().openDisconnects, {});
    for (const platform::DisconnectDone& done : open)
        done(S().disconnectFailure);
    return int(open.size());
}

void SetTickMs(qint64 ms)
{
    S().tickMs = ms;
}

void AdvanceMs(qint64 ms)
{
    // The only control that moves the tick count and the calendar together.
    S().tickMs += ms;
    S().now = S().now.addMSecs(ms);
}

void SetNow(const QDateTime& now)
{
    S().now = now;
}

void SetProgramFolder(const QString& folder)
{
    S().folderOverride = folder;
}

void SetHelpFilePath(const QString& path)
{
    S().helpFile = path;
}

void SetPortBusy(const QString& port, qint16 answer)
{
    S().ports.insert(port, answer);
}

int PortTests()
{
    return S().portTests;
}

void SetPortDevicePresent(int port, bool present)
{
    if (present)
        S().absentPorts.remove(port);
    else
        S().absentPorts.insert(port);
}

void SetEnvironmentPortDevice(int port, const QString& device)
{
    S().environmentDevices.insert(port, device);
}

void SetWatchable(bool watchable)
{
    S().watchable = watchable;
}

QString Watched()
{
    return S().watched;
}

int WatchesStarted()
{
    return S().watchesStarted;
}

bool MoveSource()
{
    // A copy is called, so the callback may call StopWatching or start a new watch without
    // destroying the function that is running.
    const platform::SourceMoved moved = S().sourceMoved;
    if (!moved)
        return false;
    moved();
    return true;
}

void SetInterfaceNames(const QStringList& names)
{
    S().interfaceNames = names;
}

void SetInterfaceConnected(const QString& name, qint16 answer)
{
    S().interfaces.insert(name, answer);
}

int InterfaceTests()
{
    return S().interfaceTests;
}

void SetMeteredAvailable(bool available)
{
    S().meteredAvailable = available;
}

void SetMeteredConnected(qint16 answer)
{
    S().meteredAnswer = answer;
}

int MeteredTests()
{
    return S().meteredTests;
}

void SetInterfaceBytes(const QString& name, quint64 received, quint64 sent)
{
    // A known name is updated in place and keeps its position; an unknown name is appended at the
    // end.
    for (platform::InterfaceBytes& known : S().interfaceBytes) {
        if (known.name == name) {
            known.received = received;
            known.sent = sent;
            return;
        }
    }
    S().interfaceBytes.append({name, received, sent});
}

void RemoveInterfaceBytes(const QString& name)
{
    S().interfaceBytes.removeIf(
        [&name](const platform::InterfaceBytes& known) { return known.name == name; });
}

int InterfaceByteReads()
{
    return S().interfaceByteReads;
}

void SetDefaultRouteInterface(const QString& name)
{
    S().defaultRoute = name;
}

void SetMeteredInterfaces(const QStringList& names)
{
    S().meteredInterfaces = names;
}

void SetWSAStartupResult(int result)
{
    S().wsaStartupResult = result;
}

void SetGetHostNameResult(int result, const QByteArray& name)
{
    S().hostNameResult = result;
    S().hostName = name;
}

void SetLookupMode(LookupMode mode, int error)
{
    S().lookupMode = mode;
    S().lookupError = error;
}

void CompleteLookup(int error)
{
    FakeState& s = S();
    // Does nothing while no lookup is pending. The reply uses the window and message saved by
    // GetHbyN, and the error given here rather than the one from SetLookupMode.
    if (s.pendingHandle == 0)
        return;
    s.queue.enqueue(ReplyFor(s.pendingWindow, s.pendingMessage, s.pendingHandle, error));
    s.pendingHandle = 0;
}

void PostMessage(const platform::MSG& msg)
{
    S().queue.enqueue(msg);
}

int LookupsStarted()
{
    return S().lookupsStarted;
}

int LookupsCancelled()
{
    return S().lookupsCancelled;
}

bool WSACleanupCalled()
{
    return S().cleanupCalled;
}

int QueuedMessages()
{
    return static_cast<int>(S().queue.size());
}

void SetNextLookupHandle(qint32 handle)
{
    // Only the next successful GetHbyN uses this value; each one after that counts up by one.
    S().nextHandle = handle;
}

QList<ShownBox> ShownBoxes()
{
    return S().boxes;
}

QList<ShownBox> Notices()
{
    return S().notices;
}

QList<int> Beeps()
{
    return S().beeps;
}

void QueueAnswer(int answer)
{
    S().answers.enqueue(answer);
}

void OnNextBox(std::function<void()> action)
{
    S().boxActions.append(std::move(action));
}

int OpenQuestions()
{
    return S().openQuestions.size();
}

void AnswerQuestion(int answer)
{
    FakeState& s = S();
    if (s.openQuestions.isEmpty())
        return;
    // Taken off first: the answer may ask again.
    const platform::Answered answered = s.openQuestions.takeFirst();
    answered(answer);
}

QList<TopmostCall> TopmostCalls()
{
    return S().topmost;
}

QList<HelpCall> HelpCalls()
{
    return S().help;
}

QList<Notification> Notifications()
{
    return S().notifications;
}

bool TrayPresent()
{
    return S().trayPresent;
}

QString TrayTip()
{
    return S().trayTip;
}

QMenu* TrayMenu()
{
    return S().trayMenu;
}

int TrayModifyCount()
{
    return S().trayModifies;
}

void SetTrayAvailable(bool available)
{
    S().trayAvailable = available;
}

void TrayClick(qint32 mouseMessage)
{
    // Does nothing until TrayAdd has given a handler.
    if (S().trayHandler)
        S().trayHandler(mouseMessage);
}

void SetOtherCopyRunning(bool running)
{
    S().otherCopy = running;
}

} // namespace fake
