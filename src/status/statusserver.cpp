// SPDX-License-Identifier: MIT
#include "status/statusserver.h"

#include "core/statuschange.h"
#include "platform/platform.h"
#include "status/barformats.h"
#include "status/statusreport.h"
#include "status/statussocket.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcStatus, "orvane.status", QtWarningMsg)

namespace {

std::function<void()> ShowWindow;

enum class Leftover { Nothing, Stale, Keep };

// Whether something still listens on the socket at `name`. The connect of a local socket
// never waits: it is taken, queued or refused at once.
bool Listening(const QByteArray& name)
{
    sockaddr_un address{};
    if (name.size() >= qsizetype(sizeof(address.sun_path)))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return true; // cannot tell: leave it alone
    const int result = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    const int error = errno;
    ::close(fd);
    return result == 0 || error != ECONNREFUSED;
}

Leftover Examine(const QByteArray& name)
{
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0)
        return errno == ENOENT ? Leftover::Nothing : Leftover::Keep;
    // Only a socket of ours is ever removed; anything else under the name is not ours to touch.
    if (!S_ISSOCK(info.st_mode) || info.st_uid != ::geteuid())
        return Leftover::Keep;
    return Listening(name) ? Leftover::Keep : Leftover::Stale;
}

// Both ways closed: the peer is gone, not merely done sending.
bool HungUp(int fd)
{
    pollfd watched{fd, POLLOUT, 0};
    return ::poll(&watched, 1, 0) == 1 && (watched.revents & (POLLHUP | POLLERR)) != 0;
}

QByteArray LevelLine(const StatusSnapshot& status)
{
    return "level " + QByteArray::number(CheckLevelOf(status)) + '\n';
}

// The server that tells its followers of changes; the core's listener is a plain function.
StatusServer* Pushing = nullptr;

} // namespace

struct StatusServer::Client {
    enum class Stage { Asking, Answered, Following };

    explicit Client(int fd)
        : fd(fd), readable(fd, QSocketNotifier::Read), writable(fd, QSocketNotifier::Write)
    {
        writable.setEnabled(false);
        timer.setSingleShot(true);
    }
    ~Client()
    {
        readable.setEnabled(false);
        writable.setEnabled(false);
        ::close(fd);
    }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    const int fd;
    QSocketNotifier readable;
    QSocketNotifier writable;
    // While asking, the time it has to ask; once answered, the time its reply has to go.
    QTimer timer;
    Stage stage = Stage::Asking;
    QByteArray request;
    QByteArray unsent;
    StatusFormat format = StatusFormat::Text;
    QByteArray last;
};

StatusServer::StatusServer(QObject* parent) : QObject(parent), acceptAgain(new QTimer(this))
{
    acceptAgain->setSingleShot(true);
    connect(acceptAgain, &QTimer::timeout, this, [this] {
        if (acceptReady)
            acceptReady->setEnabled(true);
    });
}

StatusServer::~StatusServer()
{
    Close();
    clients.clear();
    if (Pushing == this) {
        SetStatusListener(nullptr);
        Pushing = nullptr;
    }
}

bool StatusServer::Listen(const QString& path)
{
    if (!platform::IsPrivateFolder(QFileInfo(path).absolutePath())) {
        qCWarning(lcStatus) << "no status socket: the folder of" << path << "is not private";
        return false;
    }
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    if (name.size() >= qsizetype(sizeof(address.sun_path))) {
        qCWarning(lcStatus) << "no status socket: the name is too long" << path;
        return false;
    }
    switch (Examine(name)) {
    case Leftover::Nothing:
        break;
    case Leftover::Stale:
        qCDebug(lcStatus) << "removing the socket of a copy that ended" << path;
        ::unlink(name.constData());
        break;
    case Leftover::Keep:
        qCWarning(lcStatus) << "no status socket: something else is at" << path;
        return false;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // The folder is this user's alone; the socket is made the owner's alone as well.
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::chmod(name.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(fd, MaxClients) != 0) {
        qCWarning(lcStatus) << "no status socket at" << path << std::strerror(errno);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(name.constData());
        }
        return false;
    }
    listening = fd;
    socketName = name;
    acceptReady = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(acceptReady.get(), &QSocketNotifier::activated, this, &StatusServer::Accept);
    qCDebug(lcStatus) << "answering status requests at" << path;
    return true;
}

