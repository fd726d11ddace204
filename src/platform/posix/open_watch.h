#pragma once

// Tells whether a device node may have been opened or closed since the last look, so the
// port probe rescans every process's descriptors only when something has moved.

#include <QByteArray>

namespace platform::posix {

class OpenWatch {
public:
    OpenWatch() = default;
    ~OpenWatch();
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    // True when the node at `path` may have been opened or closed since the last call:
    // an open or close of it was seen, the node was replaced, the watch is new (a new
    // path), or the node cannot be watched at all.
    bool MayHaveChanged(const QByteArray& path);
    // Drops what is pending, after an open and close of our own.
    void ForgetPending();

private:
    bool Drain();
    void Stop();

    int inotify = -1;
    int watch = -1;
    QByteArray watched;
};

} // namespace platform::posix
