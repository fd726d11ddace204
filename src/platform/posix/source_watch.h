// SPDX-License-Identifier: MIT
#pragma once

// The watches behind platform::WatchPort, WatchInterface and WatchMetered. Only one runs at
// a time: the one of the source the monitor waits on.

#include "platform/platform.h"

#include <memory>

class QSocketNotifier;

namespace platform::posix {

// A descriptor that the kernel makes readable when the watched source may have moved.
class SourceEvents {
public:
    explicit SourceEvents(SourceMoved moved);
    virtual ~SourceEvents();
    SourceEvents(const SourceEvents&) = delete;
    SourceEvents& operator=(const SourceEvents&) = delete;

    bool Listening() const { return notifier != nullptr; }
    // Called as the source's test runs: see ResumeEventWatch.
    void Resume();

protected:
    // Listens on fd from the event loop; fd is closed with the watch.
    void Listen();
    // Reads all that came; true when any of it may change the source's answer.
    virtual bool Drain() = 0;

    int fd = -1;

private:
    void Readable();

    SourceMoved moved;
    std::unique_ptr<QSocketNotifier> notifier;
    bool paused = false;
};

// A watch that has called its `moved` listens no more until the source's test runs (the look
// it asked for): a program that opens and closes the port every second would otherwise wake
// this one every second, whatever the gap between looks. What came meanwhile is read then; if
// anything did, the source is still moving and `moved` is called again once the look is over,
// with no wakeup of its own.
void ResumeEventWatch();
// Makes `watch` the one that runs; false (and nothing runs) when it does not listen.
bool RunAlone(std::unique_ptr<SourceEvents> watch);
void StopEventWatch();
// The metered connection's watch lives in its answer's object.
void StopMeteredWatch();

} // namespace platform::posix
