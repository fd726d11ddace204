// SPDX-License-Identifier: MIT
#pragma once

// The one door to the outside world. Everything the program needs from the machine
// (clock, screen, serial ports, name lookup, message boxes, other copies) goes through
// these functions; what only windows need (the tray, help, window order) is in
// platform_ui.h. Two libraries implement them: platform_posix for the
// program and platform_fake for the tests; the choice is made at link time.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace platform {

// ---- Clock ------------------------------------------------------------------------------

// Milliseconds of a monotonic clock that does not run while the machine sleeps.
qint64 TickCountMs();
// Local calendar date and time.
QDateTime Now();
// The same moment as milliseconds since the epoch, with no time zone to look up: cheap enough
// to tell at every tick whether the calendar has moved past a given moment.
qint64 CalendarClockMs();

// ---- Folders ----------------------------------------------------------------------------

// Folder that holds ORV.DAT and the black box logs; no trailing separator.
QString ProgramFolder();
// The same folder, only looked up, for a command that reads while the program may run:
// nothing is made or copied, and a folder that cannot be written is not traded for another.
QString FindProgramFolder();
// Full name of the help file ORV_EN.HLP (beside the executable, or the installed copy).
QString HelpFilePath();
// Folder of Orvane's translations (.qm): the build tree's, or the installed copy's.
QString TranslationsFolder();
// The folder of this user's single-copy lock and status socket, that only this user can
// write in: XDG_RUNTIME_DIR when it is private (or the one Qt makes in the temporary
// folder), else a 0700 folder in the user's cache folder. Empty only when neither can be had.
QString PrivateRuntimeFolder();
// True when `folder` (or the folder a link names) belongs to this user and nobody else may
// enter it.
bool IsPrivateFolder(const QString& folder);

// ---- Screen -----------------------------------------------------------------------------

double TwipsPerPixelX();
double TwipsPerPixelY();
int ScreenWidthTwips();
int ScreenHeightTwips();

// ---- Serial ports -----------------------------------------------------------------------

// 1 when another program holds the port ("COM1" to "COM4"), 0 when it is free or the
// test could not be made.
qint16 IsPortBusy(const char* port);

// The device file a port (1 for COM1 to 4 for COM4) stands for, and whether the
// environment (ORVANE_COM1 to ORVANE_COM4) chose it, which no setting overrides.
struct PortDeviceChoice {
    QString device;
    bool fromEnvironment = false;
};
PortDeviceChoice PortDevice(int port);
// True when the port's device is there to be opened: its node exists and, for the machine's
// own serial ports, a chip answers at it. A modem plugged in later makes it true.
bool PortDevicePresent(int port);
// The device the user chose for a port; empty gives back the default (/dev/ttyS0...).
void SetPortDevice(int port, const QString& device);

// ---- Network connections ------------------------------------------------------------------

// Names of the machine's network interfaces, loopback left out, sorted.
QStringList NetworkInterfaceNames();
// 1 when the interface is up, running and has an address; 0 when not, or unknown.
qint16 IsInterfaceConnected(const QString& name);
// True when the system's network information can tell a metered connection apart.
bool MeteredInfoAvailable();
// True once the system's network information has answered, or is known not to be there (no
// system bus, no NetworkManager on it): what MeteredInfoAvailable says no longer waits on
// a first answer. The first question starts the asking.
bool MeteredInfoSettled();
// 1 when the system calls its primary connection metered or cellular and it is online.
qint16 IsMeteredConnected();

// ---- Waiting for a connection -------------------------------------------------------------

// Runs from the event loop when the watched source may have changed its answer.
using SourceMoved = std::function<void()>;
// Each watches what one test above answers from, and calls `moved` whenever that answer
// may have changed: the port's device node opened, closed, made or removed, and its lock
// files made or removed; the interface's links and addresses; NetworkManager's properties.
// Once it has called `moved`, a watch calls it again only after the source's test has run
// (the look it asked for), however often the source moves meanwhile.
// A call replaces the watch before it. False when the source cannot be watched here
// (events refused, or a file system that reports nothing): `moved` is then never called.
bool WatchPort(const char* port, SourceMoved moved);
bool WatchInterface(const QString& name, SourceMoved moved);
bool WatchMetered(SourceMoved moved);
void StopWatching();

// ---- Bytes through network interfaces ---------------------------------------------------

// An interface's byte counters as the kernel keeps them since the interface was made.
struct InterfaceBytes {
    QString name;
    quint64 received = 0;
    quint64 sent = 0;
};
// Every interface of the program's network namespace with its counters, loopback too;
// empty when the kernel's table cannot be read. Cheap enough for every tick.
QList<InterfaceBytes> ReadInterfaceBytes();
// The interface of the default route (IPv4, else IPv6); empty when there is none.
QString DefaultRouteInterface();
// The interfaces of the primary connection, as the system's network information last told
// them; empty when it never did.
QStringList MeteredInterfaces();

