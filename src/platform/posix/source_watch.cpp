// SPDX-License-Identifier: MIT
#include "platform/posix/source_watch.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <unistd.h>

namespace platform::posix {
namespace {

// The one running watch; assigning or resetting it destroys the previous watch, which closes its
// descriptor.
std::unique_ptr<SourceEvents>& Running()
{
    static std::unique_ptr<SourceEvents> watch;
    return watch;
}

} // namespace

SourceEvents::SourceEvents(SourceMoved moved) : moved(std::move(moved)) {}

SourceEvents::~SourceEvents()
{
    // The notifier goes first, so it never watches a descriptor already closed.
    notifier.reset();
    if (fd >= 0)
        ::close(fd);
}

void SourceEvents::Listen()
{
    // With no descriptor or no application object, Listening stays false and RunAlone refuses the
    // watch.
    if (fd < 0 || QCoreApplication::instance() == nullptr)
        return;
    notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, [this] { Readable(); });
}

void SourceEvents::Readable()
{
    if (!Drain())
        return;
    // Until Resume, further data stays unread in the descriptor.
    paused = true;
    notifier->setEnabled(false);
    // The call may replace this watch, so nothing of it is touched afterwards.
    const SourceMoved call = moved;
    call();
}

void SourceEvents::Resume()
{
    if (!paused)
        return;
    if (Drain()) {
        // Queued rather than called: Resume runs inside the source's test, and `moved` must come
        // after that look ends.
        QTimer::singleShot(0, QCoreApplication::instance(), moved);
        return;
    }
    // Nothing came while paused, so listening starts again.
    paused = false;
    notifier->setEnabled(true);
}

bool RunAlone(std::unique_ptr<SourceEvents> watch)
{
    // The refused watch is destroyed here; any running one keeps running.
    if (!watch->Listening())
        return false;
    Running() = std::move(watch);
    return true;
}

void ResumeEventWatch()
{
    if (Running())
        Running()->Resume();
}

void StopEventWatch()
{
    Running().reset();
}

} // namespace platform::posix

namespace platform {

void StopWatching()
{
    posix::StopEventWatch();
    posix::StopMeteredWatch();
}

} // namespace platform