void StatusServer::Close()
{
    if (listening >= 0) {
        acceptAgain->stop();
        acceptReady.reset();
        ::close(listening);
        ::unlink(socketName.constData());
        listening = -1;
    }
    // Followers see the copy end; what they were still owed goes first if the kernel takes it.
    std::vector<Client*> following;
    for (const auto& client : clients) {
        if (client->stage == Client::Stage::Following)
            following.push_back(client.get());
    }
    for (Client* client : following) {
        Flush(client);
        Drop(client);
    }
}

int StatusServer::Followers() const
{
    return int(std::count_if(clients.begin(), clients.end(),
                             [](const auto& client) { return client->stage == Client::Stage::Following; }));
}

bool StatusServer::Accepting() const
{
    return acceptReady && acceptReady->isEnabled();
}

void StatusServer::Accept()
{
    for (;;) {
        const int fd = ::accept4(listening, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0 && (errno == EINTR || errno == ECONNABORTED))
            continue;
        if (fd < 0 && (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)) {
            // The connection stays queued and would wake the loop at once: wait for descriptors
            // to come free instead, while the tick and the clients already in go on.
            qCDebug(lcStatus) << "no descriptor for a status client:" << std::strerror(errno);
            acceptReady->setEnabled(false);
            acceptAgain->start(AcceptPauseMs);
            return;
        }
        if (fd < 0)
            return;
        auto owned = std::make_unique<Client>(fd);
        Client* client = owned.get();
        const bool full = clients.size() >= size_t(MaxClients);
        clients.push_back(std::move(owned));
        connect(&client->readable, &QSocketNotifier::activated, this, [this, client] { Readable(client); });
        connect(&client->writable, &QSocketNotifier::activated, this, [this, client] {
            if (!Flush(client) || (client->unsent.isEmpty() && client->stage == Client::Stage::Answered))
                Drop(client);
        });
        connect(&client->timer, &QTimer::timeout, this, [this, client] {
            if (client->stage == Client::Stage::Asking)
                Refuse(client, "no request in time");
            else
                Drop(client); // a reply it never took
        });
        // The busy one is answered and let go, and does not count against the others.
        if (full) {
            Refuse(client, "busy");
            continue;
        }
        client->timer.start(RequestTimeoutMs);
    }
}

void StatusServer::Readable(Client* client)
{
    char bytes[4096];
    const ssize_t count = ::recv(client->fd, bytes, sizeof bytes, MSG_DONTWAIT);
    if (count == 0 && client->stage == Client::Stage::Following && !HungUp(client->fd)) {
        // A follower that only ended its side (as `socat` does once it has asked) still reads:
        // its lines go on, and a send that fails tells when it has really gone.
        client->readable.setEnabled(false);
        return;
    }
    if (count == 0 || (count < 0 && errno != EAGAIN && errno != EINTR)) {
        Drop(client); // it hung up
        return;
    }
    // Whatever a client sends once it has asked is not looked at.
    if (count < 0 || client->stage != Client::Stage::Asking)
        return;
    client->request.append(bytes, count);
    ReadRequest(client);
}

void StatusServer::ReadRequest(Client* client)
{
    const qsizetype end = client->request.indexOf('\n');
    if (end < 0 || end >= MaxRequestBytes) {
        if (end >= 0 || client->request.size() >= MaxRequestBytes)
            Refuse(client, "request too long");
        return;
    }
    const std::optional<StatusRequest> request =
        ParseRequestLine(std::string_view(client->request.constData(), size_t(end)));
    if (!request) {
        Refuse(client, "unknown request (ask \"status\" or \"status json\")");
        return;
    }
    switch (request->kind) {
    case RequestKind::Status:
        Finish(client, FormatReply(LiveStatus(), request->format));
        break;
    case RequestKind::Check: {
        const StatusSnapshot status = LiveStatus();
        Finish(client, LevelLine(status) + FormatReply(status, request->format));
        break;
    }
    case RequestKind::Follow:
        Follow(client, request->format);
        break;
    case RequestKind::Show:
        Finish(client, QByteArrayLiteral("shown\n"));
        // Once the reply is on its way: the asking process ends without waiting for a window.
        if (ShowWindow)
            QTimer::singleShot(0, this, [] { ShowWindow(); });
        break;
    }
}

