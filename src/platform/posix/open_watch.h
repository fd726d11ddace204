// SPDX-License-Identifier: MIT
#pragma once

// Counts the opens and closes of a device node, so the port probe can keep a free answer
// while every program that opened the port since has closed it again.

#include <QByteArray>

struct inotify_event;

namespace platform::posix {

class OpenWatch {
public:
    // What the node went through since the watch started or was last asked.
    struct Moves {
        int opens = 0;
        int closes = 0;
        // Events were lost, the node was replaced, or it is not watched at all: the counts
        // tell nothing.
        bool lost = false;

        bool Balanced() const { return !lost && opens == closes; }
    };

    OpenWatch() = default;
    ~OpenWatch();
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    // Watches the node at `path` from now on, forgetting all that came before.
    void Start(const QByteArray& path);
    void Stop();
    // The moves since Start or the last Take.
    Moves Take();

private:
    void Count(const inotify_event& event, Moves& moves) const;

    int inotify = -1;
    int node = -1;
    int folder = -1;
};

// Tells whether the node was closed (by any program), removed or replaced since the watch
// started: while it was not, whoever had it open then still has it open, and a holder seen
// after the start need not be looked at again. One read of a quiet watch a tick.
class CloseWatch {
public:
    CloseWatch() = default;
    ~CloseWatch();
    CloseWatch(const CloseWatch&) = delete;
    CloseWatch& operator=(const CloseWatch&) = delete;

    void Start(const QByteArray& path);
    void Stop();
    // True while the watch runs and nothing closed, removed or replaced the node since Start.
    bool Quiet();

private:
    int inotify = -1;
    bool moved = false;
};

} // namespace platform::posix
