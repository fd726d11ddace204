#include "platform/posix/open_watch.h"

#include "platform/posix/log.h"

#include <cerrno>
#include <cstring>

#include <sys/inotify.h>
#include <unistd.h>

namespace platform::posix {
namespace {

// Any open or close of the node (by any process, through any name of it), and its
// removal or replacement, as when a USB modem is unplugged and plugged in again.
constexpr uint32_t Events = IN_OPEN | IN_CLOSE | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;

} // namespace

OpenWatch::~OpenWatch()
{
    Stop();
}

bool OpenWatch::MayHaveChanged(const QByteArray& path)
{
    if (path == watched && watch >= 0)
        return Drain();
    Stop();
    inotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotify >= 0)
        watch = ::inotify_add_watch(inotify, path.constData(), Events);
    if (watch < 0) {
        qCDebug(lcPlatform) << "cannot watch" << path << ":" << std::strerror(errno);
        Stop();
        return true;
    }
    watched = path;
    return true;
}

void OpenWatch::ForgetPending()
{
    if (watch >= 0)
        Drain();
}

bool OpenWatch::Drain()
{
    alignas(inotify_event) char buffer[4096];
    bool moved = false;
    for (;;) {
        const ssize_t length = ::read(inotify, buffer, sizeof buffer);
        if (length <= 0)
            break;
        moved = true;
        for (ssize_t offset = 0; offset < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
            // The watch is gone with the node: the next look starts a new one.
            if (event->mask & IN_IGNORED)
                watch = -1;
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return moved;
}

void OpenWatch::Stop()
{
    if (inotify >= 0)
        ::close(inotify);
    inotify = -1;
    watch = -1;
    watched.clear();
}

} // namespace platform::posix
