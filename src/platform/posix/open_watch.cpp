// SPDX-License-Identifier: MIT
#include "platform/posix/open_watch.h"

#include "platform/posix/log.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <sys/inotify.h>
#include <unistd.h>

namespace platform::posix {
namespace {

// Any open or close of the node (by any process, through any name of it), and its
// removal or replacement, as when a USB modem is unplugged and plugged in again.
constexpr uint32_t NodeEvents = IN_OPEN | IN_CLOSE | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;

// The kernel drops an event that repeats the unread one just before it: a second program
// opening the node while the first still has it open would leave a single open, and the
// first one's close would then seem to balance the count. The folder gets an event of its
// own just before each of the node's, so two of the node's are never next to each other.
constexpr uint32_t FolderEvents = IN_OPEN | IN_CLOSE | IN_ONLYDIR;

// The folder that holds the node itself, links resolved: the one whose watch sees it opened.
QByteArray NodeFolder(const QByteArray& path)
{
    char resolved[PATH_MAX];
    if (::realpath(path.constData(), resolved) == nullptr)
        return {};
    const QByteArray node(resolved);
    return node.left(qMax(node.lastIndexOf('/'), qsizetype(1)));
}

} // namespace

OpenWatch::~OpenWatch()
{
    Stop();
}

void OpenWatch::Start(const QByteArray& path)
{
    Stop();
    inotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotify >= 0) {
        node = ::inotify_add_watch(inotify, path.constData(), NodeEvents);
        folder = ::inotify_add_watch(inotify, NodeFolder(path).constData(), FolderEvents);
    }
    if (node < 0 || folder < 0) {
        qCDebug(lcPlatform) << "cannot watch" << path << ":" << std::strerror(errno);
        Stop();
    }
}

void OpenWatch::Stop()
{
    if (inotify >= 0)
        ::close(inotify);
    inotify = -1;
    node = -1;
    folder = -1;
}

OpenWatch::Moves OpenWatch::Take()
{
    Moves moves;
    moves.lost = inotify < 0;
    alignas(inotify_event) char buffer[4096];
    ssize_t length = 0;
    while (inotify >= 0 && (length = ::read(inotify, buffer, sizeof buffer)) > 0) {
        for (ssize_t offset = 0; offset < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
            Count(*event, moves);
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return moves;
}

void OpenWatch::Count(const inotify_event& event, Moves& moves) const
{
    // An overflowing queue, or a watch gone with its node or folder: whoever notices it
    // starts a new watch.
    if (event.mask & (IN_Q_OVERFLOW | IN_IGNORED))
        moves.lost = true;
    else if (event.wd != node)
        return; // the folder's own events only keep the node's apart
    else if (event.mask & IN_OPEN)
        ++moves.opens;
    else if (event.mask & IN_CLOSE)
        ++moves.closes;
    else
        moves.lost = true;
}

CloseWatch::~CloseWatch()
{
    Stop();
}

void CloseWatch::Start(const QByteArray& path)
{
    Stop();
    moved = false;
    inotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotify >= 0 &&
        ::inotify_add_watch(inotify, path.constData(), IN_CLOSE | IN_DELETE_SELF | IN_MOVE_SELF) < 0)
        Stop();
}

void CloseWatch::Stop()
{
    if (inotify >= 0)
        ::close(inotify);
    inotify = -1;
}

bool CloseWatch::Quiet()
{
    if (inotify < 0)
        return false;
    // Any event (an overflow of the queue too) means the holder has to be looked at again.
    alignas(inotify_event) char buffer[1024];
    if (!moved && ::read(inotify, buffer, sizeof buffer) > 0)
        moved = true;
    return !moved;
}

} // namespace platform::posix
