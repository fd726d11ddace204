// SPDX-License-Identifier: MIT
#pragma once

// Controls of the fake platform, for tests only. Every function of platform.h is
// answered from the state set here and records what the program asked of it.

#include "platform/platform_ui.h"

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace fake {

// Back to the start: clock at 0 ms, Now() 2026-03-15 21:04:10, a fresh temporary
// program folder, every port free, lookups answered at once with success, message
// boxes answered IDOK (IDYES for Yes/No boxes), nothing recorded, no other copy.
void Reset();

// ---- Clock ----
void SetTickMs(qint64 ms);
void AdvanceMs(qint64 ms); // moves the tick count and Now() together
void SetNow(const QDateTime& now);

// ---- Folders ----
void SetProgramFolder(const QString& folder);
void SetHelpFilePath(const QString& path);

// ---- Serial ports ----
// Answer that IsPortBusy gives for a port ("COM1".."COM4"); 0 until set.
void SetPortBusy(const QString& port, qint16 answer);
int PortTests(); // number of IsPortBusy calls since Reset
// Whether the port's device is there (PortDevicePresent); every port's is until set.
void SetPortDevicePresent(int port, bool present);
// The port's device as if ORVANE_COMn named it (port 1 to 4).
void SetEnvironmentPortDevice(int port, const QString& device);

// ---- Network connections ----
// What NetworkInterfaceNames gives, as set (the fake neither sorts nor filters).
void SetInterfaceNames(const QStringList& names);
// Answer that IsInterfaceConnected gives for an interface; 0 until set.
void SetInterfaceConnected(const QString& name, qint16 answer);
// Number of IsInterfaceConnected calls since Reset.
int InterfaceTests();
// What MeteredInfoAvailable and IsMeteredConnected answer; false and 0 until set.
void SetMeteredAvailable(bool available);
void SetMeteredConnected(qint16 answer);
// Number of IsMeteredConnected calls since Reset.
int MeteredTests();
// What ReadInterfaceBytes gives: every interface as set, in the order first set; an
// interface set again keeps its place with its new counters.
void SetInterfaceBytes(const QString& name, quint64 received, quint64 sent);
void RemoveInterfaceBytes(const QString& name);
// Number of ReadInterfaceBytes calls since Reset.
int InterfaceByteReads();
// What DefaultRouteInterface and MeteredInterfaces answer; empty until set.
void SetDefaultRouteInterface(const QString& name);
void SetMeteredInterfaces(const QStringList& names);

// ---- Waiting for a connection ----
// Whether WatchPort, WatchInterface and WatchMetered succeed; false until set, so the monitor
// keeps its ten-second period unless a test asks for events.
void SetWatchable(bool watchable);
// What is watched now: "port COM1", "interface ppp0", "metered", or empty for nothing.
QString Watched();
// Number of Watch* calls since Reset, failed ones included.
int WatchesStarted();
// The watched source moves: its callback runs, as the platform's would from the event loop.
// False when nothing is watched.
bool MoveSource();

// ---- Winsock ----
void SetWSAStartupResult(int result);
void SetGetHostNameResult(int result, const QByteArray& name = "orvane-test");
enum class LookupMode {
    ReplyAtOnce, // the reply (with LookupError) is queued as the lookup starts
    Pending,     // no reply until CompleteLookup
    Fail,        // GetHbyN returns 0
};
void SetLookupMode(LookupMode mode, int error = 0);
// Queues the reply of the most recent pending lookup with this error code.
void CompleteLookup(int error);
// Puts any message in the queue, as the platform would (2048 and 2050 included).
void PostMessage(const platform::MSG& msg);
int LookupsStarted();
int LookupsCancelled(); // cancels that returned 0
bool WSACleanupCalled();
int QueuedMessages();
// Handle that the next successful GetHbyN returns; later ones count up from it.
void SetNextLookupHandle(qint32 handle);

// ---- Message boxes and beeps ----
struct ShownBox {
    QString text;
    QString title;
    int style;
};
QList<ShownBox> ShownBoxes();
// Warnings shown without waiting (ShowNotice), oldest first.
QList<ShownBox> Notices();
QList<int> Beeps();
// Answers for the next boxes, in order; when the queue is empty: IDYES for Yes/No
// boxes, IDOK otherwise.
void QueueAnswer(int answer);
// Runs while the next box is "open" (after it is recorded, before it is answered).
void OnNextBox(std::function<void()> action);
// Questions asked without waiting (AskLater) stay open until answered here, oldest first.
int OpenQuestions();
void AnswerQuestion(int answer);

// ---- Windows, help ----
struct TopmostCall {
    QWidget* window;
    bool topmost;
};
QList<TopmostCall> TopmostCalls();
struct HelpCall {
    QString file;
    int command;
    int data;
};
QList<HelpCall> HelpCalls();

// ---- Desktop notifications ----
struct Notification {
    QString summary;
    QString body;
};
// Every notification shown since the last reset, oldest first.
QList<Notification> Notifications();
// Every showing of the notification with an action (each replacing the one before), oldest first.
struct ActionNotification {
    QString summary;
    QString body;
    QString action;
};
QList<ActionNotification> ActionNotifications();
// True while the notification with an action is on the screen (shown, neither closed nor used).
bool ActionNotificationShown();
// The user presses the action of the notification on the screen; false when none is.
bool InvokeNotificationAction();

// ---- Taking a connection down ----
// What AskLinkManager answers; Manages until set. Pending keeps each question open until
// AnswerLinkManager.
void SetLinkManager(platform::LinkManager answer);
void SetLinkManagerPending(bool pending);
// Answers every open question with the answer set; returns how many there were.
int AnswerLinkManager();
// The interfaces asked about, and those DisconnectLink was asked to take down, oldest first.
QStringList LinkManagerQuestions();
QStringList Disconnects();
// DisconnectLink answers at once with this failure (empty: done); with pending set, only at
// FinishDisconnect.
void SetDisconnectFailure(const QString& failure);
void SetDisconnectPending(bool pending);
// Answers the open disconnects with the failure set; returns how many there were.
int FinishDisconnect();

// ---- Tray ----
bool TrayPresent();
QString TrayTip();
// The menu last given to TraySetMenu, while it exists; the one a tray would show or pop up.
QMenu* TrayMenu();
int TrayModifyCount();
void SetTrayAvailable(bool available);
// Delivers a mouse message to the handler given to TrayAdd.
void TrayClick(qint32 mouseMessage);

// ---- Other copies ----
void SetOtherCopyRunning(bool running);

} // namespace fake