// ---- Taking a connection down ------------------------------------------------------------

// Whether NetworkManager manages the network interface, so that it can take its connection down.
enum class LinkManager {
    Manages,   // NetworkManager has a managed device for the interface
    Unmanaged, // NetworkManager answers, but has no managed device for it (pppd alone, say)
    Absent,    // no NetworkManager on the system bus, or no system bus
    Silent,    // nothing answered within the bound
};
using LinkManagerAnswer = std::function<void(LinkManager)>;
// Asks without waiting; `answered` runs once, from the event loop, at the latest after about 2 s.
void AskLinkManager(const QString& interfaceName, LinkManagerAnswer answered);
// Deactivates NetworkManager's active connection on the interface's device, without waiting;
// `done` runs once, with an empty text when it was done, else why not, in plain words.
using DisconnectDone = std::function<void(const QString& failure)>;
void DisconnectLink(const QString& interfaceName, DisconnectDone done);

// ---- Winsock stand-ins ------------------------------------------------------------------

constexpr quint32 WM_LOOKUP_FIRST = 2048;
constexpr quint32 WM_LOOKUP_REPLY = 2049;
constexpr quint32 WM_LOOKUP_LAST = 2050;

struct WSADATA {
    quint16 wVersion = 0;
    quint16 wHighVersion = 0;
    char szDescription[257] = {};
    char szSystemStatus[129] = {};
    quint16 iMaxSockets = 0;
    quint16 iMaxUdpDg = 0;
};

// A message of the program's reply queue. lParam carries the lookup's error code in
// its high 16 bits, 0 when the name was found.
struct MSG {
    quintptr hwnd = 0;
    quint32 message = 0;
    quintptr wParam = 0;
    qint32 lParam = 0;
};

int WSAStartup(quint16 versionRequested, WSADATA& data);
int gethostname(char* name, int length);
// Starts an asynchronous lookup of name; when it ends, `message` is queued for hwnd with
// wParam = the handle returned here. Returns the handle (above 0), or 0 on failure.
qint32 GetHbyN(quintptr hwnd, quint32 message, const char* name);
// 0 when a lookup that was still pending is now cancelled (its late reply is dropped);
// non-zero when it had already ended or there is none.
int WSACancelAsyncRequest(qint32 handle);
int WSACleanup();
// Returns when a message is waiting in the reply queue, or after a short bound.
void WaitMessage();
// Takes the oldest queued message for hwnd numbered from min to max into out.
bool PeekMessage(MSG& out, quintptr hwnd, quint32 min, quint32 max);

// ---- Message boxes ----------------------------------------------------------------------

constexpr int MB_OK = 0;
constexpr int MB_YESNO = 4;
constexpr int MB_ICONERROR = 16; // the stop sign; also MB_ICONHAND
constexpr int MB_ICONQUESTION = 32;
constexpr int MB_ICONWARNING = 48; // the exclamation mark
constexpr int MB_ICONINFORMATION = 64;
constexpr int MB_SYSTEMMODAL = 4096;

constexpr int IDOK = 1;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

void MessageBeep(int kind);
// Modal box with the style's buttons and icon; returns IDOK, IDYES or IDNO.
int MessageBox(const QString& text, const QString& title, int style);
// A question that holds nothing: the box stays until the user answers, while the timers
// and the other windows go on; `answered` then gets IDYES or IDNO (IDOK for MB_OK).
using Answered = std::function<void(int answer)>;
void AskLater(const QString& text, const QString& title, int style, Answered answered);
// A warning that does not wait for an answer: the box stays until the user closes it,
// while the program (and its timers) go on.
void ShowNotice(const QString& text, const QString& title);

// ---- Desktop notifications ---------------------------------------------------------------

// Shows a passing notification through the desktop's notification service, when it has
// one; never waits for it, and a desktop without one loses nothing but the notification.
void Notify(const QString& summary, const QString& body);
// A notification that stays on the screen with one action button (e.g. "Cancel"), for the
// countdown to a disconnect: each call replaces the one shown before instead of adding
// another; `invoked` runs when the user presses the action. Never waits for the server.
using NotificationAction = std::function<void()>;
void NotifyWithAction(const QString& summary, const QString& body, const QString& action,
                      NotificationAction invoked);
// Takes that notification away (its action no longer runs); nothing when none is shown.
void CloseActionNotification();
// Called before QApplication: the session bus (notifications, the tray's menu) is used only
// when it is set and answers within a short bound. A missing or silent one is then never used
// by the program or by Qt, so nothing waits on it and no bus is started for the program.
void CheckSessionBus();

// ---- Other copies -----------------------------------------------------------------------

// True when another copy of the program runs for this user. The first call takes the
// single-copy lock, which this copy then holds for its life.
bool OtherCopyRunning();

} // namespace platform