void StatusServer::Finish(Client* client, const QByteArray& reply)
{
    client->stage = Client::Stage::Answered;
    client->request.clear();
    // Nothing more is read from it: a client that floods is cut off with its reply.
    client->readable.setEnabled(false);
    client->unsent += reply;
    // A reply the client does not take in the time it had to ask is dropped with it.
    client->timer.start(RequestTimeoutMs);
    if (!Flush(client) || client->unsent.isEmpty())
        Drop(client);
}

void StatusServer::Refuse(Client* client, const char* reason)
{
    qCDebug(lcStatus) << "status request refused:" << reason;
    Finish(client, QByteArray("error: ") + reason + '\n');
}

void StatusServer::Follow(Client* client, StatusFormat format)
{
    if (Followers() >= MaxFollowers) {
        Refuse(client, "too many followers");
        return;
    }
    client->timer.stop();
    client->request.clear();
    client->stage = Client::Stage::Following;
    client->format = format;
    if (Pushing == nullptr) {
        Pushing = this;
        SetStatusListener([] {
            if (Pushing)
                Pushing->PushSoon();
        });
    }
    // The follower's first line, at once rather than at the next tick.
    Push();
}

bool StatusServer::Flush(Client* client)
{
    while (!client->unsent.isEmpty()) {
        const ssize_t count = ::send(client->fd, client->unsent.constData(), size_t(client->unsent.size()),
                                     MSG_DONTWAIT | MSG_NOSIGNAL);
        if (count > 0) {
            client->unsent.remove(0, count);
            continue;
        }
        if (count < 0 && (errno == EAGAIN || errno == EINTR))
            break;
        return false; // gone
    }
    client->writable.setEnabled(!client->unsent.isEmpty());
    return true;
}

// Closes the client's socket at once; called from its own notifier or timer, so the object
// itself goes at the next turn of the loop.
void StatusServer::Drop(Client* client)
{
    const auto at = std::find_if(clients.begin(), clients.end(),
                                 [client](const auto& each) { return each.get() == client; });
    if (at == clients.end())
        return;
    client->readable.setEnabled(false);
    client->writable.setEnabled(false);
    client->timer.stop();
    // The client sees the end now, whenever the object itself goes.
    ::shutdown(client->fd, SHUT_RDWR);
    QTimer::singleShot(0, this, [owned = std::shared_ptr<Client>(std::move(*at))] {});
    clients.erase(at);
}

// A tick saves and then ends: both tell of a change, and one push after them serves both.
void StatusServer::PushSoon()
{
    if (Followers() == 0 || pushPending)
        return;
    pushPending = true;
    QTimer::singleShot(0, this, [this] {
        pushPending = false;
        Push();
    });
}

void StatusServer::Push()
{
    std::vector<Client*> following;
    for (const auto& client : clients) {
        if (client->stage == Client::Stage::Following)
            following.push_back(client.get());
    }
    if (following.empty())
        return;
    const StatusSnapshot status = LiveStatus();
    // Each format is made once per push, whatever the number of followers that use it.
    std::array<std::optional<QByteArray>, 4> lines;
    for (Client* follower : following) {
        std::optional<QByteArray>& line = lines[size_t(follower->format)];
        if (!line)
            line = FormatFollowLine(status, follower->format);
        if (*line == follower->last)
            continue;
        if (follower->unsent.size() + line->size() > MaxUnsentBytes) {
            qCDebug(lcStatus) << "a follower stopped reading; letting it go";
            Drop(follower);
            continue;
        }
        follower->unsent += *line;
        follower->last = *line;
        if (!Flush(follower))
            Drop(follower);
    }
}

void OnShowRequest(std::function<void()> showWindow)
{
    ShowWindow = std::move(showWindow);
}

void StartStatusServer()
{
    if (platform::OtherCopyRunning())
        return;
    const QString path = StatusSocketPath();
    if (path.isEmpty())
        return;
    auto* server = new StatusServer(QCoreApplication::instance());
    if (!server->Listen(path)) {
        delete server;
        return;
    }
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, server, &StatusServer::Close);
}
