// SPDX-License-Identifier: MIT
// What can change the port probe's answer, told by the kernel as it happens: the device node
// opened or closed by any program, the node made or removed (a USB modem plugged in or
// out), and a lock file for it made or removed. The monitor then looks at once instead of
// every ten seconds.

#include "platform/platform.h"
#include "platform/posix/log.h"
#include "platform/posix/serial_probe.h"
#include "platform/posix/source_watch.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace platform::posix {
namespace {

// Any open or close of the node, through any of its names, a change of its owner or mode
// (udev setting up a new modem), and its removal or replacement.
constexpr uint32_t NodeEvents = IN_OPEN | IN_CLOSE | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;
// A lock file made, removed, renamed or written (a dialler writes its PID after making it).
constexpr uint32_t LockFolderEvents =
    IN_CREATE | IN_DELETE | IN_MOVED_TO | IN_MOVED_FROM | IN_CLOSE_WRITE | IN_ONLYDIR | IN_MASK_ADD;
// The node made again (a modem plugged in). Nothing else: a device's folder (/dev, /dev/pts)
// sees every terminal written to and closed, which would wake the program for nothing.
constexpr uint32_t DeviceFolderEvents = IN_CREATE | IN_MOVED_TO | IN_ONLYDIR | IN_MASK_ADD;

// File systems whose nodes can change on another machine or behind a daemon, which the
// local kernel never hears of.
bool ReportsNothing(const QByteArray& path)
{
    constexpr std::array<long, 7> silent = {
        0x6969,                        // NFS
        0x517B,                        // SMB
        static_cast<long>(0xFF534D42), // CIFS
        static_cast<long>(0xFE534D42), // SMB2
        0x65735546,                    // FUSE
        0x01021997,                    // 9P
        0x00C36400,                    // Ceph
    };
    struct statfs info {};
    if (::statfs(path.constData(), &info) != 0)
        return false;
    return std::find(silent.begin(), silent.end(), static_cast<long>(info.f_type)) != silent.end();
}

QByteArray FolderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

QByteArray BaseNameOf(const QByteArray& path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

QByteArray Resolved(const QByteArray& path)
{
    char resolved[PATH_MAX];
    return ::realpath(path.constData(), resolved) == nullptr ? QByteArray() : QByteArray(resolved);
}

class PortWatch : public SourceEvents {
public:
    PortWatch(const QByteArray& device, SourceMoved moved);

private:
    bool WatchFolder(const QByteArray& folder, const QList<QByteArray>& names, uint32_t events);
    bool WatchDevice();
    bool WatchDeviceFolders();
    void WatchNode();
    bool Drain() override;

    QByteArray device;
    int node = -1;
    QHash<int, QList<QByteArray>> folders; // a folder's watch and the names that matter in it
};

PortWatch::PortWatch(const QByteArray& device, SourceMoved moved)
    : SourceEvents(std::move(moved)), device(device)
{
    fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0) {
        qCInfo(lcPlatform) << "no inotify:" << std::strerror(errno);
        return;
    }
    if (!WatchDevice())
        return;
    QList<QByteArray> lockNames;
    for (const QByteArray& name : LockNames(device))
        lockNames.append("LCK.." + name);
    for (const QByteArray& folder : LockFolders()) {
        if (!WatchFolder(folder, lockNames, LockFolderEvents))
            return;
    }
    Listen();
}

// A lock folder that does not exist holds no lock file. A device's folder that does not exist
// (/dev/serial before the first USB modem) could only be seen coming by a watch on the
// folders above it: the port is left to the ten-second look instead.
bool PortWatch::WatchFolder(const QByteArray& folder, const QList<QByteArray>& names, uint32_t events)
{
    const int wd = ::inotify_add_watch(fd, folder.constData(), events);
    if (wd < 0 && errno == ENOENT && events == LockFolderEvents)
        return true;
    if (wd < 0) {
        qCInfo(lcPlatform) << "cannot watch" << folder << ":" << std::strerror(errno);
        return false;
    }
    folders[wd] += names;
    return true;
}

// The node while it is there; while it is not, the folders it comes back in: the one its name
// is in and, for a link, the one the node itself is in.
bool PortWatch::WatchDevice()
{
    for (const QByteArray& path : {device, Resolved(device)}) {
        if (!path.isEmpty() && ReportsNothing(FolderOf(path))) {
            qCInfo(lcPlatform) << FolderOf(path) << "is on a file system that reports no change";
            return false;
        }
    }
    WatchNode();
    return node >= 0 || WatchDeviceFolders();
}

// Only while the node is missing: a device's folder (/dev, /dev/pts) sees every terminal
// made, which would wake the program for nothing while the node is there.
bool PortWatch::WatchDeviceFolders()
{
    for (const QByteArray& path : {device, Resolved(device)}) {
        if (!path.isEmpty() && !WatchFolder(FolderOf(path), {BaseNameOf(path)}, DeviceFolderEvents))
            return false;
    }
    return true;
}

void PortWatch::WatchNode()
{
    node = ::inotify_add_watch(fd, device.constData(), NodeEvents);
}

bool PortWatch::Drain()
{
    bool matters = false;
    bool nodeGone = false;
    bool nodeBack = false;
    alignas(inotify_event) char buffer[4096];
    ssize_t length = 0;
    while ((length = ::read(fd, buffer, sizeof buffer)) > 0) {
        for (ssize_t offset = 0; offset < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (node >= 0 && event->wd == node) {
                matters = true;
                // The kernel has dropped the node's watch: removed, or replaced by another.
                nodeGone = nodeGone || (event->mask & IN_IGNORED);
                continue;
            }
            const auto folder = folders.constFind(event->wd);
            const bool named =
                folder != folders.cend() && event->len > 0 && folder->contains(QByteArray(event->name));
            matters = matters || named || (event->mask & IN_Q_OVERFLOW);
            nodeBack = nodeBack || (named && (event->mask & (IN_CREATE | IN_MOVED_TO)));
        }
    }
    if (nodeGone) {
        node = -1;
        WatchDeviceFolders();
    }
    if (nodeGone || nodeBack)
        WatchNode();
    return matters;
}

} // namespace
} // namespace platform::posix

namespace platform {

bool WatchPort(const char* port, SourceMoved moved)
{
    StopWatching();
    const QByteArray device = posix::PortDevice(port);
    return !device.isEmpty() && posix::RunAlone(std::make_unique<posix::PortWatch>(device, std::move(moved)));
}

} // namespace platform
