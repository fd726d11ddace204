// SPDX-License-Identifier: MIT
// The Winsock stand-ins: host-name lookups on worker threads that report through a small
// reply queue, which the user-interface thread waits on and reads.

#include "platform/posix/resolver.h"

#include "platform/platform.h"
#include "platform/posix/log.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <unordered_map>

#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::posix {
namespace {

constexpr quint16 SupportedVersion = 0x0101; // 1.1: major in the low byte
constexpr int SocketError = -1;
constexpr int VersionNotSupported = 10092;
// The Winsock codes a lookup ends with, so the diagnostics read as the program expects.
constexpr int HostNotFound = 11001;
constexpr int TryAgain = 11002;
constexpr int NoRecovery = 11003;
constexpr int NoData = 11004;
// Well under the tick's second, so a slow lookup never freezes the window visibly.
constexpr std::chrono::milliseconds WaitBound{250};

struct Resolver {
    std::mutex mutex;
    std::condition_variable queued;
    std::condition_variable released;
    std::deque<MSG> queue;
    // Handle -> serial of the lookup that owns it; a cancelled or dropped lookup is no
    // longer here, so its worker's late reply finds nothing to answer.
    std::unordered_map<qint32, quint64> pending;
    quint64 lastSerial = 0;
    qint32 lastHandle = 0;
    int startups = 0;
    bool hold = false;
    int ended = 0;
};

// Never destroyed: a worker abandoned at exit may still be inside getaddrinfo and must
// find its mutex intact when it returns.
Resolver& R()
{
    static Resolver* resolver = new Resolver;
    return *resolver;
}

int WinsockError(int eaiCode)
{
    switch (eaiCode) {
    case 0:
        return 0;
    case EAI_NONAME:
        return HostNotFound;
    case EAI_AGAIN:
        return TryAgain;
#ifdef EAI_NODATA
    case EAI_NODATA:
        return NoData;
#endif
#ifdef EAI_ADDRFAMILY
    case EAI_ADDRFAMILY:
        return NoData;
#endif
    default:
        return NoRecovery;
    }
}

int Lookup(const std::string& name)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* result = nullptr;
    const int code = ::getaddrinfo(name.c_str(), nullptr, &hints, &result);
    if (result != nullptr)
        ::freeaddrinfo(result);
    return code;
}

qint32 ErrorParam(int error)
{
    return static_cast<qint32>(static_cast<quint32>(error & 0xFFFF) << 16);
}

MSG Reply(quintptr hwnd, quint32 message, qint32 handle)
{
    MSG msg;
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = static_cast<quintptr>(handle);
    return msg;
}

void RunLookup(MSG reply, quint64 serial, std::string name)
{
    Resolver& r = R();
    {
        std::unique_lock lock(r.mutex);
        r.released.wait(lock, [&r] { return !r.hold; });
    }
    const int code = Lookup(name);
    const qint32 handle = static_cast<qint32>(reply.wParam);
    std::lock_guard lock(r.mutex);
    ++r.ended;
    const auto entry = r.pending.find(handle);
    if (entry == r.pending.end() || entry->second != serial)
        return; // cancelled or cleaned up meanwhile: nobody waits for this answer
    r.pending.erase(entry);
    if (code != 0)
        qCDebug(lcPlatform) << "lookup" << handle << "failed:" << ::gai_strerror(code);
    reply.lParam = ErrorParam(WinsockError(code));
    r.queue.push_back(reply);
    r.queued.notify_all();
}

// As with the window system's own call: window 0 means any window, and 0 for both numbers
// any message.
bool Matches(const MSG& msg, quintptr hwnd, quint32 min, quint32 max)
{
    const bool anyMessage = min == 0 && max == 0;
    return (hwnd == 0 || msg.hwnd == hwnd) && (anyMessage || (msg.message >= min && msg.message <= max));
}

} // namespace

