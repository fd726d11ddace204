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
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcStatus, "orvane.status", QtWarningMsg)

namespace {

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

void StopRequestTimer(QLocalSocket* client)
{
    if (auto* timer = client->findChild<QTimer*>()) {
        timer->stop();
        timer->deleteLater(); // it may be the timer whose timeout brought us here
    }
}

void Finish(QLocalSocket* client, const QByteArray& reply)
{
    // Later bytes and the request's timer no longer matter.
    QObject::disconnect(client, &QLocalSocket::readyRead, nullptr, nullptr);
    StopRequestTimer(client);
    client->write(reply);
    // Closes once the reply has gone out; a client that vanished meanwhile only ends sooner.
    client->disconnectFromServer();
}

void Refuse(QLocalSocket* client, const char* reason)
{
    qCDebug(lcStatus) << "status request refused:" << reason;
    Finish(client, QByteArray("error: ") + reason + '\n');
}

QByteArray LevelLine(const StatusSnapshot& status)
{
    return "level " + QByteArray::number(CheckLevelOf(status)) + '\n';
}

// With nothing queued, a line goes to the kernel at once, saving a round through the event
// loop per follower and tick; what the kernel does not take then waits in the socket's own
// buffer, behind nothing, so the order holds. Never waits either way.
void Send(QLocalSocket* socket, const QByteArray& line)
{
    qint64 sent = 0;
    if (socket->bytesToWrite() == 0) {
        const ssize_t count = ::send(int(socket->socketDescriptor()), line.constData(), size_t(line.size()),
                                     MSG_DONTWAIT | MSG_NOSIGNAL);
        sent = std::max<qint64>(count, 0);
    }
    if (sent < line.size())
        socket->write(line.constData() + sent, line.size() - sent);
}

// The server that tells its followers of changes; the core's listener is a plain function.
StatusServer* Pushing = nullptr;

} // namespace

StatusServer::StatusServer(QObject* parent) : QObject(parent), server(new QLocalServer(this))
{
    server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server, &QLocalServer::newConnection, this, &StatusServer::Accept);
}

StatusServer::~StatusServer()
{
    Close();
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
    if (!server->listen(path)) {
        qCWarning(lcStatus) << "no status socket at" << path << server->errorString();
        return false;
    }
    qCDebug(lcStatus) << "answering status requests at" << path;
    return true;
}

void StatusServer::Close()
{
    if (server->isListening())
        server->close();
    for (const Follower& follower : std::exchange(followers, {}))
        follower.socket->disconnectFromServer();
}

void StatusServer::ReadRequest(QLocalSocket* client)
{
    if (!client->canReadLine()) {
        if (client->bytesAvailable() >= MaxRequestBytes)
            Refuse(client, "request too long");
        return;
    }
    const QByteArray line = client->readLine(MaxRequestBytes + 1);
    if (!line.endsWith('\n')) {
        Refuse(client, "request too long");
        return;
    }
    const std::optional<StatusRequest> request =
        ParseRequestLine(std::string_view(line.constData(), size_t(line.size() - 1)));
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
    }
}

void StatusServer::Follow(QLocalSocket* client, StatusFormat format)
{
    if (followers.size() >= size_t(MaxFollowers)) {
        Refuse(client, "too many followers");
        return;
    }
    StopRequestTimer(client);
    // Whatever a follower sends from now on is not read: Qt keeps no more of it than this,
    // and the kernel holds the rest up in the follower's own writes.
    QObject::disconnect(client, &QLocalSocket::readyRead, nullptr, nullptr);
    client->setReadBufferSize(MaxRequestBytes);
    followers.push_back({client, format, {}});
    connect(client, &QObject::destroyed, this, [this, client] { Forget(client); });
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

void StatusServer::Forget(QLocalSocket* client)
{
    std::erase_if(followers, [client](const Follower& follower) { return follower.socket == client; });
}

// A tick saves and then ends: both tell of a change, and one push after them serves both.
void StatusServer::PushSoon()
{
    if (followers.empty() || pushPending)
        return;
    pushPending = true;
    QTimer::singleShot(0, this, [this] {
        pushPending = false;
        Push();
    });
}

void StatusServer::Push()
{
    if (followers.empty())
        return;
    const StatusSnapshot status = LiveStatus();
    // Each format is made once per push, whatever the number of followers that use it.
    std::array<std::optional<QByteArray>, 4> lines;
    std::vector<QLocalSocket*> behind;
    for (Follower& follower : followers) {
        std::optional<QByteArray>& line = lines[size_t(follower.format)];
        if (!line)
            line = FormatFollowLine(status, follower.format);
        // One that left is forgotten when its socket goes, at the next turn of the loop.
        if (*line == follower.last || follower.socket->state() != QLocalSocket::ConnectedState)
            continue;
        if (follower.socket->bytesToWrite() + line->size() > MaxUnsentBytes) {
            behind.push_back(follower.socket);
            continue;
        }
        Send(follower.socket, *line);
        follower.last = *line;
    }
    for (QLocalSocket* socket : behind) {
        qCDebug(lcStatus) << "a follower stopped reading; letting it go";
        Forget(socket);
        socket->abort();
        socket->deleteLater();
    }
}

void StatusServer::Accept()
{
    while (QLocalSocket* client = server->nextPendingConnection()) {
        client->setParent(this);
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        if (clients >= MaxClients) {
            Refuse(client, "busy");
            continue;
        }
        ++clients;
        connect(client, &QObject::destroyed, this, [this] { --clients; });
        Serve(client);
    }
}

void StatusServer::Serve(QLocalSocket* client)
{
    auto* timer = new QTimer(client);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, client, [client] { Refuse(client, "no request in time"); });
    connect(client, &QLocalSocket::readyRead, client, [this, client] { ReadRequest(client); });
    timer->start(RequestTimeoutMs);
    // Bytes may have come with the connection itself.
    if (client->bytesAvailable() > 0)
        ReadRequest(client);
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
