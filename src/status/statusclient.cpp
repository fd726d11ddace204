// SPDX-License-Identifier: MIT
#include "status/statusclient.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int ConnectTimeoutMs = 1000;
constexpr int ReplyTimeoutMs = 2000;
// A copy that starts is seen within this much; trying costs one refused connect.
constexpr int FirstRetryMs = 100;
constexpr int LongestRetryMs = 1000;
// Lines are short; more than this without an LF is not a copy of ours talking.
constexpr size_t LongestLine = 64 * 1024;

using Clock = std::chrono::steady_clock;

class Descriptor {
public:
    explicit Descriptor(int value) : fd(value) {}
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd;
};

int RemainingMs(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return int(std::max<long long>(0, left.count()));
}

// Connects without waiting longer than the bound; -1 with `reach` set when it cannot.
int Connect(const std::string& path, Reach& reach)
{
    reach = Reach::NotRunning;
    sockaddr_un address{};
    if (path.empty() || path.size() >= sizeof(address.sun_path))
        return -1;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.data(), path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        reach = Reach::NoAnswer;
        return -1;
    }
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0)
        return fd;
    const int error = errno;
    // No socket, or one a copy that ended left behind.
    if (error == ENOENT || error == ECONNREFUSED) {
        ::close(fd);
        return -1;
    }
    // A full backlog: the copy is there but busy; give it the bound to take us.
    pollfd wait{fd, POLLOUT, 0};
    int socketError = error;
    socklen_t length = sizeof(socketError);
    if ((error == EAGAIN || error == EINPROGRESS) && ::poll(&wait, 1, ConnectTimeoutMs) == 1 &&
        ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &socketError, &length) == 0 && socketError == 0)
        return fd;
    ::close(fd);
    reach = Reach::NoAnswer;
    return -1;
}

bool SendAll(int fd, const std::string& bytes)
{
    size_t sent = 0;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(ReplyTimeoutMs);
    while (sent < bytes.size()) {
        const ssize_t count = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count > 0) {
            sent += size_t(count);
            continue;
        }
        pollfd wait{fd, POLLOUT, 0};
        if (count < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        if (RemainingMs(deadline) == 0 || ::poll(&wait, 1, RemainingMs(deadline)) < 0)
            return false;
    }
    return true;
}

void Print(std::string_view text, std::FILE* stream = stdout)
{
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

// Streams one connection's lines to standard output until the copy closes it. False when
// the copy refused to be followed (its "error:" line goes to standard error).
bool Relay(int fd)
{
    std::string pending;
    bool first = true;
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof(buffer));
        if (count == 0)
            return true;
        if (count < 0) {
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN)
                return true;
            pollfd wait{fd, POLLIN, 0};
            ::poll(&wait, 1, -1);
            continue;
        }
        pending.append(buffer, size_t(count));
        const size_t end = pending.rfind('\n');
        if (end == std::string::npos) {
            if (pending.size() > LongestLine)
                return true;
            continue;
        }
        if (first && pending.starts_with("error:")) {
            Print(std::string_view(pending).substr(0, end + 1), stderr);
            return false;
        }
        first = false;
        // Whole lines only: a copy that dies mid-line leaves no half line on a bar.
        Print(std::string_view(pending).substr(0, end + 1));
        pending.erase(0, end + 1);
    }
}

// "level N\n" and the rest; the level, or -1 when the reply does not start so.
int TakeLevel(std::string& reply)
{
    if (reply.size() < 8 || !reply.starts_with("level ") || reply[7] != '\n')
        return -1;
    const int level = reply[6] - '0';
    if (level < BelowLimits || level > LimitReached)
        return -1;
    reply.erase(0, 8);
    return level;
}

} // namespace

Reach AskRunningCopy(const std::string& path, const StatusRequest& request, std::string& reply)
{
    Reach reach = Reach::NotRunning;
    const Descriptor socket(Connect(path, reach));
    if (socket.fd < 0)
        return reach;
    if (!SendAll(socket.fd, RequestLine(request)))
        return Reach::NoAnswer;
    // The running copy closes once it has answered.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(ReplyTimeoutMs);
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(socket.fd, buffer, sizeof(buffer));
        if (count > 0) {
            reply.append(buffer, size_t(count));
            continue;
        }
        if (count == 0)
            return reply.empty() ? Reach::NoAnswer : Reach::Answered;
        if (errno == EINTR)
            continue;
        pollfd wait{socket.fd, POLLIN, 0};
        if (errno != EAGAIN || RemainingMs(deadline) == 0 || ::poll(&wait, 1, RemainingMs(deadline)) <= 0)
            return Reach::NoAnswer;
    }
}

int FollowStatus(const std::string& path, StatusFormat format, bool once)
{
    const std::string request = RequestLine({RequestKind::Follow, format});
    bool toldNotRunning = false;
    int retryMs = FirstRetryMs;
    for (;;) {
        Reach reach = Reach::NotRunning;
        const Descriptor socket(Connect(path, reach));
        if (socket.fd >= 0 && SendAll(socket.fd, request)) {
            if (!Relay(socket.fd))
                return 1;
            toldNotRunning = false;
            retryMs = FirstRetryMs;
        }
        if (!toldNotRunning) {
            Print(NotRunningLine(format));
            toldNotRunning = true;
        }
        if (once)
            return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(retryMs));
        retryMs = std::min(retryMs * 2, LongestRetryMs);
    }
}

std::optional<int> AnswerLive(const std::string& path, const StatusOptions& options)
{
    if (options.follow)
        return FollowStatus(path, options.format, options.once);
    const RequestKind kind = options.check ? RequestKind::Check : RequestKind::Status;
    std::string reply;
    switch (AskRunningCopy(path, {kind, options.format}, reply)) {
    case Reach::NotRunning:
        return std::nullopt;
    case Reach::NoAnswer:
        Print("orvane: the running copy of Orvane did not answer\n", stderr);
        return options.check ? CheckUnknown : 1;
    case Reach::Answered:
        break;
    }
    // As ever, the copy's refusal is the reply, on standard output.
    if (reply.starts_with("error:")) {
        Print(reply);
        return options.check ? CheckUnknown : 1;
    }
    const int level = options.check ? TakeLevel(reply) : BelowLimits;
    if (level < 0) {
        Print("orvane: the running copy of Orvane gave no level\n", stderr);
        return CheckUnknown;
    }
    Print(reply);
    return level;
}

std::string QuickSocketPath()
{
    const char* folder = std::getenv("XDG_RUNTIME_DIR");
    struct stat info {};
    if (folder == nullptr || folder[0] != '/' || ::stat(folder, &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != ::geteuid() || (info.st_mode & 077) != 0)
        return {};
    return std::string(folder) + "/orvane-" + std::to_string(::getuid()) + ".status";
}