qint32 NextLookupHandle(qint32 last, const std::function<bool(qint32)>& inUse)
{
    qint32 handle = last;
    for (qint32 tries = 0; tries < LastLookupHandle; ++tries) {
        handle = handle >= LastLookupHandle || handle < 1 ? 1 : handle + 1;
        if (!inUse(handle))
            return handle;
    }
    return 0;
}

void HoldLookups(bool hold)
{
    Resolver& r = R();
    {
        std::lock_guard lock(r.mutex);
        r.hold = hold;
    }
    r.released.notify_all();
}

int EndedLookups()
{
    std::lock_guard lock(R().mutex);
    return R().ended;
}

} // namespace platform::posix

namespace platform {

int WSAStartup(quint16 versionRequested, WSADATA& data)
{
    const int major = versionRequested & 0xFF;
    const int minor = versionRequested >> 8;
    if (major < 1)
        return posix::VersionNotSupported;
    data = WSADATA{};
    data.wVersion = major > 1 || minor >= 1 ? posix::SupportedVersion : versionRequested;
    data.wHighVersion = posix::SupportedVersion;
    std::strcpy(data.szDescription, "Orvane resolver 1.1 (getaddrinfo)");
    std::strcpy(data.szSystemStatus, "Running");
    data.iMaxSockets = 32767;
    data.iMaxUdpDg = 65467;
    std::lock_guard lock(posix::R().mutex);
    ++posix::R().startups;
    return 0;
}

int gethostname(char* name, int length)
{
    if (name == nullptr || length <= 0)
        return posix::SocketError;
    if (::gethostname(name, static_cast<size_t>(length)) != 0) {
        qCDebug(lcPlatform) << "gethostname failed:" << std::strerror(errno);
        return posix::SocketError;
    }
    name[length - 1] = '\0'; // POSIX leaves a cut name without its NUL
    return 0;
}

qint32 GetHbyN(quintptr hwnd, quint32 message, const char* name)
{
    if (name == nullptr)
        return 0;
    posix::Resolver& r = posix::R();
    std::lock_guard lock(r.mutex);
    const qint32 handle =
        posix::NextLookupHandle(r.lastHandle, [&r](qint32 h) { return r.pending.count(h) != 0; });
    if (handle == 0)
        return 0;
    const quint64 serial = ++r.lastSerial;
    try {
        // Detached: a lookup still running when the program quits is simply abandoned.
        std::thread(posix::RunLookup, posix::Reply(hwnd, message, handle), serial, std::string(name))
            .detach();
    } catch (const std::system_error& e) {
        qCDebug(lcPlatform) << "cannot start a lookup thread:" << e.what();
        return 0;
    }
    r.lastHandle = handle;
    r.pending.emplace(handle, serial);
    return handle;
}

int WSACancelAsyncRequest(qint32 handle)
{
    posix::Resolver& r = posix::R();
    std::lock_guard lock(r.mutex);
    return r.pending.erase(handle) == 1 ? 0 : posix::SocketError;
}

int WSACleanup()
{
    posix::Resolver& r = posix::R();
    std::lock_guard lock(r.mutex);
    r.pending.clear();
    r.queue.clear();
    if (r.startups == 0)
        return posix::SocketError;
    --r.startups;
    return 0;
}

void WaitMessage()
{
    posix::Resolver& r = posix::R();
    std::unique_lock lock(r.mutex);
    r.queued.wait_for(lock, posix::WaitBound, [&r] { return !r.queue.empty(); });
}

bool PeekMessage(MSG& out, quintptr hwnd, quint32 min, quint32 max)
{
    posix::Resolver& r = posix::R();
    std::lock_guard lock(r.mutex);
    for (auto it = r.queue.begin(); it != r.queue.end(); ++it) {
        if (posix::Matches(*it, hwnd, min, max)) {
            out = *it;
            r.queue.erase(it);
            return true;
        }
    }
    return false;
}

} // namespace platform
